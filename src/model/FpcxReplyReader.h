#pragma once

#include "model/TableHeaderObject.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the invoice screen takes from one invoice reply.
struct FpcxReply {
    // Top-level invoice code and number; null when the reply has none.
    QString fpdm;
    QString fphm;
    // True when a node's "result" or "errMsg" ended the walk: lines then holds that one
    // message and the screen keeps its state.
    bool stopped = false;
    // Only meaningful when the walk reached the result node: its "sfwlfp_dm" was "Y".
    bool detailState = false;
    // The result lines in display order.
    QList<TableHeaderObject> lines;
};

// Walks the business content of a reply to "nsrfpcy", "nsrkjqk" or "fpEwm" along the node
// keys ("fpcxjg", "fpcxjgmx", after "all" for "fpEwm"). Lenient in one way only: a node that
// is not an object, or a value that is not a text, reads as absent; a content that is not a
// JSON object has no nodes at all. Highlighted lines, and a message that ends the walk, get
// highlightColor.
class FpcxReplyReader
{
public:
    static FpcxReply read(const QByteArray &businessContent, const QStringList &nodeKeys,
                          const QString &highlightColor);
};
