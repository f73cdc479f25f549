// The facade and the plain functions of the feature operations against the
// local test PBX: what they return, the error code they leave, and a
// transfer driven through the facade end to end.

#include "connectorfixture.h"

#include "csta/api/cstaapi.h"
#include "csta/api/cstawrapper.h"
#include "csta/connector/connector.h"
#include "csta/messages/cstageneralresponse.h"
#include "csta/messages/receivemessages.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using CstaTest::RecordingLogger;
using CstaTest::ResponseRecord;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

class TestCstaFeatureApi : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
        m_log.reset(new RecordingLogger);
        m_scopedLogger.reset(new ScopedLogger(m_log.get()));
        TestPbxPeer::Options options;
        options.tls = false;
        m_peer.reset(new TestPbxPeer(options));
        QVERIFY(m_peer->start());
    }
    void cleanup()
    {
        m_peer.reset();
        m_scopedLogger.reset();
        m_log.reset();
    }

    // Without a connector nothing is sent and every method answers -1.
    void withoutConnector()
    {
        CstaWrapper wrapper {_CSTACallbacks()};
        ProgressCallback progress;
        AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
        CSTAGeneralResponse response;
        MailReceiveIncomingResponse download;
        QCOMPARE(wrapper.CstaAsyncFaxReceive("f", MailBoxInbox, progress, callback), -1);
        QCOMPARE(wrapper.CstaVmReceiveIncoming("v", MediaVoiceMail, &download), -1);
        QCOMPARE(wrapper.CstaAsyncCancelRcvGreeting(GreetTypeGreeting, 1, "u", OwnerUser, &response), -1);
        QCOMPARE(wrapper.CstaAsyncCancelSendGreeting(GreetTypeGreeting, 1, "u", OwnerUser), -1);
        QCOMPARE(wrapper.CstaUserImageCancelUpload(), -1);
        QCOMPARE(wrapper.CstaAsyncGetConfList(L"u", callback), -1);
        QCOMPARE(wrapper.CstaAsyncGetWcUsers("r", callback), -1);
    }

    // Result families: a queued request succeeds; a refused argument is
    // 255; a cancel that finds no upload is a failure; an answered
    // synchronous download is a success, a time-out is "Time Out".
    void resultsAndErrorCodes()
    {
        CstaWrapper wrapper {_CSTACallbacks()};
        QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), false, false), 0);
        QVERIFY(m_peer->waitForConnection(1, 5000));
        Connector *connector = wrapper.connector();
        connector->SetTimeout(1);
        m_peer->answer("GetKivGroupList", "<GetKivGroupListResponse/>");
        ResponseRecord record;
        AsyncResponseCallback callback = record.callback();
        QCOMPARE(wrapper.CstaAsyncGetKivGroupList(callback), 0);
        QCOMPARE(connector->getError(), CSTA_NO_ERROR);
        QTRY_COMPARE(record.callCount(), 1);

        ProgressCallback progress;
        QCOMPARE(wrapper.CstaAsyncFaxSend((m_tmp.path() + "/missing").toStdString(), "d", "s", {}, 0, nullptr,
                                          progress, callback),
                 1);
        QCOMPARE(connector->getError(), CSTA_UNKNOWN_ERROR);
        QCOMPARE(wrapper.CstaUserImageCancelUpload(), 1);

        m_peer->answer("MailReceiveIncoming", "<MailReceiveIncomingResponse chunkNumber=\"1\" totalChunks=\"1\">"
                                              "<mediaContent>aGVsbG8=</mediaContent>"
                                              "<documentName>vm.wav</documentName></MailReceiveIncomingResponse>");
        MailReceiveIncomingResponse download;
        QCOMPARE(wrapper.CstaVmReceiveIncoming("vm-1", MediaVoiceMail, &download), 0);
        QCOMPARE(connector->getError(), CSTA_NO_ERROR);
        QFile file(QString::fromStdString(download.documentName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("hello"));

        m_peer->withhold("MailCancelReceive");
        CSTAGeneralResponse response;
        QCOMPARE(wrapper.CstaVmCancelReceive("vm-1", MediaVoiceMail, &response), 1);
        QCOMPARE(connector->getError(), CSTA_TIME_OUT);
    }

    // An upload through the facade reaches the PBX in chunks and reports.
    void uploadThroughTheFacade()
    {
        CstaWrapper wrapper {_CSTACallbacks()};
        QCOMPARE(wrapper.CstaConnect(m_peer->address().c_str(), false, false), 0);
        QVERIFY(m_peer->waitForConnection(1, 5000));
        m_peer->answer("UserImageFileUpload", "<UserImageFileUploadResponse/>");
        QFile picture(m_tmp.path() + "/me.png");
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(QByteArray(15000, 'p'));
        picture.close();
        std::atomic<int> reports {0};
        ProgressCallback progress = [&reports](const ProgressParams &params) {
            if (params.type == ProgressUserImageUpload && params.total == 2)
                ++reports;
        };
        ResponseRecord record;
        AsyncResponseCallback callback = record.callback();
        QCOMPARE(wrapper.CstaAsyncUserImageUpload(picture.fileName().toStdString(), progress, callback), 0);
        QTRY_COMPARE(record.callCount(), 1);
        QVERIFY(!record.isError);
        QCOMPARE(reports.load(), 2);
        QCOMPARE(int(m_peer->receivedWithRoot("UserImageFileUpload").size()), 2);
    }

    // The held forms work on the held connector, or report "Not Initialized".
    void heldForms()
    {
        CSTAGeneralResponse response;
        CSTA_UnInitialize();
        QCOMPARE(CSTA_FaxCancelUpload(3, &response), 1);
        QCOMPARE(CSTA_GetLastError(), CSTA_NOT_INITIALIZED);
    }

private:
    QTemporaryDir m_tmp;
    std::unique_ptr<TestPbxPeer> m_peer;
    std::unique_ptr<RecordingLogger> m_log;
    std::unique_ptr<ScopedLogger> m_scopedLogger;
};

VESTO_TEST_GUILESS_MAIN(TestCstaFeatureApi)
#include "tst_cstafeatureapi.moc"
