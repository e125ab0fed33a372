// The client's network access manager loads TLS on the first secure address, however that
// address is reached, and the extra certificate authority holds for it.
#include "common/BureauControl.h"

#include "service/Constants.h"
#include "service/Network.h"
#include "service/SyncFetch.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <memory>

namespace {
bool tlsLibraryMapped()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = maps.readAll();
    return text.contains("libssl") || text.contains("libcrypto");
}
} // namespace

class TestNetworkTrust : public QObject
{
    Q_OBJECT
private slots:
    // The slots run in order: no secure request is made before the redirect.
    void plainFetchLoadsNoTls()
    {
        QVERIFY(BureauControl::available());
        QVERIFY(BureauControl::reset());
        const SyncFetch::Result config = SyncFetch::fetchText(kAppConfigUrl);
        QVERIFY2(config.text, qPrintable(config.errorString));
        QVERIFY(config.text->contains(QStringLiteral("serviceUrls")));
        QVERIFY(!tlsLibraryMapped());
    }

    void redirectFromPlainToSecureAddress()
    {
        QUrl target = BureauControl::httpsOrigin();
        target.setPath(QStringLiteral("/bsdt/list.html"));
        BureauControl::Reply moved;
        moved.status = 302;
        moved.location = target.toEncoded();
        moved.raw = QByteArray();
        QVERIFY(BureauControl::setFeed(QStringLiteral("/moved/list.html"), moved));

        QUrl start = BureauControl::httpOrigin();
        start.setPath(QStringLiteral("/moved/list.html"));
        QNetworkRequest request(start);
        request.setTransferTimeout(10000);
        std::unique_ptr<QNetworkReply> reply(Network::manager()->get(request));
        QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), 10000);
        QCOMPARE(reply->url(), target);
#ifdef LQ_EXPECT_REFUSED
        // The server's certificate is not one the client trusts: the redirect changes nothing.
        QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
        QVERIFY(reply->readAll().isEmpty());
#else
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        QVERIFY(reply->readAll().contains("<html"));
#endif
    }
};

QTEST_GUILESS_MAIN(TestNetworkTrust)
#include "tst_networktrust.moc"
