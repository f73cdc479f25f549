#include "connectorfixture.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include "csta/connector/connector.h"
#include "csta/connector/receivestate.h"
#include "csta/messages/receivemessages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <mutex>

using VestoTest::TestPbxPeer;

namespace {

enum Kind { Fax, Voicemail, Greeting, MsgFile };

struct KindWire
{
    std::string requestRoot, answerRoot, dataElement, nameElement, cancelRoot;
    int progressType;
};

KindWire wireOf(Kind kind)
{
    switch (kind) {
    case Fax:
        return {"FaxReceiveIncoming", "FaxReceiveIncomingResponse", "mediaContent", "documentName",
                "MailCancelReceive", ProgressFaxReceive};
    case Voicemail:
        return {"MailReceiveIncoming", "MailReceiveIncomingResponse", "mediaContent", "documentName",
                "MailCancelReceive", ProgressVmReceive};
    case Greeting:
        return {"ReceiveGreeting", "GreetingReceiveResponse", "mediaContent", "documentName",
                "GreetingCancelReceive", ProgressGreetReceive};
    case MsgFile:
        break;
    }
    return {"MsgFileReceive", "MsgFileReceiveResponse", "data", "fileId", "CancelMsgFileReceive",
            ProgressMsgFileReceive};
}

std::string chunkAnswer(Kind kind, int number, int total, const QByteArray &bytes, const std::string &name,
                        const std::string &format = std::string())
{
    const KindWire wire = wireOf(kind);
    std::string document = "<" + wire.answerRoot + " chunkNumber=\"" + std::to_string(number) + "\" totalChunks=\""
                           + std::to_string(total) + "\">";
    if (!bytes.isEmpty())
        document += "<" + wire.dataElement + ">" + bytes.toBase64().toStdString() + "</" + wire.dataElement + ">";
    document += "<" + wire.nameElement + ">" + name + "</" + wire.nameElement + ">";
    if (!format.empty())
        document += "<fileFormat>" + format + "</fileFormat>";
    return document + "</" + wire.answerRoot + ">";
}

const char *const ErrorDocument =
    "<CSTAErrorCode><privateErrorCode>Message was deleted</privateErrorCode></CSTAErrorCode>";

QByteArray patterned(int size, int seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + seed) & 0xff);
    return bytes;
}

struct Download
{
    struct Progress
    {
        int type, current, total;
    };
    std::mutex mutex;
    std::vector<Progress> progress;
    int calls = 0;
    int result = -1;
    bool isError = false;
    int reason = -1;
    std::string errorText, documentName, item;

    boost::function<void(const ProgressParams &)> progressCallback()
    {
        return [this](const ProgressParams &params) {
            std::lock_guard<std::mutex> lock(mutex);
            progress.push_back({params.type, params.current, params.total});
        };
    }
    AsyncResponseCallback resultCallback()
    {
        return [this](_AsyncResponseParams &params) {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
            result = params.result;
            if (!params.response)
                return;
            isError = params.response->isError;
            reason = params.response->errorSource;
            errorText = params.response->errorText;
            if (auto *mail = dynamic_cast<MailReceiveIncomingResponse *>(params.response)) {
                documentName = mail->documentName;
                item = mail->itemId;
            } else if (auto *file = dynamic_cast<MsgFileReceiveResponse *>(params.response)) {
                documentName = file->documentName;
                item = file->fileId;
            } else if (auto *greeting = dynamic_cast<GreetReceiveResponse *>(params.response)) {
                documentName = greeting->documentName;
            }
        };
    }
    int callCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(std::string)

// Fax downloads, synchronous downloads and the cancels of every download
// kind against the local test PBX: the bytes that arrive are the PBX's, and
// a cancelled or failed download leaves no file behind.
class TestCstaDownloads : public QObject, public CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        m_folder = m_tmp.path() + "/downloads";
        QVERIFY(QDir().mkpath(m_folder));
        qputenv("TMPDIR", QFile::encodeName(m_folder));
        QVERIFY(openPeerLink(5));
    }
    void cleanup()
    {
        closePeerLink();
        QDir(m_folder).removeRecursively();
    }

    void faxDownload_data()
    {
        QTest::addColumn<std::string>("format");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("tif") << std::string("tif") << ".tif";
        QTest::newRow("no format") << std::string() << ".tif";
        QTest::newRow("pdf") << std::string("pdf") << ".pdf";
        QTest::newRow("path in the format") << std::string("../../x") << "";
    }
    // Three chunks in order into a file named with the fax's format.
    void faxDownload()
    {
        QFETCH(std::string, format);
        QFETCH(QString, suffix);
        const QByteArray content = patterned(3 * 1000 - 17, 3);
        answerInChunks(Fax, content, 3, format);
        Download download;
        AsyncResponseCallback callback = download.resultCallback();
        QCOMPARE(connector()->AsyncFaxReceiveIncoming("fax-5", MailBoxSentbox, download.progressCallback(), callback),
                 1);
        QTRY_COMPARE(download.callCount(), 1);
        QCOMPARE(download.result, 0);
        QVERIFY2(!download.isError, download.errorText.c_str());
        QCOMPARE(download.item, std::string("fax-5"));
        QCOMPARE(fileContent(download.documentName), content);
        QVERIFY(QString::fromStdString(download.documentName).startsWith(m_folder + "/"));
        if (suffix.isEmpty())
            QVERIFY(!QString::fromStdString(download.documentName).contains(".."));
        else
            QVERIFY(QString::fromStdString(download.documentName).endsWith(suffix));
        QCOMPARE(int(download.progress.size()), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(download.progress[i].type, int(ProgressFaxReceive));
            QCOMPARE(download.progress[i].current, i + 1);
            QCOMPARE(download.progress[i].total, 3);
        }
        const auto requests = m_peer->receivedWithRoot("FaxReceiveIncoming");
        QCOMPARE(int(requests.size()), 3);
        QVERIFY(requests[0].document.find("<box>Sentbox</box>") != std::string::npos);
        QVERIFY(requests[1].document.find("<nextChunk/>") != std::string::npos);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(0));
    }

    // An error chunk in the middle ends the download: the PBX's text, a
    // progress of 0 of 0 and no file left.
    void faxErrorChunk()
    {
        std::atomic<int> asked {0};
        m_peer->answerWith("FaxReceiveIncoming", [&](const TestPbxPeer::Frame &) {
            return ++asked == 2 ? std::string(ErrorDocument) : chunkAnswer(Fax, asked, 3, "abc", "f1", "tif");
        });
        Download download;
        AsyncResponseCallback callback = download.resultCallback();
        QCOMPARE(connector()->AsyncFaxReceiveIncoming("fax-5", MailBoxInbox, download.progressCallback(), callback), 1);
        QTRY_COMPARE(download.callCount(), 1);
        QVERIFY(download.isError);
        QCOMPARE(download.reason, 0);
        QCOMPARE(download.errorText, std::string("Message was deleted"));
        QCOMPARE(download.progress.back().total, 0);
        QCOMPARE(filesLeft(), QStringList());
    }

    void cancelInTheMiddle_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<std::string>("noRecordText");
        QTest::newRow("fax") << Fax << std::string("Unable to find corresponding mailInfo for provided ID");
        QTest::newRow("voicemail") << Voicemail
                                   << std::string("Unable to find corresponding mailInfo for provided ID");
        QTest::newRow("greeting") << Greeting << std::string("Unable to find corresponding greetInfo for provided ID");
        QTest::newRow("message file") << MsgFile
                                      << std::string("Unable to find corresponding FileRcvInfo for provided ID");
    }
    // The PBX stops answering after the first chunk; the cancel waits for
    // its own answer, forgets the download and removes the partial file;
    // the late answer to the chunk then finds no download.
    void cancelInTheMiddle()
    {
        QFETCH(Kind, kind);
        QFETCH(std::string, noRecordText);
        const KindWire wire = wireOf(kind);
        std::atomic<int> asked {0};
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            return ++asked == 1 ? chunkAnswer(kind, 1, 3, "first part", "doc.wav", "wav") : std::string();
        });
        m_peer->answer(wire.cancelRoot, "<" + wire.cancelRoot + "Response/>");
        Download download;
        QCOMPARE(startDownload(kind, download), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot(wire.requestRoot).size()), 2);
        QTRY_COMPARE(filesLeft().size(), 1); // the first part is on disk
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(1));

        CSTAGeneralResponse response;
        QCOMPARE(cancelDownload(kind, &response), 1);
        QVERIFY(!response.isError);
        QCOMPARE(int(m_peer->receivedWithRoot(wire.cancelRoot).size()), 1);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(0));
        QCOMPARE(filesLeft(), QStringList());
        QCOMPARE(download.callCount(), 0);

        m_peer->sendFrame(m_peer->receivedWithRoot(wire.requestRoot)[1].invokeId,
                          chunkAnswer(kind, 2, 3, "second part", "doc.wav", "wav"));
        QTRY_COMPARE(download.callCount(), 1);
        QVERIFY(download.isError);
        QCOMPARE(download.reason, 1);
        QCOMPARE(download.errorText, noRecordText);
        QCOMPARE(filesLeft(), QStringList());
    }

    // A cancel that times out still forgets the download and its file.
    void cancelWithoutAnswer()
    {
        connector()->SetTimeout(1);
        std::atomic<int> asked {0};
        m_peer->answerWith("MailReceiveIncoming", [&](const TestPbxPeer::Frame &) {
            return ++asked == 1 ? chunkAnswer(Voicemail, 1, 2, "x", "a.wav") : std::string();
        });
        m_peer->withhold("MailCancelReceive");
        Download download;
        QCOMPARE(startDownload(Voicemail, download), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("MailReceiveIncoming").size()), 2);
        QTRY_COMPARE(filesLeft().size(), 1);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(1));
        CSTAGeneralResponse response;
        QCOMPARE(connector()->VmCancelReceive("vm-1", MediaVoiceMail, &response), 0);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(0));
        QCOMPARE(filesLeft(), QStringList());
    }

    // Two downloads of the same item: a cancel or a delete removes only the
    // older one; the other completes.
    void cancelTakesTheOlderDownload_data()
    {
        QTest::addColumn<bool>("byDelete");
        QTest::newRow("cancel") << false;
        QTest::newRow("delete") << true;
    }
    void cancelTakesTheOlderDownload()
    {
        QFETCH(bool, byDelete);
        m_peer->withhold("MsgFileReceive");
        m_peer->answer("CancelMsgFileReceive", "<CancelMsgFileReceiveResponse/>");
        m_peer->answer("MsgFileDelete", "<MsgFileDeleteResponse/>");
        Download older, newer;
        QCOMPARE(startDownload(MsgFile, older), 1);
        QCOMPARE(startDownload(MsgFile, newer), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("MsgFileReceive").size()), 2);
        CSTAGeneralResponse response;
        if (byDelete)
            QCOMPARE(connector()->MsgFileDelete("file-3", &response), 1);
        else
            QCOMPARE(connector()->MsgFileCancelReceive("file-3", &response), 1);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(1));
        const auto requests = m_peer->receivedWithRoot("MsgFileReceive");
        m_peer->sendFrame(requests[1].invokeId, chunkAnswer(MsgFile, 1, 1, "whole", "f.txt"));
        m_peer->sendFrame(requests[0].invokeId, chunkAnswer(MsgFile, 1, 1, "whole", "f.txt"));
        QTRY_COMPARE(older.callCount(), 1);
        QTRY_COMPARE(newer.callCount(), 1);
        QVERIFY(older.isError);
        QVERIFY(!newer.isError);
        QCOMPARE(fileContent(newer.documentName), QByteArray("whole"));
    }

    // Only the index picks the greeting download a cancel ends; the others
    // are logged and stay in their order.
    void greetingCancelByIndex()
    {
        m_peer->withhold("ReceiveGreeting");
        m_peer->answer("GreetingCancelReceive", "<GreetingCancelReceiveResponse/>");
        Download a, b, c;
        AsyncResponseCallback ca = a.resultCallback(), cb = b.resultCallback(), cc = c.resultCallback();
        QCOMPARE(connector()->AsyncReceiveGreeting(GreetTypeGreeting, 1, "u1", OwnerUser, {}, ca), 1);
        QCOMPARE(connector()->AsyncReceiveGreeting(GreetTypeGreeting, 2, "u1", OwnerUser, {}, cb), 1);
        QCOMPARE(connector()->AsyncReceiveGreeting(GreetTypeAutoAttendant, 3, "g1", OwnerGroup, {}, cc), 1);
        CSTAGeneralResponse response;
        QCOMPARE(connector()->GreetingCancelReceive(GreetTypeGreeting, 3, "other", OwnerUser, &response), 1);
        QCOMPARE(m_log->count("greeting not found and erased"), 2);
        QCOMPARE(m_log->count("greeting found and erased"), 1);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(2));
    }

    void synchronousDownload_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("fax") << Fax;
        QTest::newRow("voicemail") << Voicemail;
    }
    // Three chunks before the call returns: 1, the path, the PBX's bytes.
    void synchronousDownload()
    {
        QFETCH(Kind, kind);
        const QByteArray content = patterned(25000, 11);
        answerInChunks(kind, content, 3, "tif");
        MailReceiveIncomingResponse response;
        const int result = kind == Fax ? connector()->FaxReceiveIncoming("fax-9", MailBoxInbox, &response)
                                       : connector()->MailReceiveIncoming("vm-9", MediaVoiceMail, &response);
        QCOMPARE(result, 1);
        QVERIFY(!response.isError);
        QCOMPARE(fileContent(response.documentName), content);
        QCOMPARE(QString::fromStdString(response.documentName).endsWith(".tif"), kind == Fax);
        const auto requests = m_peer->receivedWithRoot(wireOf(kind).requestRoot);
        QCOMPARE(int(requests.size()), 3);
        QVERIFY(requests[0].invokeId != requests[1].invokeId);
    }

    void synchronousFailure_data()
    {
        QTest::addColumn<int>("failingChunk");
        QTest::addColumn<bool>("answered");
        QTest::newRow("first answer is an error") << 1 << true;
        QTest::newRow("error in the middle") << 2 << true;
        QTest::newRow("PBX stops answering") << 2 << false;
    }
    // A synchronous download that does not complete leaves no file.
    void synchronousFailure()
    {
        QFETCH(int, failingChunk);
        QFETCH(bool, answered);
        connector()->SetTimeout(1);
        std::atomic<int> asked {0};
        m_peer->answerWith("MailReceiveIncoming", [&](const TestPbxPeer::Frame &) {
            if (++asked < failingChunk)
                return chunkAnswer(Voicemail, asked, 3, "part", "vm.wav");
            return answered ? std::string(ErrorDocument) : std::string();
        });
        MailReceiveIncomingResponse response;
        QCOMPARE(connector()->MailReceiveIncoming("vm-9", MediaVoiceMail, &response), answered ? 1 : 0);
        if (answered) {
            QVERIFY(response.isError);
            QCOMPARE(response.errorText, std::string("Message was deleted"));
        }
        QVERIFY(response.documentName.empty());
        QCOMPARE(filesLeft(), QStringList());
    }

    // The Connector goes while a download waits for its next chunk: no
    // callback, no file left.
    void connectorGoesMidway()
    {
        std::atomic<int> asked {0};
        m_peer->answerWith("FaxReceiveIncoming", [&](const TestPbxPeer::Frame &) {
            return ++asked == 1 ? chunkAnswer(Fax, 1, 2, "half", "f", "tif") : std::string();
        });
        Download download;
        QCOMPARE(startDownload(Fax, download), 1);
        QTRY_COMPARE(filesLeft().size(), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("FaxReceiveIncoming").size()), 2);
        m_link.connector.reset();
        QCOMPARE(download.callCount(), 0);
        QCOMPARE(filesLeft(), QStringList());
    }

private:
    void answerInChunks(Kind kind, const QByteArray &content, int chunks, const std::string &format)
    {
        const int size = (content.size() + chunks - 1) / chunks;
        m_peer->answerWith(wireOf(kind).requestRoot, [=](const TestPbxPeer::Frame &frame) {
            const bool next = frame.document.find("<nextChunk/>") != std::string::npos;
            static thread_local int served = 0; // the peer answers on one thread
            served = next ? served + 1 : 1;
            return chunkAnswer(kind, served, chunks, content.mid((served - 1) * size, size), "doc17", format);
        });
    }

    int startDownload(Kind kind, Download &download)
    {
        AsyncResponseCallback callback = download.resultCallback();
        const auto progress = download.progressCallback();
        switch (kind) {
        case Fax:
            return connector()->AsyncFaxReceiveIncoming("fax-1", MailBoxInbox, progress, callback);
        case Voicemail:
            return connector()->AsyncMailReceiveIncoming("vm-1", MediaVoiceMail, progress, callback);
        case Greeting:
            return connector()->AsyncReceiveGreeting(GreetTypeGreeting, 2, "user-1", OwnerUser, progress, callback);
        case MsgFile:
            break;
        }
        return connector()->AsyncMsgFileReceive("file-3", 30000, progress, callback);
    }

    int cancelDownload(Kind kind, CSTAGeneralResponse *response)
    {
        switch (kind) {
        case Fax:
            return connector()->FaxCancelReceive("fax-1", MailBoxInbox, response);
        case Voicemail:
            return connector()->VmCancelReceive("vm-1", MediaVoiceMail, response);
        case Greeting:
            return connector()->GreetingCancelReceive(GreetTypeGreeting, 2, "user-1", OwnerUser, response);
        case MsgFile:
            break;
        }
        return connector()->MsgFileCancelReceive("file-3", response);
    }

    QByteArray fileContent(const std::string &path) const
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<no file>");
    }
    QStringList filesLeft() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir m_tmp;
    QString m_folder;
};

VESTO_TEST_GUILESS_MAIN(TestCstaDownloads)
#include "tst_cstadownloads.moc"
