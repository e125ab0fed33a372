#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The application's bundle: compiled-in resources and the version texts.
class Bundle
{
public:
    // ":/" + name; names are relative, such as "images/navbar_background.png".
    static QString resourcePath(const QString &name);
    static bool hasResource(const QString &name);
    static QImage image(const QString &name);
    static QByteArray data(const QString &name);

    static QString displayName();
    static QString shortVersion();   // "1.0.0"
    static QString version();        // build number
};

} // namespace platform
