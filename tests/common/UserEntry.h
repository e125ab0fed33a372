#pragma once

// Text put into an entry the way a user does, and the request lists read back per name.

#include "common/BureauControl.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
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

// What a phone keyboard sends when it puts `committed` in place of the `length` characters that
// start `from` characters away from the cursor (autocorrect, a chosen suggestion); 0 and 0 insert.
inline void commit(QWidget *edit, const QString &committed, int from = 0, int length = 0)
{
    QInputMethodEvent event;
    event.setCommitString(committed, from, length);
    QCoreApplication::sendEvent(edit, &event);
}

// A keyboard's text in composition, shown in the entry but not yet part of its text.
inline void compose(QWidget *edit, const QString &preedit)
{
    QInputMethodEvent event(preedit, {{QInputMethodEvent::Cursor, int(preedit.size()), 1, QVariant()}});
    QCoreApplication::sendEvent(edit, &event);
}

// The columns of a table of entries that must keep ";" out of a request's lists: the entry's
// key, what is typed, what is then pasted (null: nothing) and what the entry holds afterwards.
inline void addSeparatorColumns()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
}

// Rows for an entry `listed` whose text is sent as typed, named `name` in the rows, which takes
// no ";", and a password entry whose text is only sent as its digest and so keeps its ";".
inline void addSeparatorRows(const char *name, const QString &listed, const QString &password)
{
    const QString none;
    const auto row = [name](const char *how) -> QTestData & { return QTest::addRow("%s, %s", name, how); };
    row("typed") << listed << QStringLiteral("370202;X") << none << QStringLiteral("370202X");
    row("typed last") << listed << QStringLiteral("370202;") << none << QStringLiteral("370202");
    row("pasted") << listed << QStringLiteral("3702") << QStringLiteral("02;X") << QStringLiteral("3702");
    row("pasted without") << listed << QStringLiteral("3702") << QStringLiteral("02X") << QStringLiteral("370202X");
    QTest::addRow("password, typed") << password << QStringLiteral("pa;ss") << none << QStringLiteral("pa;ss");
    QTest::addRow("password, pasted") << password << QStringLiteral("pa") << QStringLiteral(";ss")
                                      << QStringLiteral("pa;ss");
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
