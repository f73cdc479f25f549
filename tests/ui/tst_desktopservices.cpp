// Handing files, folders and e-mail to the desktop: the URLs the desktop
// receives (caught by URL handlers of the test), saving under free names
// inside the folder, the clipboard, and the key emulation off an X server.

#include "ui/core/platform/desktopservices.h"
#include "ui/core/text/texttools.h"

#include "support/testmain.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

// Records every URL the desktop is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;

public slots:
    void open(const QUrl &url) { urls.append(url); }
};

class TestDesktopServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void emailIsAMailtoUrl();
    void showInFolderOpensTheHoldingFolder();
    void savingPicksAFreeNameInsideTheFolder();
    void sharedEmailIsPlainTextWithExistingAttachmentsNamed();
    void emptyTextLeavesTheClipboard();
    void noKeyEmulationWithoutAnXServer();

private:
    UrlRecorder m_recorder;
    QTemporaryDir m_dir;
};

void TestDesktopServices::init()
{
    m_recorder.urls.clear();
    for (const QString &scheme : {QStringLiteral("mailto"), QStringLiteral("file")})
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
}

void TestDesktopServices::cleanup()
{
    for (const QString &scheme : {QStringLiteral("mailto"), QStringLiteral("file")})
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestDesktopServices::emailIsAMailtoUrl()
{
    const QString body = QStringLiteral("Hello & welcome, 100% sure?\nSee you #2");
    QVERIFY(DesktopServices::showEmail({QStringLiteral("a@example.org"), QStringLiteral("b@example.org")}, QString(),
                                       body));
    QCOMPARE(m_recorder.urls.size(), 1);
    const QUrl url = m_recorder.urls.first();
    QCOMPARE(url.scheme(), QStringLiteral("mailto"));
    QCOMPARE(url.path(), QStringLiteral("a@example.org; b@example.org"));
    const QUrlQuery query(url);
    QVERIFY(!query.hasQueryItem(QStringLiteral("subject")));
    QCOMPARE(query.queryItems().size(), 1);
    QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), body);

    QVERIFY(DesktopServices::showEmail({}, QStringLiteral("Re: a&b=c"), QString()));
    const QUrlQuery second(m_recorder.urls.last());
    QCOMPARE(second.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), QStringLiteral("Re: a&b=c"));
    QVERIFY(!second.hasQueryItem(QStringLiteral("body")));
}

void TestDesktopServices::showInFolderOpensTheHoldingFolder()
{
    const QString folder = m_dir.path() + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
    QFile file(folder + QStringLiteral("/a \"quoted\" name.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    QVERIFY(DesktopServices::showInFolder(file.fileName()));
    QCOMPARE(m_recorder.urls.last(), QUrl::fromLocalFile(folder));
    // A file that is gone: its folder still opens.
    QVERIFY(DesktopServices::showInFolder(folder + QStringLiteral("/gone.txt")));
    QCOMPARE(m_recorder.urls.last(), QUrl::fromLocalFile(folder));
    // A folder: the one above it.
    QVERIFY(DesktopServices::showInFolder(folder + QStringLiteral("/inner")));
    QCOMPARE(m_recorder.urls.last(), QUrl::fromLocalFile(folder));
    // A missing folder opens nothing.
    const int opened = m_recorder.urls.size();
    QVERIFY(!DesktopServices::showInFolder(m_dir.path() + QStringLiteral("/missing/file.txt")));
    QVERIFY(!DesktopServices::showInFolder(QStringLiteral("/")));
    QVERIFY(!DesktopServices::openFolder(QString()));
    QVERIFY(!DesktopServices::openLocal(QString()));
    QCOMPARE(m_recorder.urls.size(), opened);
}

void TestDesktopServices::savingPicksAFreeNameInsideTheFolder()
{
    const QString folder = m_dir.path() + QStringLiteral("/downloads");
    QVERIFY(QDir().mkpath(folder));
    const auto first = DesktopServices::saveToFolder(folder, QStringLiteral("report.pdf"), "12345");
    QVERIFY(first.first);
    QCOMPARE(first.second, folder + QStringLiteral("/report.pdf"));
    // The same size: the same file; another size: a new name.
    QCOMPARE(DesktopServices::saveToFolder(folder, QStringLiteral("report.pdf"), "54321").second, first.second);
    const auto other = DesktopServices::saveToFolder(folder, QStringLiteral("report.pdf"), "123");
    QVERIFY(other.first);
    QVERIFY(other.second != first.second);
    QCOMPARE(QFileInfo(other.second).absolutePath(), folder);
    // A name from outside never leaves the folder.
    const auto escaped = DesktopServices::saveToFolder(folder, QStringLiteral("../../evil.sh"), "x");
    QCOMPARE(QFileInfo(escaped.second).absolutePath(), folder);
    QVERIFY(!DesktopServices::saveToFolder(folder, QStringLiteral(".."), "x").first);

    QVERIFY(DesktopServices::saveAndOpenInFolder(folder, QStringLiteral("note.txt"), "hi"));
    QCOMPARE(m_recorder.urls.last(), QUrl::fromLocalFile(folder + QStringLiteral("/note.txt")));
}

void TestDesktopServices::sharedEmailIsPlainTextWithExistingAttachmentsNamed()
{
    const QString attachment = m_dir.path() + QStringLiteral("/invite.ics");
    QFile file(attachment);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(EmailSharingService::shareViaEmail(QStringLiteral("Meeting"),
                                               Text(QStringLiteral("<p>Hello <b>team</b></p>"), Qt::RichText),
                                               {QStringLiteral("a@example.org")},
                                               {attachment, m_dir.path() + QStringLiteral("/missing.ics")}));
    const QUrlQuery query(m_recorder.urls.last());
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    QVERIFY2(body.startsWith(QStringLiteral("Hello team")), qPrintable(body));
    QVERIFY(body.contains(attachment));
    QVERIFY(!body.contains(QStringLiteral("missing.ics")));
    QCOMPARE(query.queryItemValue(QStringLiteral("subject")), QStringLiteral("Meeting"));
}

void TestDesktopServices::emptyTextLeavesTheClipboard()
{
    ClipboardWrapper clipboard;
    clipboard.setText(QStringLiteral("kept"));
    QCOMPARE(clipboard.text(), QStringLiteral("kept"));
    clipboard.setText(QString());
    QCOMPARE(clipboard.text(), QStringLiteral("kept"));
}

void TestDesktopServices::noKeyEmulationWithoutAnXServer()
{
    // The unit tests run off-screen: there is no X server to type into.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!SystemKeyEventEmulator::click(0x63, Qt::ControlModifier));
}

VESTO_TEST_MAIN(TestDesktopServices)
#include "tst_desktopservices.moc"
