#pragma once

#include <QMap>
#include <QString>

// The client's outside addresses and ids, read once from the settings resource
// "settings/client.json"; the logic never writes them itself.
struct ClientSettings {
    QString microblogUrl;        // the bureau's microblog page
    QString weixinAccountLink;   // the bureau's account id in "weixin://r/<id>"
    QString hotline;             // the service hotline behind "tel:"
    QString appStoreUrl;         // the client's page in the store
    QString siteUrl;             // the bureau's site, shared as the link
    QString weixinAppId;         // the client's 20-character messaging-app id
    QMap<QString, QString> shareAddressTemplates;   // share platform id to share address

    static const ClientSettings &shared();
    // Reads a settings text; missing keys stay empty.
    static ClientSettings fromJson(const QByteArray &json);
};
