#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace fixtures {
// The file's bytes, or nothing when it is missing or the path leaves the directory.
std::optional<QByteArray> read(const QString &dir, const QString &relativePath);
// {{HTTP_ORIGIN}} and {{HTTPS_ORIGIN}} replaced by the stand-in's own origins.
QByteArray withOrigins(QByteArray text, const QString &httpOrigin, const QString &httpsOrigin);
QByteArray contentTypeFor(const QString &fileName);
} // namespace fixtures
