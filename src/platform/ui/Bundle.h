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

    // The name the user sees; the application gives it at launch. Until then the platform
    // has only the application's name, which comes from the executable.
    static QString displayName();
    static void setDisplayName(const QString &name);
    static QString shortVersion();   // "1.0.0"
    static QString version();        // build number
};

} // namespace platform
