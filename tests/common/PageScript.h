#pragma once

// Runs a script in a web view and waits for its answer, as the web tests read pages.

#include "platform/web/WebView.h"

#include <QString>
#include <QVariant>
#include <QtTest>

namespace pagescript {

// The script's answer, or "<no result>" when none came within five seconds.
inline QVariant evaluate(platform::WebView &view, const QString &script)
{
    QVariant result;
    bool done = false;
    view.evaluateJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 5000))
        return QStringLiteral("<no result>");
    return result;
}

inline QVariant evaluate(platform::WebView *view, const QString &script)
{
    return evaluate(*view, script);
}

} // namespace pagescript
