/*
 * Produces picture files for the invoice tests. make runs the zint command-line tool to draw a
 * symbol into a numbered PNG in the given directory, and blank saves a white 300×200 image. Both
 * return the file path, or an empty string when the picture could not be written.
 */
#include "ZintPicture.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace ZintPicture {

QString make(const QTemporaryDir &dir, int symbology, const QString &data)
{
    // The counter numbers the files across all calls, so pictures made in one run do not overwrite
    // each other.
    static int counter = 0;
    const QString path = dir.filePath(QStringLiteral("code%1.png").arg(++counter));
    QProcess zint;
    // A scale of 3 and a white border keep the modules and quiet zone wide enough for zbar.
    zint.start(QStringLiteral("zint"), {QStringLiteral("-b"), QString::number(symbology), QStringLiteral("--scale=3"),
                                        QStringLiteral("--whitesp=10"), QStringLiteral("--vwhitesp=10"),
                                        QStringLiteral("-o"), path, QStringLiteral("-d"), data});
    // A 30-second timeout, a crash or a nonzero exit all give an empty path.
    if (!zint.waitForFinished(30000) || zint.exitStatus() != QProcess::NormalExit || zint.exitCode() != 0)
        return {};
    return path;
}

QString blank(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("blank.png"));
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image.save(path) ? path : QString();
}

} // namespace ZintPicture
