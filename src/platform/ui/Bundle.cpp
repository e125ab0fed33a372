/*
 * Maps resource names onto Qt resource paths and reads images or raw bytes from them, and keeps
 * the user-facing name plus version texts fixed at build time.
 */
#include "platform/ui/Bundle.h"

#include <QCoreApplication>
#include <QFile>

namespace platform {

namespace {
QString &givenDisplayName()
{
    static QString name;
    return name;
}
} // namespace

QString Bundle::resourcePath(const QString &name)
{
    // A name already starting with ':' is kept as it is, so "a.png" and ":/a.png" reach the same
    // file.
    return name.startsWith(QLatin1Char(':')) ? name : QStringLiteral(":/") + name;
}

bool Bundle::hasResource(const QString &name)
{
    return QFile::exists(resourcePath(name));
}

QImage Bundle::image(const QString &name)
{
    return QImage(resourcePath(name));
}

QByteArray Bundle::data(const QString &name)
{
    QFile f(resourcePath(name));
    // A missing or unreadable resource gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString Bundle::displayName()
{
    const QString &name = givenDisplayName();
    // An empty stored name falls back, so setDisplayName with an empty text restores the
    // application name.
    return name.isEmpty() ? QCoreApplication::applicationName() : name;
}

void Bundle::setDisplayName(const QString &name)
{
    givenDisplayName() = name;
}

QString Bundle::shortVersion()
{
    // Both texts come from build-time macros.
    return QStringLiteral(LQ_APP_VERSION);
}

QString Bundle::version()
{
    return QStringLiteral(LQ_APP_BUILD);
}

} // namespace platform
