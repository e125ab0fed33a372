#pragma once

// Text put into an entry the way a user does, and the request lists read back per name.

#include "common/BureauControl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QStringList>
#include <QWidget>
#include <QtTest>

namespace userentry {

// Types `typed` key by key, then, when `pasted` is not null, pastes it with the paste keys
// from the clipboard.
inline void enter(QWidget *edit, const QString &typed, const QString &pasted)
{
    QTest::keyClicks(edit, typed);
    if (pasted.isNull())
        return;
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(edit, QKeySequence::Paste);
}

// Each name with the value at its place, as "name=value, …"; a value beyond the names shows
// as "?=value", a name without a value as the name alone. Reads well in a failed comparison.
inline QString paired(const QStringList &names, const QStringList &values)
{
    QStringList out;
    for (qsizetype i = 0; i < qMax(names.size(), values.size()); ++i) {
        const QString name = i < names.size() ? names.at(i) : QStringLiteral("?");
        out << (i < values.size() ? name + QLatin1Char('=') + values.at(i) : name);
    }
    return out.join(QStringLiteral(", "));
}

// The request's ";"-joined names and values paired up.
inline QString paired(const BureauControl::ServiceRequest &request)
{
    return paired(request.params.split(QLatin1Char(';')), request.values.split(QLatin1Char(';')));
}

} // namespace userentry
