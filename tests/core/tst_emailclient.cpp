#include "core/desktopsession.h"
#include "core/emailclient.h"
#include "core/emailclienthandler.h"
#include "core/emailtools.h"
#include "core/linuxworkspace.h"
#include "core/remotedesktopservices.h"

#include "support/testmain.h"

#include <QTemporaryDir>

#include <optional>

using RemoteDesktopServices::SessionInfo;

Q_DECLARE_METATYPE(SessionInfo::Type)

class tst_EmailClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void isValid_data();
    void isValid();
    void clientFromApplication_data();
    void clientFromApplication();
    void desktopReportsHandler();
    void noHandlerIsOtherClient();
    void brokenAnswersAreOtherClient();
    void handlerSignalsRealChangesOnly();
    void sessionKinds_data();
    void sessionKinds();
    void sessionFromEnvironment();

private:
    void setVariable(const char *name, const QByteArray &value);
    void writeFile(const QString &path, const QByteArray &content);

    QScopedPointer<QTemporaryDir> m_dir;
    QList<QPair<QByteArray, std::optional<QByteArray>>> m_savedVariables;
};

void tst_EmailClient::setVariable(const char *name, const QByteArray &value)
{
    m_savedVariables.append({name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                                                   : std::nullopt});
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void tst_EmailClient::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

void tst_EmailClient::initTestCase()
{
    // xdg-mime answers from the generic desktop rules only.
    for (const char *name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION", "KDE_SESSION_VERSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
                             "XDG_MENU_PREFIX", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"})
        setVariable(name, QByteArray());
}

void tst_EmailClient::cleanupTestCase()
{
    for (auto it = m_savedVariables.crbegin(); it != m_savedVariables.crend(); ++it) {
        if (it->second)
            qputenv(it->first.constData(), *it->second);
        else
            qunsetenv(it->first.constData());
    }
}

void tst_EmailClient::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    // A desktop of our own: nothing from the machine's folders.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath("config")));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(m_dir->filePath("etc-xdg")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath("data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dir->filePath("share")));
}

void tst_EmailClient::cleanup()
{
    m_dir.reset();
}

void tst_EmailClient::isValid_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("dotted local part") << "jane.doe@example.co" << true;
    QTest::newRow("plus and percent") << "a+b%c_d-e@mail.example.org" << true;
    QTest::newRow("one-letter last label") << "jane@example.c" << false;
    QTest::newRow("digits in last label") << "jane@example.c0m" << false;
    QTest::newRow("blank") << "jane doe@example.com" << false;
    QTest::newRow("two at signs") << "jane@doe@example.com" << false;
    QTest::newRow("no at sign") << "example.com" << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("trailing newline") << "jane@example.com\n" << false;
    QTest::newRow("63-letter label") << "a@b." + QString(63, 'x') << true;
    QTest::newRow("64-letter label") << "a@b." + QString(64, 'x') << false;
}

void tst_EmailClient::isValid()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(EmailTools::isValid(address), valid);
}

void tst_EmailClient::clientFromApplication_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("features");
    QTest::newRow("Mail bundle") << QUrl::fromLocalFile("/Applications/Mail.app/") << 1 << 3;
    QTest::newRow("Outlook bundle") << QUrl::fromLocalFile("/Applications/Microsoft Outlook.app/") << 2 << 0;
    QTest::newRow("case matters") << QUrl::fromLocalFile("/Applications/mail.app/") << 0 << 0;
    QTest::newRow("desktop entry") << QUrl::fromLocalFile("/usr/share/applications/thunderbird.desktop") << 0 << 0;
    QTest::newRow("not a local file") << QUrl("https://example.com/Mail.app/") << 0 << 0;
    QTest::newRow("empty") << QUrl() << 0 << 0;
}

void tst_EmailClient::clientFromApplication()
{
    QFETCH(QUrl, url);
    QFETCH(int, type);
    QFETCH(int, features);
    const EmailClient client = EmailClient::fromApplicationUrl(url);
    QCOMPARE(int(client.type), type);
    QCOMPARE(int(client.features), features);
}

void tst_EmailClient::desktopReportsHandler()
{
    writeFile(m_dir->filePath("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/mailto=testmail.desktop;\n");
    const QString entry = m_dir->filePath("data/applications/testmail.desktop");
    writeFile(entry, "[Desktop Entry]\nType=Application\nName=Test Mail\nExec=sh %u\n");

    LinuxWorkspace workspace;
    QCOMPARE(workspace.urlForApplicationToOpenURL(QUrl("mailto://")), QUrl::fromLocalFile(entry));
    QCOMPARE(workspace.urlForApplicationToOpenURL(QUrl("mailto:jane@example.com")), QUrl::fromLocalFile(entry));
    QCOMPARE(workspace.urlForApplicationToOpenURL(QUrl("nosuchscheme://x")), QUrl());
    const EmailClient client = EmailClient::getDefaultClient();
    QCOMPARE(client, EmailClient()); // an unknown program is "other"

    // A desktop entry named like the platform's own mail application.
    writeFile(m_dir->filePath("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/mailto=Mail.desktop;\n");
    writeFile(m_dir->filePath("data/applications/Mail.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n");
    QCOMPARE(int(EmailClient::getDefaultClient().type), int(EmailClient::MailClient));
}

void tst_EmailClient::noHandlerIsOtherClient()
{
    LinuxWorkspace workspace;
    QCOMPARE(workspace.urlForApplicationToOpenURL(QUrl("mailto://")), QUrl());
    QCOMPARE(EmailClient::getDefaultClient(), EmailClient());
    LinuxWorkspace missingProgram(m_dir->filePath("no-such-program"));
    QCOMPARE(missingProgram.urlForApplicationToOpenURL(QUrl("mailto://")), QUrl());
    QCOMPARE(EmailClient::getDefaultClient(missingProgram), EmailClient());
}

void tst_EmailClient::brokenAnswersAreOtherClient()
{
    // A desktop that answers nonsense: a path, or an id without an entry.
    const QString script = m_dir->filePath("fake-xdg-mime");
    writeFile(m_dir->filePath("data/applications/real.desktop"), "[Desktop Entry]\n");
    for (const QByteArray &answer : {QByteArray("../applications/real.desktop"), QByteArray("missing.desktop"),
                                     QByteArray("real"), QByteArray("")}) {
        writeFile(script, "#!/bin/sh\necho '" + answer + "'\n");
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        LinuxWorkspace workspace(script);
        QCOMPARE(workspace.urlForApplicationToOpenURL(QUrl("mailto://")), QUrl());
    }
    writeFile(script, "#!/bin/sh\necho real.desktop\n");
    QCOMPARE(LinuxWorkspace(script).urlForApplicationToOpenURL(QUrl("mailto://")),
             QUrl::fromLocalFile(m_dir->filePath("data/applications/real.desktop")));
    // A failing desktop query is no answer, whatever it printed.
    writeFile(script, "#!/bin/sh\necho real.desktop\nexit 3\n");
    QCOMPARE(LinuxWorkspace(script).urlForApplicationToOpenURL(QUrl("mailto://")), QUrl());
    // Vendor sub-folders of desktop ids.
    writeFile(m_dir->filePath("share/applications/kde4/kmail.desktop"), "[Desktop Entry]\n");
    QCOMPARE(LinuxWorkspace::desktopEntryPath("kde4-kmail.desktop"),
             QFileInfo(m_dir->filePath("share/applications/kde4/kmail.desktop")).absoluteFilePath());
}

void tst_EmailClient::handlerSignalsRealChangesOnly()
{
    EmailClientHandler *handler = EmailClientHandler::instance();
    QCOMPARE(EmailClientHandler::instance(), handler);
    QCOMPARE(handler->emailClient(), EmailClient());
    QSignalSpy spy(handler, &EmailClientHandler::emailClientChanged);

    handler->setEmailClient(); // no mail program on this test desktop
    QCOMPARE(spy.count(), 0);

    EmailClient mail;
    mail.type = EmailClient::MailClient;
    mail.features = EmailClient::HtmlBody | EmailClient::Attachments;
    handler->setEmailClient(mail);
    handler->setEmailClient(mail);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<EmailClient>(), mail);

    EmailClient featuresOnly = mail;
    featuresOnly.features = EmailClient::HtmlBody;
    handler->setEmailClient(featuresOnly);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(handler->emailClient(), featuresOnly);

    handler->setEmailClient(); // probing again finds no program: back to "other"
    QCOMPARE(spy.count(), 3);
    QCOMPARE(handler->emailClient(), EmailClient());
}

void tst_EmailClient::sessionKinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SessionInfo::Type>("type");
    QTest::newRow("unset") << QString() << SessionInfo::Undefined;
    QTest::newRow("console") << "Console" << SessionInfo::Console;
    QTest::newRow("console lower case") << "console" << SessionInfo::Other;
    QTest::newRow("rdp") << "RDP-Tcp#12" << SessionInfo::Rdp;
    QTest::newRow("ica") << "ICA-tcp#3" << SessionInfo::Ica;
    QTest::newRow("other") << "ssh" << SessionInfo::Other;
}

void tst_EmailClient::sessionKinds()
{
    QFETCH(QString, name);
    QFETCH(SessionInfo::Type, type);
    const SessionInfo info = SessionInfo::fromName(name);
    QCOMPARE(info.type, type);
    QCOMPARE(info.name, name);
}

void tst_EmailClient::sessionFromEnvironment()
{
    setVariable("SESSIONNAME", QByteArray());
    QCOMPARE(DesktopSession::createNative()->sessionName(), QString());
    setVariable("SESSIONNAME", "RDP-Tcp#1");
    QCOMPARE(DesktopSession::createNative()->sessionName(), QStringLiteral("RDP-Tcp#1"));

    const SessionInfo first = SessionInfo::currentInfo();
    QCOMPARE(first.type, SessionInfo::Rdp);
    QCOMPARE(first.name, QStringLiteral("RDP-Tcp#1"));
    // Read once: later changes of the environment are not seen.
    qputenv("SESSIONNAME", "Console");
    QCOMPARE(SessionInfo::currentInfo().type, SessionInfo::Rdp);
}

VESTO_TEST_GUILESS_MAIN(tst_EmailClient)
#include "tst_emailclient.moc"
