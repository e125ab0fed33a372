/*
 * Writes each line to stdout and flushes it through Qt::endl.
 */
#include "Log.h"

#include <QTextStream>

void bureauLog(const QString &line)
{
    QTextStream(stdout) << line << Qt::endl;
}
