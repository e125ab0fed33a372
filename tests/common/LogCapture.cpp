/*
 * Keeps the log lines in one list shared by every live LogCapture. The first capture made clears
 * the list and installs the handler, and the last one destroyed puts the previous handler back, so
 * nested captures read the same lines.
 */
#include "common/LogCapture.h"

#include "platform/ui/SystemLog.h"

#include <QLoggingCategory>
#include <QMutex>

#include <cstdio>

namespace {
QMutex g_mutex;
QStringList g_lines;
QtMessageHandler g_previous = nullptr;
int g_active = 0;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        QMutexLocker lock(&g_mutex);
        g_lines.append(message);
    }
    // Messages reach the previous handler only when LQ_TEST_VERBOSE is set; otherwise they are
    // kept silently.
    if (g_previous && qEnvironmentVariableIsSet("LQ_TEST_VERBOSE"))
        g_previous(type, context, message);
}
} // namespace

LogCapture::LogCapture()
{
    QMutexLocker lock(&g_mutex);
    // A capture made inside another keeps the lines already collected.
    if (g_active++ == 0) {
        g_lines.clear();
        g_previous = qInstallMessageHandler(capture);
    }
}

LogCapture::~LogCapture()
{
    QMutexLocker lock(&g_mutex);
    if (--g_active == 0)
        qInstallMessageHandler(g_previous);
}

QStringList LogCapture::lines() const
{
    QMutexLocker lock(&g_mutex);
    return g_lines;
}

bool LogCapture::contains(const QString &text) const
{
    QMutexLocker lock(&g_mutex);
    for (const QString &line : std::as_const(g_lines)) {
        if (line.contains(text))
            return true;
    }
    return false;
}

void LogCapture::clear()
{
    QMutexLocker lock(&g_mutex);
    g_lines.clear();
}

void silenceSystemLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("%1.info=false").arg(QLatin1String(platform::lcSystemLog().categoryName())));
}
