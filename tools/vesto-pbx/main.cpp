// vesto-pbx: a PBX for one machine. Plays the phone system on 127.0.0.1 for
// the client: the protocol link over TLS, the HTTPS web command interface,
// a directory of ready-made users, calls, presence, messages and groups.
//
//   vesto-pbx --data <dir> [--port N] [--web-port M] [--verbose]
//
// Prints one line starting with "listening" once both servers accept
// connections. Port 0 takes a free port (the line names it).

#include "directory.h"
#include "framelog.h"
#include "pbxcore.h"
#include "webserver.h"

#include "pbxlink/certificatechain.h"
#include "pbxlink/frameserver.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslKey>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The PBX's usual protocol port, which the client's login uses when the
// server is named by its host alone.
constexpr int kDefaultPort = 7778;
constexpr int kDefaultWebPort = 8443;

int g_signalPipe[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
    (void)written;
}

int fail(const QString &text)
{
    std::fprintf(stderr, "vesto-pbx: %s\n", qPrintable(text));
    return 1;
}

std::unique_ptr<PbxLink::CertificateChain> certificates(const QString &folder, bool *made)
{
    *made = false;
    if (auto chain = PbxLink::CertificateChain::load(folder.toStdString()))
        return chain;
    PbxLink::CertificateOptions options;
    options.validDays = 3650;
    auto chain = PbxLink::CertificateChain::make(options);
    if (!chain || !chain->save(folder.toStdString()))
        return nullptr;
    *made = true;
    return chain;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vesto-pbx"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("A local PBX on 127.0.0.1 for trying the client."));
    parser.addHelpOption();
    const QCommandLineOption dataOption(QStringLiteral("data"), QStringLiteral("Data folder (certificates, "
                                        "directory, log)."), QStringLiteral("dir"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Protocol port (default 7778; "
                                        "0 for a free one)."), QStringLiteral("N"), QString::number(kDefaultPort));
    const QCommandLineOption webPortOption(QStringLiteral("web-port"), QStringLiteral("Web command port (default "
                                           "8443; 0 for a free one)."), QStringLiteral("M"),
                                           QString::number(kDefaultWebPort));
    const QCommandLineOption verboseOption(QStringLiteral("verbose"), QStringLiteral("Also print the log to "
                                           "standard error."));
    parser.addOptions({dataOption, portOption, webPortOption, verboseOption});
    parser.process(app);

    if (!parser.isSet(dataOption))
        return fail(QStringLiteral("--data <dir> is required"));
    bool portOk = false, webPortOk = false;
    const int port = parser.value(portOption).toInt(&portOk);
    const int webPort = parser.value(webPortOption).toInt(&webPortOk);
    if (!portOk || !webPortOk || port < 0 || port > 65535 || webPort < 0 || webPort > 65535)
        return fail(QStringLiteral("ports are numbers from 0 to 65535"));

    const QString folder = QDir(parser.value(dataOption)).absolutePath();
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("cannot make the data folder %1").arg(folder));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    FrameLog log;
    if (!log.open(QDir(folder).filePath(QStringLiteral("pbx.log")).toStdString(), parser.isSet(verboseOption)))
        return fail(QStringLiteral("cannot write the log in %1").arg(folder));

    bool made = false;
    const std::unique_ptr<PbxLink::CertificateChain> chain = certificates(folder, &made);
    if (!chain)
        return fail(QStringLiteral("cannot make or read the certificates in %1").arg(folder));
    const QString issuerFile = QDir(folder).filePath(QString::fromLatin1(PbxLink::CertificateChain::rootFileName()));
    if (made)
        log.note("made the certificates; clients trust " + issuerFile.toStdString());

    const QString directoryPath = QDir(folder).filePath(QStringLiteral("directory.json"));
    Directory directory;
    QString error;
    if (!QFile::exists(directoryPath)) {
        directory = Directory::defaults();
        if (!directory.save(directoryPath, &error) || !directory.load(directoryPath, &error))
            return fail(error);
        log.note("wrote the ready-made directory " + directoryPath.toStdString());
    } else if (!directory.load(directoryPath, &error)) {
        return fail(error);
    }

    PbxCore core(&directory, directoryPath, &log);
    if (!core.loadState(QDir(folder).filePath(QStringLiteral("state.json")), &error))
        return fail(error);
    PbxLink::FrameServer::Options options;
    options.certificates = chain.get();
    options.port = port;
    PbxLink::FrameServer server(options, core.handler());
    core.setServer(&server);
    if (!server.start())
        return fail(QString::fromStdString(server.error()));

    const QString serverFile = QDir(folder).filePath(QString::fromLatin1(PbxLink::CertificateChain::serverFileName()));
    const QString keyFile = QDir(folder).filePath(QString::fromLatin1(PbxLink::CertificateChain::serverKeyFileName()));
    const QList<QSslCertificate> serverCertificates = QSslCertificate::fromPath(serverFile);
    QFile keyInput(keyFile);
    if (serverCertificates.isEmpty() || !keyInput.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read the server certificate for the web interface"));
    const QSslKey key(&keyInput, QSsl::Ec);
    WebServer web(&core, &log, serverCertificates.first(), key);
    if (!web.start(quint16(webPort)))
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1: %2").arg(webPort).arg(web.errorString()));

    if (::pipe2(g_signalPipe, O_CLOEXEC) != 0)
        return fail(QStringLiteral("cannot set up signal handling"));
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    const std::string ready = "listening on 127.0.0.1:" + std::to_string(server.port()) + " web 127.0.0.1:"
                              + std::to_string(web.serverPort()) + " issuer " + issuerFile.toStdString();
    log.note(ready);
    std::printf("%s\n", ready.c_str());
    std::fflush(stdout);

    const int result = app.exec();
    web.close();
    core.runOnServerThread([&core] { core.saveState(true); });
    server.stop();
    log.note("stopped");
    return result;
}
