/*
 * Parses the client settings JSON into a plain struct and keeps one copy for the whole run. That
 * copy is built from the bundled resource on the first call to shared().
 */
#include "service/ClientSettings.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

ClientSettings ClientSettings::fromJson(const QByteArray &json)
{
    // Invalid JSON or a top level that is not an object reads as an empty object, so every field
    // stays empty instead of failing.
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    ClientSettings s;
    s.microblogUrl = o.value(QLatin1String("microblogUrl")).toString();
    s.weixinAccountLink = o.value(QLatin1String("weixinAccountLink")).toString();
    s.hotline = o.value(QLatin1String("hotline")).toString();
    s.appStoreUrl = o.value(QLatin1String("appStoreUrl")).toString();
    s.siteUrl = o.value(QLatin1String("siteUrl")).toString();
    s.weixinAppId = o.value(QLatin1String("weixinAppId")).toString();
    const QJsonObject templates = o.value(QLatin1String("shareAddressTemplates")).toObject();
    // A template value that is not a string is stored as an empty string.
    for (auto it = templates.begin(); it != templates.end(); ++it)
        s.shareAddressTemplates.insert(it.key(), it.value().toString());
    return s;
}

const ClientSettings &ClientSettings::shared()
{
    // Built once, and thread-safely under C++ rules for static locals. A missing resource only
    // logs a warning and reads no bytes, giving settings that are all empty.
    static const ClientSettings settings = [] {
        QFile f(QStringLiteral(":/settings/client.json"));
        if (!f.open(QIODevice::ReadOnly))
            qWarning("the client settings resource is missing");
        return fromJson(f.readAll());
    }();
    return settings;
}
