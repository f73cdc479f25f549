// The logged-in user: the login fills the handler, his own row in the user
// model the rest; his changes go to the test PBX and come back as row changes.

#include "fakeloginmanager.h"
#include "userpbxfixture.h"

#include "app/base/error/errorbridge.h"
#include "data/presence/currentuserimageuploader.h"
#include "data/presence/currentusermanager.h"
#include "data/users/usermodel.h"

#include "support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using VestoTest::TestPbxPeer;

namespace {

// Every log line of the test, to prove the password never reaches one.
QStringList *logLines = nullptr;
QtMessageHandler previousHandler = nullptr;
void recordLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (logLines)
        logLines->append(message);
    previousHandler(type, context, message);
}

StandardUser me()
{
    StandardUser user;
    user.id = "me";
    user.sourceType = UserSourceType::Kiv;
    user.kivID = 4;
    user.firstName = "Mia";
    user.lastName = "Lund";
    user.workPhoneNumber = "201";
    user.departmentID = "d1";
    user.presence = Presence::Available;
    return user;
}

} // namespace

class tst_CurrentUserManager : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void restoreFillsTheHandlerOncePerField();
    void presenceGoesToThePbxAndComesBackThroughTheRow();
    void pbxErrorBecomesAnAddressBookError();
    void avatarUploadReportsProgressAndEndsOnce();
    void avatarUploadCancelEndsOnce();
    void refusedWhileNotReady();

private:
    void connectLink();

    std::unique_ptr<TestPbxPeer> m_peer;
    std::unique_ptr<UserPbx::TrustPeer> m_trust;
    std::unique_ptr<CstaWrapper> m_wrapper;
    std::unique_ptr<UserModel> m_model;
    std::unique_ptr<FakeLoginManager> m_login;
    std::unique_ptr<CurrentUserManager> m_manager;
    QStringList m_lines;
};

void tst_CurrentUserManager::init()
{
    m_peer = std::make_unique<TestPbxPeer>();
    QVERIFY(m_peer->start());
    m_trust = std::make_unique<UserPbx::TrustPeer>(*m_peer);
    m_wrapper = std::make_unique<CstaWrapper>(_CSTACallbacks());
    m_model = std::make_unique<UserModel>();
    m_model->addItem(me());
    m_login = std::make_unique<FakeLoginManager>();
    m_login->details.loginName = "mia@corp";
    m_login->details.password = "s3cret-pass";
    LoginInfo info;
    info.userId = "me";
    info.userName = "";
    info.extension = "201";
    m_login->result = LoginResult(LoginOutcome(info));
    m_manager = std::make_unique<CurrentUserManager>(m_wrapper.get(), m_login.get(), m_model.get());
    m_lines.clear();
    logLines = &m_lines;
    previousHandler = qInstallMessageHandler(recordLine);
}

void tst_CurrentUserManager::cleanup()
{
    qInstallMessageHandler(previousHandler);
    logLines = nullptr;
    for (const QString &line : qAsConst(m_lines))
        QVERIFY2(!line.contains("s3cret-pass"), qPrintable(line));
    m_manager.reset();
    m_wrapper.reset();
    m_model.reset();
    m_trust.reset();
    m_peer.reset();
    // The handler lives for the process: every test starts from an empty one.
    CurrentUserHandler::self()->invalidate();
}

void tst_CurrentUserManager::connectLink()
{
    QCOMPARE(m_wrapper->CstaConnect(m_peer->address().c_str(), true, false), 0);
    QVERIFY(m_peer->waitForConnection(1, 5000));
}

void tst_CurrentUserManager::restoreFillsTheHandlerOncePerField()
{
    CurrentUserHandler *handler = CurrentUserHandler::self();
    QSignalSpy id(handler, &CurrentUserHandler::idChanged);
    QSignalSpy login(handler, &CurrentUserHandler::loginChanged);
    QSignalSpy loginName(handler, &CurrentUserHandler::loginNameChanged);
    QSignalSpy password(handler, &CurrentUserHandler::passwordChanged);
    QSignalSpy name(handler, &CurrentUserHandler::nameChanged);
    QSignalSpy extension(handler, &CurrentUserHandler::extensionChanged);
    QSignalSpy kivID(handler, &CurrentUserHandler::kivIDChanged);
    QSignalSpy presence(handler, &CurrentUserHandler::presenceChanged);
    QSignalSpy note(handler, &CurrentUserHandler::presenceNoteChanged);
    QSignalSpy department(handler, &CurrentUserHandler::departmentIDChanged);

    // The user's row is in the model already when the id is set.
    m_manager->restore();
    QVERIFY(m_manager->isReady());
    for (QSignalSpy *spy : {&id, &login, &loginName, &password, &name, &extension, &kivID, &presence, &department})
        QCOMPARE(spy->count(), 1);
    QCOMPARE(note.count(), 0);
    QCOMPARE(CurrentUserInfo::id(), QString("me"));
    QCOMPARE(CurrentUserInfo::name(), QString("Mia Lund"));
    QCOMPARE(CurrentUserInfo::loginName(), QString("mia@corp")); // the PBX sent none
    QCOMPARE(CurrentUserInfo::kivID(), 4);
    QCOMPARE(CurrentUserInfo::presence(), Presence::Available);
    QCOMPARE(CurrentUserInfo::departmentID(), QString("d1"));

    m_manager->restore(); // a second restore changes nothing
    QCOMPARE(id.count(), 1);

    // Row changes reach the handler field by field.
    m_model->changeItemFirstName("me", "Maja");
    QCOMPARE(name.count(), 2);
    QCOMPARE(CurrentUserInfo::name(), QString("Maja Lund"));
    m_model->changeItemEmail("me", "x@y");
    QCOMPARE(name.count() + presence.count() + department.count(), 4);

    m_manager->reset();
    QCOMPARE(CurrentUserInfo::id(), QString());
    QCOMPARE(CurrentUserInfo::presence(), Presence::LoggedOut);
    QCOMPARE(id.count(), 2);
}

void tst_CurrentUserManager::presenceGoesToThePbxAndComesBackThroughTheRow()
{
    connectLink();
    m_manager->restore();
    QSignalSpy presence(CurrentUserHandler::self(), &CurrentUserHandler::presenceChanged);
    m_manager->setUserPresence(Presence::Available, false); // the one he has: nothing is sent
    m_manager->setUserPresence(Presence::NotAvailable, false);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    const std::string sent = m_peer->received().back().document;
    QVERIFY2(sent.find("NotAvaliable") != std::string::npos, sent.c_str());
    QCOMPARE(m_peer->receivedCount(), std::size_t(1));
    QCOMPARE(CurrentUserInfo::presence(), Presence::Available); // nothing changes locally
    QCOMPARE(presence.count(), 0);

    m_model->changeItemPresence("me", Presence::NotAvailable); // the PBX reports it
    QCOMPARE(presence.count(), 1);
    QCOMPARE(CurrentUserInfo::presence(), Presence::NotAvailable);
}

void tst_CurrentUserManager::pbxErrorBecomesAnAddressBookError()
{
    connectLink();
    m_manager->restore();
    m_peer->answer("UpdateUserParams",
                   "<CSTAErrorCode><privateErrorCode>Not allowed</privateErrorCode></CSTAErrorCode>");
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    m_manager->changeUser({"Ann", "", "", "", ""});
    QTRY_COMPARE(errors.count(), 1);
    const CategoryError error = errors.at(0).at(0).value<CategoryError>();
    QCOMPARE(error.type(), CategoryErrorType::AddressBook);
    QCOMPARE(error.text(), QString("Not allowed"));
    QCOMPARE(CurrentUserInfo::name(), QString("Mia Lund"));
}

void tst_CurrentUserManager::avatarUploadReportsProgressAndEndsOnce()
{
    connectLink();
    m_peer->answer("UserImageFileUpload", "<UserImageFileUploadResponse/>");
    QTemporaryDir dir;
    QFile picture(dir.filePath("me.jpg"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(15000, 'p'));
    picture.close();
    CurrentUserImageUploader *uploader = m_manager->imageUploader();
    QSignalSpy progress(uploader, &CurrentUserImageUploader::progressChanged);
    QSignalSpy finished(uploader, &CurrentUserImageUploader::finished);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CurrentUserImageUploader::upload: file\\(.*\\) does not exist"));
    uploader->upload(dir.filePath("missing.jpg"));
    QVERIFY(!uploader->isUploading());

    uploader->upload(picture.fileName());
    QVERIFY(uploader->isUploading());
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<SimpleAsyncOperationResult>().state(), AsyncOperationState::Completed);
    QVERIFY(progress.count() >= 1);
    QCOMPARE(progress.last().at(0).toDouble(), 1.0);
    QVERIFY(!uploader->isUploading());
}

void tst_CurrentUserManager::avatarUploadCancelEndsOnce()
{
    connectLink();
    // The first chunk's answer comes late: the cancel is made before it, and
    // the link reports the cancel when it arrives.
    m_peer->answer("UserImageFileUpload", "<UserImageFileUploadResponse/>", 1500);
    QTemporaryDir dir;
    QFile picture(dir.filePath("me.jpg"));
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(QByteArray(15000, 'p'));
    picture.close();
    CurrentUserImageUploader *uploader = m_manager->imageUploader();
    auto *link = uploader->findChild<CurrentUserImageCSTAUploader *>();
    QVERIFY(link);
    QSignalSpy linkFinished(link, &CurrentUserImageCSTAUploader::finished);
    QSignalSpy finished(uploader, &CurrentUserImageUploader::finished);
    QSignalSpy errors(ErrorBridge::instance(), &ErrorBridge::occurred);
    uploader->upload(picture.fileName());
    QVERIFY(m_peer->waitForReceived(1, 5000));
    uploader->cancel();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).value<SimpleAsyncOperationResult>().state(), AsyncOperationState::Canceled);
    // The link's own report of the cancel comes later and is dropped.
    QTRY_COMPARE(linkFinished.count(), 1);
    QCOMPARE(linkFinished.at(0).at(0).value<SimpleAsyncOperationResult>().state(), AsyncOperationState::Canceled);
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(errors.count(), 0); // a cancel is no error
    uploader->cancel(); // idle: nothing
    QCOMPARE(finished.count(), 1);
}

void tst_CurrentUserManager::refusedWhileNotReady()
{
    connectLink();
    QTest::ignoreMessage(QtWarningMsg, "CurrentUserManager::setUserPresence: manager is not ready");
    m_manager->setUserPresence(Presence::Busy, false);
    QTest::ignoreMessage(QtWarningMsg, "CurrentUserManager::setUserPassword: manager is not ready");
    m_manager->setUserPassword("x");
    m_login->result = LoginResult::error(LoginErrorType::Failed, "refused");
    m_manager->restore();
    QVERIFY(!m_manager->isReady());
    QCOMPARE(m_peer->receivedCount(), std::size_t(0));
}

VESTO_TEST_MAIN(tst_CurrentUserManager)
#include "tst_currentusermanager.moc"
