#pragma once

#include <QString>
#include <QUrl>

// What the update feed says about this client.
struct UpdateCheck {
    enum class Outcome {
        Unreadable,        // the feed could not be read or has no version text
        UpToDate,          // "VER" equals the short version, as text
        OptionalUpdate,    // differs, and "FORCE" is "N"
        CompulsoryUpdate,  // differs, and "FORCE" is anything else or missing
    };

    Outcome outcome = Outcome::Unreadable;
    QString error;         // why the feed was unreadable
    QString downloadUrl;   // the store page in a store build, else the feed's "DOWNLOAD_URL"

    // The feed's address on the bureau's web host (plain HTTP, as the configuration).
    static QUrl feedUrl();
    static UpdateCheck evaluate(const QString &feedText, const QString &shortVersion, bool isAppStore,
                                const QString &storeUrl);
};
