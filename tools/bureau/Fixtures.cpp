/*
 * Reads fixture files confined to a root directory, substitutes the listener origins into text,
 * and maps file names to content types.
 */
#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace fixtures {

std::optional<QByteArray> read(const QString &dir, const QString &relativePath)
{
    // canonicalPath is empty when the directory does not exist, which turns every read into a
    // miss.
    const QString root = QDir(dir).canonicalPath();
    if (root.isEmpty())
        return std::nullopt;
    QString path = QDir::cleanPath(root + QLatin1Char('/') + relativePath);
    if (QFileInfo(path).isDir())
        path += QStringLiteral("/index.html");
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // Canonicalising resolves symlinks and "..", so a path such as ../x or a link out of the root
    // fails the prefix test. The added slash keeps a sibling such as feeds2 from passing as feeds.
    if (canonical.isEmpty() || !canonical.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

QByteArray withOrigins(QByteArray text, const QString &httpOrigin, const QString &httpsOrigin)
{
    return text.replace("{{HTTP_ORIGIN}}", httpOrigin.toUtf8())
        .replace("{{HTTPS_ORIGIN}}", httpsOrigin.toUtf8());
}

QByteArray contentTypeFor(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return "text/html; charset=utf-8";
    if (suffix == QLatin1String("json"))
        return "application/json; charset=utf-8";
    if (suffix == QLatin1String("js"))
        return "application/javascript; charset=utf-8";
    if (suffix == QLatin1String("css"))
        return "text/css; charset=utf-8";
    if (suffix == QLatin1String("txt"))
        return "text/plain; charset=utf-8";
    static const QMimeDatabase db;
    return db.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension).name().toUtf8();
}

} // namespace fixtures
