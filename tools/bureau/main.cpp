// lanqiao-bureau: a local stand-in for the bureau's server, for tests and the demo.
#include "BureauModule.h"
#include "Delivery.h"
#include "FixtureFiles.h"
#include "Overrides.h"
#include "Recorder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QHttpServer>
#include <QSaveFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QTextStream>
#include <QTimer>

#include <unistd.h>

namespace {
// Prints the message and returns 2, which main passes on as the exit code.
int fail(const QString &message)
{
    QTextStream(stderr) << "lanqiao-bureau: " << message << '\n';
    return 2;
}

std::optional<quint16> portOption(const QCommandLineParser &parser, const QString &name)
{
    bool ok = false;
    const uint port = parser.value(name).toUInt(&ok);
    // toUInt fails on an empty, negative or non-numeric value, and the bound rejects a value such
    // as 70000. Port 0 passes and lets the system pick a free port.
    return ok && port < 65536 ? std::optional<quint16>(quint16(port)) : std::nullopt;
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lanqiao-bureau"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in for the bureau's server."));
    parser.addHelpOption();
    const QString httpPortOpt = QStringLiteral("http-port");
    const QString httpsPortOpt = QStringLiteral("https-port");
    const QString certOpt = QStringLiteral("cert");
    const QString keyOpt = QStringLiteral("key");
    const QString certsDirOpt = QStringLiteral("certs-dir");
    const QString profileOpt = QStringLiteral("cert-profile");
    const QString portsFileOpt = QStringLiteral("ports-file");
    const QString fixturesOpt = QStringLiteral("fixtures");
    const QString orphanOpt = QStringLiteral("exit-with-parent");
    parser.addOptions({
        {httpPortOpt, QStringLiteral("HTTP port (0 picks a free one)."), QStringLiteral("N"), QStringLiteral("0")},
        {httpsPortOpt, QStringLiteral("HTTPS port (0 picks a free one)."), QStringLiteral("N"), QStringLiteral("0")},
        {certOpt, QStringLiteral("Server certificate (PEM)."), QStringLiteral("FILE")},
        {keyOpt, QStringLiteral("Server private key (PEM)."), QStringLiteral("FILE")},
        {certsDirOpt, QStringLiteral("Folder made by scripts/make-certs."), QStringLiteral("DIR"),
         QStringLiteral(LQ_BUREAU_DEFAULT_CERTS_DIR)},
        {profileOpt, QStringLiteral("server, wronghost or untrusted: the certificate of the certs folder to serve."),
         QStringLiteral("P"), QStringLiteral("server")},
        {portsFileOpt, QStringLiteral("Write HTTP_PORT= and HTTPS_PORT= lines here once listening."), QStringLiteral("FILE")},
        {fixturesOpt, QStringLiteral("Fixtures folder."), QStringLiteral("DIR"), QStringLiteral(LQ_BUREAU_FIXTURES_DIR)},
        {orphanOpt, QStringLiteral("Stop when the process that started this one ends.")},
    });
    parser.process(app);

    const auto httpPort = portOption(parser, httpPortOpt);
    const auto httpsPort = portOption(parser, httpsPortOpt);
    if (!httpPort || !httpsPort)
        return fail(QStringLiteral("ports must be numbers from 0 to 65535"));
    const QString profile = parser.value(profileOpt);
    // The profile is checked first because it forms the default file names. For example, profile
    // wronghost with folder D gives D/wronghost.pem and D/wronghost.key.
    if (profile != QLatin1String("server") && profile != QLatin1String("wronghost")
        && profile != QLatin1String("untrusted"))
        return fail(QStringLiteral("unknown certificate profile %1").arg(profile));
    const QString certsDir = parser.value(certsDirOpt);
    // --cert and --key each replace only their own file, so either one can still come from the
    // certs folder.
    const QString certFile = parser.isSet(certOpt) ? parser.value(certOpt)
                                                   : certsDir + QLatin1Char('/') + profile + QStringLiteral(".pem");
    const QString keyFile = parser.isSet(keyOpt) ? parser.value(keyOpt)
                                                 : certsDir + QLatin1Char('/') + profile + QStringLiteral(".key");
    QFile certIn(certFile);
    QFile keyIn(keyFile);
    // Both files must open; if the certificate file does not open, the key file is never tried,
    // and the message names both files.
    if (!certIn.open(QIODevice::ReadOnly) || !keyIn.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1 or %2 (run scripts/make-certs)").arg(certFile, keyFile));
    const QSslCertificate certificate(&certIn, QSsl::Pem);
    // No passphrase is given, so the key must be an unencrypted RSA key in PEM form.
    const QSslKey key(&keyIn, QSsl::Rsa, QSsl::Pem);
    if (certificate.isNull() || key.isNull())
        return fail(QStringLiteral("%1 or %2 is not a PEM certificate and RSA key").arg(certFile, keyFile));

    QHttpServer http;
    QHttpServer https;
    Recorder recorder;
    Overrides overrides;
    Delivery delivery;
    QString httpOrigin;
    QString httpsOrigin;
    // The context holds these locals for the whole of main. The origins are still empty here; they
    // are filled after listening, so handlers must read them when a request arrives.
    BureauContext context{http, https, QDir(parser.value(fixturesOpt)).absolutePath(),
                          recorder, overrides, delivery, httpOrigin, httpsOrigin};
    // Routes are registered before either server listens.
    bureau::registerAllModules(context);
    serveFixtureFiles(context);

    // TLS must be set up before the HTTPS server listens.
    https.sslSetup(certificate, key);
    // listen returns the bound port, or 0 on failure. When port 0 was asked for, this return value
    // is the only source of the port that was picked.
    const quint16 boundHttp = http.listen(QHostAddress::LocalHost, *httpPort);
    if (boundHttp == 0)
        return fail(QStringLiteral("cannot listen on HTTP port %1").arg(*httpPort));
    const quint16 boundHttps = https.listen(QHostAddress::LocalHost, *httpsPort);
    if (boundHttps == 0)
        return fail(QStringLiteral("cannot listen on HTTPS port %1").arg(*httpsPort));
    httpOrigin = QStringLiteral("http://127.0.0.1:%1").arg(boundHttp);
    httpsOrigin = QStringLiteral("https://127.0.0.1:%1").arg(boundHttps);

    // For example "HTTP_PORT=41234\nHTTPS_PORT=41235\n"; the same text goes to the file and to
    // stdout.
    const QByteArray ports = "HTTP_PORT=" + QByteArray::number(boundHttp) + "\nHTTPS_PORT="
                             + QByteArray::number(boundHttps) + '\n';
    if (parser.isSet(portsFileOpt)) {
        // QSaveFile writes to a temporary file and renames it on commit, so a reader never sees
        // half a file.
        QSaveFile out(parser.value(portsFileOpt));
        if (!out.open(QIODevice::WriteOnly) || out.write(ports) != ports.size() || !out.commit())
            return fail(QStringLiteral("cannot write %1").arg(parser.value(portsFileOpt)));
    }
    // Flushed so that a launcher reading the pipe gets the ports right away.
    QTextStream(stdout) << ports << Qt::flush;

    // A launcher that was killed cannot stop us: do not outlive it (we are then re-parented).
    QTimer watch;
    if (parser.isSet(orphanOpt)) {
        // The parent id is taken once at start. When that parent ends, this process gets a new
        // parent, and the 500 ms poll sees the change and quits.
        const pid_t parent = ::getppid();
        QObject::connect(&watch, &QTimer::timeout, &app, [parent] {
            if (::getppid() != parent)
                QCoreApplication::quit();
        });
        watch.start(500);
    }
    return app.exec();
}
