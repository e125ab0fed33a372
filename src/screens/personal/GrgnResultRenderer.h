#pragma once

#include "model/ReplyReaders.h"
#include "platform/formkit/FormRoot.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class GrgnMxQueryViewController;

// Turns a list reply of the personal (and school) queries into a result root shown on a
// GrgnMxQueryViewController: one section per row; some lists in summary, with a badge that
// opens the whole row; some fields as badges that send a drill-down query. The badges call
// back into the handling screen, the one that sent the request.
namespace GrgnResultRenderer {

QString noDataMessage();                // "未查找到相关数据!"
QString titleForFuncId(const QString &funcId);
// One entry per list position rendered: "" shows the list in full, "K1;K2" in summary.
QStringList summaryEntries(const QString &funcId, const ReplyDetail &detail);
// The field key that becomes a drill-down badge in full lists, or a null text.
QString drillDownKey(const QString &funcId);

struct Result {
    platform::FormRootPtr root;   // null: the first list has no rows (show noDataMessage)
};
Result render(const QString &funcId, const ReplyDetail &detail, GrgnMxQueryViewController *handler);

// Every field of one row, titled by the list's title.
platform::FormRootPtr recordDetailRoot(const QString &title, const ReplyList &list, const ReplyRow &row);

} // namespace GrgnResultRenderer
