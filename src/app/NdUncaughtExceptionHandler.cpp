/*
 * Writes a crash report when an exception escapes. The handler joins the exception's name, reason
 * and call stack into one text and saves it as Exception.txt in the documents folder.
 * setDefaultHandler installs it on the platform application, and getHandler reads back whichever
 * handler is installed there.
 */
#include "app/NdUncaughtExceptionHandler.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

QString documentsDirectory()
{
    const QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    // Takes the last listed documents location, or the home folder when none is listed.
    QString dir = dirs.isEmpty() ? QDir::homePath() : dirs.last();
    // A leading '~' becomes the home path, e.g. "~/Documents" turns into "/home/u/Documents" when
    // the home is "/home/u".
    if (dir.startsWith(QLatin1Char('~')))
        dir.replace(0, 1, QDir::homePath());
    return dir;
}

void handleUncaughtException(const platform::Exception &exception)
{
    const QString report = QStringLiteral("=============异常崩溃报告=============\nname:\n%1\nreason:\n%2\ncallStackSymbols:\n%3")
                               .arg(exception.name, exception.reason,
                                    exception.callStackSymbols.join(QLatin1Char('\n')));
    const QString dir = documentsDirectory();
    QDir().mkpath(dir);
    // All or nothing: the previous report stays until the new one is complete.
    QSaveFile file(QDir(dir).filePath(QStringLiteral("Exception.txt")));
    // If the folder could not be made or the file cannot be opened, no report is written and the
    // previous one stays.
    if (file.open(QIODevice::WriteOnly)) {
        file.write(report.toUtf8());
        file.commit();
    }
}

void NdUncaughtExceptionHandler::setDefaultHandler()
{
    platform::Application::setUncaughtExceptionHandler(&handleUncaughtException);
}

platform::UncaughtExceptionHandler NdUncaughtExceptionHandler::getHandler()
{
    // Gives whatever handler the platform holds, which is not necessarily handleUncaughtException.
    return platform::Application::uncaughtExceptionHandler();
}
