#include "connectorfixture.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/connector/receivestate.h"
#include "csta/messages/datarequests.h"
#include "csta/messages/receivemessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <boost/make_shared.hpp>

#include <functional>
#include <memory>
#include <mutex>

#include <sys/stat.h>

using CstaTest::Link;
using VestoTest::TestPbxPeer;

namespace {

enum Kind { Voicemail, Greeting, ChatFile };

// What the progress and result callbacks of one download saw, copied while
// they ran (what they are given lives only during the call).
struct Download
{
    struct Progress
    {
        int type, current, total;
        std::string item; // the item the report names
    };

    std::mutex mutex;
    std::vector<Progress> progress;
    int calls = 0;
    int result = -1;
    bool hadResponse = false;
    bool isError = false;
    int reason = -1;
    int invokeId = -2;
    std::string errorText, documentName, item;

    boost::function<void(const ProgressParams &)> progressCallback(Kind kind)
    {
        return [this, kind](const ProgressParams &params) {
            std::string item;
            if (kind == Voicemail)
                item = static_cast<const MailDetails *>(params.data)->itemId;
            else if (kind == Greeting)
                item = std::to_string(static_cast<const GreetDetails *>(params.data)->index);
            else
                item = *static_cast<const std::string *>(params.data);
            std::lock_guard<std::mutex> lock(mutex);
            progress.push_back({params.type, params.current, params.total, item});
        };
    }
    AsyncResponseCallback resultCallback()
    {
        return [this](_AsyncResponseParams &params) {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
            result = params.result;
            hadResponse = params.response != nullptr;
            if (!params.response)
                return;
            isError = params.response->isError;
            reason = params.response->errorSource;
            invokeId = params.response->invokeId;
            errorText = params.response->errorText;
            if (auto *mail = dynamic_cast<MailReceiveIncomingResponse *>(params.response)) {
                documentName = mail->documentName;
                item = mail->itemId;
            } else if (auto *greeting = dynamic_cast<GreetReceiveResponse *>(params.response)) {
                documentName = greeting->documentName;
                item = std::to_string(greeting->index);
            } else if (auto *file = dynamic_cast<MsgFileReceiveResponse *>(params.response)) {
                documentName = file->documentName;
                item = file->fileId;
            }
        };
    }
    int callCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

// How each kind is asked for and answered.
struct KindWire
{
    std::string requestRoot, answerRoot, dataElement, nameElement, item;
    int progressType;
};

KindWire wireOf(Kind kind)
{
    switch (kind) {
    case Voicemail:
        return {"MailReceiveIncoming", "MailReceiveIncomingResponse", "mediaContent", "documentName", "vm-17", 5};
    case Greeting:
        return {"ReceiveGreeting", "GreetingReceiveResponse", "mediaContent", "documentName", "4", 6};
    case ChatFile:
        break;
    }
    return {"MsgFileReceive", "MsgFileReceiveResponse", "data", "fileId", "file-9", 8};
}

std::string partAnswer(Kind kind, int number, int total, const std::string &bytes, const std::string &name)
{
    const KindWire wire = wireOf(kind);
    std::string document = "<" + wire.answerRoot + " chunkNumber=\"" + std::to_string(number) + "\" totalChunks=\""
                           + std::to_string(total) + "\">";
    if (!bytes.empty())
        document += "<" + wire.dataElement + ">"
                    + QByteArray::fromStdString(bytes).toBase64().toStdString() + "</" + wire.dataElement + ">";
    document += "<" + wire.nameElement + ">" + name + "</" + wire.nameElement + ">";
    return document + "</" + wire.answerRoot + ">";
}

} // namespace

Q_DECLARE_METATYPE(Kind)

// Downloads in parts: the temporary file that receives the parts, the step
// that handles one part, and whole downloads of voicemail, greetings and chat
// files against the local test PBX.
class TestCstaReceive : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        m_folder = m_tmp.path() + "/downloads";
        QVERIFY(QDir().mkpath(m_folder));
        qputenv("TMPDIR", QFile::encodeName(m_folder));
    }

    void cleanup()
    {
        m_link.connector.reset();
        m_peer.reset();
        QDir(m_folder).removeRecursively();
    }

    void temporaryFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("voicemail") << "message.wav" << ".wav";
        QTest::newRow("upper case") << "FAX.TIFF" << ".TIFF";
        QTest::newRow("no extension") << "greeting" << "";
        QTest::newRow("path in the name") << "../../etc/passwd" << "";
        QTest::newRow("hidden file in a path") << "../../home/user/.bashrc" << ".bashrc";
        QTest::newRow("slash after the dot") << "a.b/c" << "";
        QTest::newRow("long extension") << "x.verylongext" << "";
        QTest::newRow("not letters") << "x.s h" << "";
        QTest::newRow("non-ascii") << QString::fromUtf8("x.\xc3\xa9t\xc3\xa9") << "";
        QTest::newRow("trailing dot") << "x." << "";
    }

    void temporaryFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, suffix);
        const std::string path = Connector::generateTmpContentName(name.toStdString());
        QVERIFY(!path.empty());
        const QFileInfo info(QString::fromStdString(path));
        QCOMPARE(info.absolutePath(), QDir(m_folder).absolutePath()); // never leaves the folder
        QVERIFY(info.exists());
        QCOMPARE(info.size(), qint64(0));
        if (suffix.isEmpty())
            QVERIFY(!info.fileName().contains('.'));
        else
            QVERIFY(info.fileName().endsWith(suffix));
        struct stat status;
        QCOMPARE(::stat(path.c_str(), &status), 0);
        QCOMPARE(int(status.st_mode & 0777), 0600);
        // Each call makes a file of its own.
        QVERIFY(Connector::generateTmpContentName(name.toStdString()) != path);
    }

    void partsAreWrittenInOrder()
    {
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        ReceiveFileState state;
        std::vector<int> requested;
        auto next = [&requested](int id) { requested.push_back(id); };
        auto part = [](int number, int count, const std::string &bytes) {
            DataReceiveResponseBase response;
            response.documentName = "file.pdf";
            response.chunkNumber = number;
            response.totalChunks = count;
            response.lastChunk = number == count;
            response.data.assign(bytes.begin(), bytes.end());
            return response;
        };
        QVERIFY(!connector.receivePart(state, part(1, 3, "one-"), next));
        const std::string path = state.tmpPath;
        QVERIFY(QString::fromStdString(path).endsWith(".pdf"));
        QVERIFY(!connector.receivePart(state, part(2, 3, "two-"), next));
        QVERIFY(connector.receivePart(state, part(3, 3, "three"), next));
        QCOMPARE(requested.size(), size_t(2));
        QVERIFY(requested.at(0) != requested.at(1)); // a fresh id for every part request
        QCOMPARE(state.invokeId, requested.at(1));
        QCOMPARE(state.tmpPath, path);
        QFile file(QString::fromStdString(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("one-two-three"));
    }

    void singlePartRequestsNothing()
    {
        Connector connector("127.0.0.1:1", true, _CSTACallbacks(), false);
        ReceiveFileState state;
        int requests = 0;
        DataReceiveResponseBase response;
        response.documentName = "tiny";
        response.data = {'x'};
        QVERIFY(connector.receivePart(state, response, [&requests](int) { ++requests; }));
        QCOMPARE(requests, 0);
        QVERIFY(!state.file->is_open());
        QFile file(QString::fromStdString(state.tmpPath));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("x"));
    }

    void downloadInParts_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("pbxName");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("voicemail") << Voicemail << "/var/spool/vm/msg0017.wav" << ".wav";
        QTest::newRow("greeting") << Greeting << "greeting-4.WAV" << ".WAV";
        QTest::newRow("chat file") << ChatFile << "/files/2026/report.pdf" << ".pdf";
        QTest::newRow("chat file named with backslashes") << ChatFile << "..\\..\\autostart\\run.desktop"
                                                          << ".desktop";
        QTest::newRow("voicemail named as a hidden file") << Voicemail << "../../home/user/.profile" << ".profile";
        QTest::newRow("chat file with a script extension") << ChatFile << "x.sh;rm -rf ~" << "";
    }

    // Three parts reach one file whole and in order, each follow-up request
    // goes out with a fresh id, and progress is reported part by part.
    void downloadInParts()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, pbxName);
        QFETCH(QString, suffix);
        startPeer();
        const KindWire wire = wireOf(kind);
        const std::vector<std::string> parts = {"one-", "two-", "three"};
        int asked = 0;
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            const int number = ++asked;
            return number <= 3 ? partAnswer(kind, number, 3, parts[number - 1], pbxName.toStdString()) : std::string();
        });
        Download download;
        QCOMPARE(start(kind, download), 1);
        QTRY_COMPARE(download.callCount(), 1);

        QCOMPARE(download.result, 0);
        QVERIFY(download.hadResponse);
        QVERIFY(!download.isError);
        QCOMPARE(download.item, wire.item);
        const QString path = QString::fromStdString(download.documentName);
        const QFileInfo info(path);
        QCOMPARE(info.absolutePath(), QDir(m_folder).absolutePath());
        if (suffix.isEmpty())
            QVERIFY(!info.fileName().contains('.'));
        else
            QVERIFY2(info.fileName().endsWith(suffix), qPrintable(info.fileName()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("one-two-three"));
        QCOMPARE(int(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)), 0);

        QCOMPARE(int(download.progress.size()), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(download.progress[i].type, wire.progressType);
            QCOMPARE(download.progress[i].current, i + 1);
            QCOMPARE(download.progress[i].total, 3);
            QCOMPARE(download.progress[i].item, wire.item);
        }

        const auto requests = m_peer->receivedWithRoot(wire.requestRoot);
        QCOMPARE(int(requests.size()), 3);
        QVERIFY(requests[0].document.find("<nextChunk/>") == std::string::npos);
        QVERIFY(requests[1].document.find("<nextChunk/>") != std::string::npos);
        QVERIFY(requests[2].document.find("<nextChunk/>") != std::string::npos);
        QVERIFY(requests[0].invokeId != requests[1].invokeId);
        QVERIFY(requests[1].invokeId != requests[2].invokeId);
        for (const auto &request : requests) // every part request names the item
            QVERIFY(request.document.find(wire.item) != std::string::npos);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(0));
        QCOMPARE(filesLeft(), QStringList({info.fileName()}));
    }

    void failureMidway_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("errorDocument");
        QTest::newRow("voicemail, error answer") << Voicemail << true;
        QTest::newRow("greeting, error answer") << Greeting << true;
        QTest::newRow("chat file, error answer") << ChatFile << true;
        QTest::newRow("voicemail, unreadable answer") << Voicemail << false;
        QTest::newRow("chat file, unreadable answer") << ChatFile << false;
    }

    // The PBX fails the second part: the download ends as failed, the partial
    // file is removed (nobody is ever given its path) and nothing more is
    // asked for.
    void failureMidway()
    {
        QFETCH(Kind, kind);
        QFETCH(bool, errorDocument);
        startPeer();
        const KindWire wire = wireOf(kind);
        int asked = 0;
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            if (++asked == 1)
                return partAnswer(kind, 1, 3, "first part", "content.wav");
            return errorDocument ? std::string("<CSTAErrorCode><privateErrorCode>Message was deleted</privateErrorCode>"
                                               "</CSTAErrorCode>")
                                 : std::string("<SomethingElse/>");
        });
        Download download;
        QCOMPARE(start(kind, download), 1);
        QTRY_COMPARE(download.callCount(), 1);

        if (errorDocument) {
            QCOMPARE(download.result, 0);
            QVERIFY(download.hadResponse);
            QVERIFY(download.isError);
            QCOMPARE(download.errorText, std::string("Message was deleted"));
            QCOMPARE(download.reason, int(ReasonOperError));
            QCOMPARE(download.item, wire.item);
            QVERIFY(download.documentName.empty());
        } else {
            QCOMPARE(download.result, int(CSTA_INVALID_PACKET));
            QVERIFY(!download.hadResponse);
        }
        QCOMPARE(filesLeft(), QStringList());
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(0));
        QCOMPARE(int(m_peer->receivedWithRoot(wire.requestRoot).size()), 2);
        // Voicemail and greetings end with a report of 0 of 0; chat files
        // report nothing more.
        QCOMPARE(int(download.progress.size()), kind == ChatFile ? 1 : 2);
        if (kind != ChatFile) {
            QCOMPARE(download.progress[1].current, 0);
            QCOMPARE(download.progress[1].total, 0);
        }
    }

    void partCountsFromThePbx_data()
    {
        QTest::addColumn<QList<int>>("numbers"); // the last pair repeats for ever
        QTest::addColumn<QList<int>>("totals");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("no total") << QList<int>{1} << QList<int>{0} << 1 << true;
        QTest::newRow("negative total") << QList<int>{1} << QList<int>{-4} << 1 << true;
        QTest::newRow("number passes the total") << QList<int>{1, 7} << QList<int>{2, 2} << 2 << true;
        QTest::newRow("negative number") << QList<int>{1, -1} << QList<int>{3, 3} << 2 << false;
        // A part that does not come after the one before ends the download.
        QTest::newRow("number stops advancing") << QList<int>{1, 2} << QList<int>{3, 3} << 3 << false;
        QTest::newRow("content restarts") << QList<int>{1} << QList<int>{3} << 2 << false;
        QTest::newRow("number goes back") << QList<int>{1, 2, 1} << QList<int>{4, 4, 4} << 3 << false;
        QTest::newRow("absurd total") << QList<int>{1} << QList<int>{2000000000} << 1 << false;
        QTest::newRow("total grows on the way") << QList<int>{1, 2, 3} << QList<int>{2, 50, 50} << 3 << false;
    }

    // Whatever the PBX says about the parts, a download ends: counts at zero
    // or below and numbers at or past the total end it; more parts than were
    // announced, or an absurd announcement, fail it.
    void partCountsFromThePbx()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(QList<int>, totals);
        QFETCH(int, requests);
        QFETCH(bool, delivered);
        startPeer();
        int asked = 0;
        m_peer->answerWith("MailReceiveIncoming", [&](const TestPbxPeer::Frame &) {
            const int i = std::min(asked++, numbers.size() - 1);
            return asked > 50 ? std::string() // a runaway download, stop answering
                              : partAnswer(Voicemail, numbers[i], totals[i], "part", "vm.wav");
        });
        Download download;
        QCOMPARE(start(Voicemail, download), 1);
        QTRY_COMPARE(download.callCount(), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("MailReceiveIncoming").size()), requests);
        QCOMPARE(download.result, 0);
        QCOMPARE(!download.isError, delivered);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(0));
        if (delivered) {
            QFile file(QString::fromStdString(download.documentName));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.size(), qint64(4 * requests));
        } else {
            QVERIFY(!download.errorText.empty());
            QCOMPARE(filesLeft(), QStringList());
        }
        QCOMPARE(asked, requests);
    }

    // A download whose first answer is not its first part has nothing to
    // deliver: it fails instead of handing over an empty name.
    void downloadWithoutFirstPartFails()
    {
        startPeer();
        m_peer->answer("ReceiveGreeting", partAnswer(Greeting, 2, 2, "tail", "g.wav"));
        Download download;
        QCOMPARE(start(Greeting, download), 1);
        QTRY_COMPARE(download.callCount(), 1);
        QVERIFY(download.isError);
        QVERIFY(download.documentName.empty());
        QCOMPARE(filesLeft(), QStringList());
    }

    // An answer for a download that is no longer registered (normally after
    // a cancel) gets the kind's error report with reason 1.
    void answerWithoutRecord_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("voicemail") << Voicemail << "Unable to find corresponding mailInfo for provided ID";
        QTest::newRow("greeting") << Greeting << "Unable to find corresponding greetInfo for provided ID";
        QTest::newRow("chat file") << ChatFile << "Unable to find corresponding FileRcvInfo for provided ID";
    }

    void answerWithoutRecord()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        Connector connector("127.0.0.1:1", false, _CSTACallbacks(), false);
        Download download;
        AsyncPacketInfo info;
        info.callback = download.resultCallback();
        const std::string answer = partAnswer(kind, 1, 1, "x", "n.wav");
        if (kind == Voicemail)
            connector.processAsyncMailReceiveResponse(info, answer, 77, boost::make_shared<MailReceiveIncomingRequest>());
        else if (kind == Greeting)
            connector.processAsyncGreetReceiveResponse(info, answer, 77, boost::make_shared<GreetReceiveRequest>());
        else
            connector.processAsyncMsgFileReceiveResponse(info, answer, 77, boost::make_shared<MsgFileReceiveRequest>());
        QCOMPARE(download.callCount(), 1);
        QCOMPARE(download.result, 0);
        QVERIFY(download.isError);
        QCOMPARE(download.reason, int(ReasonOperNotFound));
        QCOMPARE(QString::fromStdString(download.errorText), text);
        QCOMPARE(download.invokeId, 77);
        QCOMPARE(filesLeft(), QStringList());
    }

    // The error reports are final responses: part 1 of 1, last, no bytes,
    // with the item, the reason, the text and the invoke id.
    void errorReports()
    {
        Connector connector("127.0.0.1:1", false, _CSTACallbacks(), false);
        std::vector<std::unique_ptr<DataReceiveResponseBase>> seen;
        AsyncPacketInfo info;
        info.callback = [&seen](_AsyncResponseParams &params) {
            QCOMPARE(params.result, 0);
            if (auto *file = dynamic_cast<MsgFileReceiveResponse *>(params.response))
                seen.emplace_back(new MsgFileReceiveResponse(*file));
            else if (auto *greeting = dynamic_cast<GreetReceiveResponse *>(params.response))
                seen.emplace_back(new GreetReceiveResponse(*greeting));
        };
        connector.sendFileErrorResponse(12, "file-3", info, "refused", ReasonOperError);
        GreetInfo greeting;
        greeting.type = GreetTypeAutoAttendant;
        greeting.index = 2;
        greeting.ownerId = "sales";
        greeting.ownerType = OwnerGroup;
        connector.sendGreetErrorResponse(13, greeting, info, "gone", ReasonOperNotFound);
        QCOMPARE(int(seen.size()), 2);
        for (const auto &response : seen) {
            QVERIFY(response->isError);
            QVERIFY(response->isValid);
            QCOMPARE(response->chunkNumber, 1);
            QCOMPARE(response->totalChunks, 1);
            QVERIFY(response->lastChunk);
            QVERIFY(response->data.empty());
        }
        auto *file = static_cast<MsgFileReceiveResponse *>(seen[0].get());
        QCOMPARE(file->fileId, std::string("file-3"));
        QCOMPARE(file->errorText, std::string("refused"));
        QCOMPARE(file->errorSource, int(ReasonOperError));
        QCOMPARE(file->invokeId, 12);
        auto *greet = static_cast<GreetReceiveResponse *>(seen[1].get());
        QCOMPARE(greet->type, GreetTypeAutoAttendant);
        QCOMPARE(greet->index, 2);
        QCOMPARE(greet->ownerId, std::string("sales"));
        QCOMPARE(greet->ownerType, OwnerGroup);
        QCOMPARE(greet->errorText, std::string("gone"));
        QCOMPARE(greet->errorSource, int(ReasonOperNotFound));
        QCOMPARE(greet->invokeId, 13);
    }

    void chatFilePartSize_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("partSize");
        QTest::newRow("unknown size") << 0 << 10240;
        QTest::newRow("negative size") << -5 << 10240;
        QTest::newRow("small file") << 112639 << 10240;
        QTest::newRow("ten parts") << 200000 << 20000;
        QTest::newRow("largest parts") << 50000000 << 102400;
    }

    void chatFilePartSize()
    {
        QFETCH(int, fileSize);
        QFETCH(int, partSize);
        startPeer();
        m_peer->withhold("MsgFileReceive");
        AsyncResponseCallback callback = [](_AsyncResponseParams &) {};
        QCOMPARE(connector()->AsyncMsgFileReceive("f-1", fileSize, {}, callback), 1);
        QCOMPARE(connector()->pendingDownloadCount(), std::size_t(1));
        QTRY_COMPARE(int(m_peer->receivedWithRoot("MsgFileReceive").size()), 1);
        const std::string sent = m_peer->receivedWithRoot("MsgFileReceive").front().document;
        QVERIFY2(sent.find("chunkSize=\"" + std::to_string(partSize) + "\"") != std::string::npos, sent.c_str());
    }

    // A follow-up part request goes to the front of the write queue, ahead
    // of what waits there; a first request to the back. Each is filed for
    // its answer.
    void partRequestsInTheWriteQueue()
    {
        Connector connector("127.0.0.1:1", false, _CSTACallbacks(), false);
        connector.WritePacket("<Waiting/>", 100, false, false);
        AsyncPacketInfo info;
        info.callback = [](_AsyncResponseParams &) {};
        QVERIFY(connector.buildMailReceiveAsync(200, "vm-1", MediaVoiceMail, info, true));
        QVERIFY(connector.buildMsgFileReceiveAsync(300, "f-1", 10240, info, false));
        QVERIFY(connector.buildGreetReceiveAsync(400, GreetInfo(), info, true));
        const std::string queue = connector.writeQueueText();
        const auto at = [&queue](int id) { return queue.find("invokeId=" + std::to_string(id) + ","); };
        QVERIFY2(at(400) < at(200) && at(200) < at(100) && at(100) < at(300), queue.c_str());
        QCOMPARE(connector.pendingAsyncCount(), std::size_t(3));
    }

    // Without a result callback the answers would never be handled and the
    // record would stay for ever: the download is refused.
    void emptyCallbackIsRefused()
    {
        Connector connector("127.0.0.1:1", false, _CSTACallbacks(), false);
        AsyncResponseCallback none;
        QCOMPARE(connector.AsyncMailReceiveIncoming("vm", MediaVoiceMail, {}, none), -1);
        QCOMPARE(connector.AsyncReceiveGreeting(GreetTypeGreeting, 1, "u", OwnerUser, {}, none), -1);
        QCOMPARE(connector.AsyncMsgFileReceive("f", 10, {}, none), -1);
        QCOMPARE(connector.pendingDownloadCount(), std::size_t(0));
        QVERIFY(connector.writeQueueText().empty());
    }

private:
    void startPeer()
    {
        TestPbxPeer::Options options;
        options.tls = false;
        m_peer.reset(new TestPbxPeer(options));
        QVERIFY(m_peer->start());
        m_link.create(*m_peer, false);
        connector()->Connect();
        QVERIFY(m_peer->waitForConnection(1, 5000));
    }

    int start(Kind kind, Download &download)
    {
        AsyncResponseCallback callback = download.resultCallback();
        const auto progress = download.progressCallback(kind);
        switch (kind) {
        case Voicemail:
            return connector()->AsyncMailReceiveIncoming("vm-17", MediaVoiceMail, progress, callback);
        case Greeting:
            return connector()->AsyncReceiveGreeting(GreetTypeGreeting, 4, "user-1", OwnerUser, progress, callback);
        case ChatFile:
            break;
        }
        return connector()->AsyncMsgFileReceive("file-9", 30, progress, callback);
    }

    QStringList filesLeft() const { return QDir(m_folder).entryList(QDir::Files | QDir::Hidden); }
    Connector *connector() { return m_link.connector.get(); }

    QTemporaryDir m_tmp;
    QString m_folder;
    std::unique_ptr<TestPbxPeer> m_peer;
    Link m_link;
};

VESTO_TEST_GUILESS_MAIN(TestCstaReceive)
#include "tst_cstareceive.moc"
