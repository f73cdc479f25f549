#include "connectorfixture.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include "csta/connector/connector.h"
#include "csta/connector/uploadstate.h"
#include "csta/messages/faxrequests.h"
#include "csta/messages/greetingrequests.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

using VestoTest::TestPbxPeer;

namespace {

enum Kind { Fax, MsgFile, Picture, VmSend, VmForward, Greeting };

struct KindWire
{
    std::string requestRoot;
    int progressType;
};

KindWire wireOf(Kind kind)
{
    switch (kind) {
    case Fax:
        return {"FaxSend", ProgressFaxSend};
    case MsgFile:
        return {"MsgFileSend", ProgressMsgFileSend};
    case Picture:
        return {"UserImageFileUpload", ProgressUserImageUpload};
    case VmSend:
        return {"MailSend", ProgressVmSend};
    case VmForward:
        return {"MailForward", ProgressVmForward};
    case Greeting:
        break;
    }
    return {"SendGreeting", ProgressGreetSend};
}

// The acknowledgement of one chunk; message-file answers name a new file id.
std::string acknowledgement(Kind kind, int chunk)
{
    switch (kind) {
    case Fax:
        return "<FaxSendResponse><faxTmpId>tmp-" + std::to_string(chunk) + "</faxTmpId></FaxSendResponse>";
    case MsgFile:
        return "<MsgFileSendResponse><fileId>file-" + std::to_string(chunk) + "</fileId></MsgFileSendResponse>";
    default:
        break;
    }
    return "<" + wireOf(kind).requestRoot + "Response/>";
}

const char *const ErrorDocument =
    "<CSTAErrorCode><privateErrorCode>Mailbox is full</privateErrorCode></CSTAErrorCode>";

// What one upload's callbacks saw, copied while they ran.
struct Upload
{
    struct Progress
    {
        int type, current, total;
        std::string data;
    };
    std::mutex mutex;
    std::vector<Progress> progress;
    int calls = 0;
    int result = -1;
    bool hadResponse = false;
    bool isError = false;
    int reason = -1;
    int invokeId = -2;
    std::string errorText, payload;
    std::function<void(const ProgressParams &)> onProgress; // runs on the worker thread

    boost::function<void(const ProgressParams &)> progressCallback(Kind kind)
    {
        return [this, kind](const ProgressParams &params) {
            std::string data;
            if (kind == Greeting)
                data = static_cast<const GreetDetails *>(params.data)->name;
            else if (params.data)
                data = *static_cast<const std::string *>(params.data);
            {
                std::lock_guard<std::mutex> lock(mutex);
                progress.push_back({params.type, params.current, params.total, data});
            }
            if (onProgress)
                onProgress(params);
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
            if (auto *fax = dynamic_cast<FaxDataSendResponse *>(params.response))
                payload = fax->faxTmpId;
            else if (auto *file = dynamic_cast<MsgFileSendResponse *>(params.response))
                payload = file->fileId;
            else if (auto *greeting = dynamic_cast<GreetSendResponse *>(params.response))
                payload = greeting->greeting.name;
        };
    }
    int callCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    std::vector<Progress> reports()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return progress;
    }
};

struct Chunk
{
    int number = -1, total = -1;
    QByteArray data;
    std::string fileId;
};

Chunk readChunk(const std::string &document)
{
    const QString text = QString::fromStdString(document);
    Chunk chunk;
    const auto number = QRegularExpression("chunkNumber=\"(-?\\d+)\"").match(text);
    const auto total = QRegularExpression("totalChunks=\"(-?\\d+)\"").match(text);
    const auto data = QRegularExpression("<data>([^<]*)</data>").match(text);
    const auto fileId = QRegularExpression("<fileId>([^<]*)</fileId>").match(text);
    if (number.hasMatch())
        chunk.number = number.captured(1).toInt();
    if (total.hasMatch())
        chunk.total = total.captured(1).toInt();
    if (data.hasMatch())
        chunk.data = QByteArray::fromBase64(data.captured(1).toLatin1());
    if (fileId.hasMatch())
        chunk.fileId = fileId.captured(1).toStdString();
    return chunk;
}

QByteArray patterned(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xff);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(std::string)

// Uploads in chunks against the local test PBX: every kind, chunk sizes and
// counts, progress, cancels, a PBX that stops answering or refuses a chunk,
// and files that must not be read.
class TestCstaUploads : public QObject, public CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY(openPeerLink(5));
    }
    void cleanup() { closePeerLink(); }

    void chunkSizes_data()
    {
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("chunkSize");
        QTest::addColumn<int>("totalChunks");
        QTest::newRow("empty") << 0 << 10240 << 0;
        QTest::newRow("one byte") << 1 << 10240 << 1;
        QTest::newRow("one default chunk") << 10240 << 10240 << 1;
        QTest::newRow("ten default chunks") << 102400 << 10240 << 10;
        QTest::newRow("quotient still ten") << 112639 << 10240 << 11;
        QTest::newRow("quotient eleven") << 112640 << 11264 << 10;
        QTest::newRow("tenth") << 200000 << 20000 << 10;
        QTest::newRow("largest chunk") << 1024000 << 102400 << 10;
        QTest::newRow("beyond the largest") << 5242880 << 102400 << 52;
    }
    void chunkSizes()
    {
        QFETCH(int, fileSize);
        QFETCH(int, chunkSize);
        QFETCH(int, totalChunks);
        const std::string path = writeFile("sized.bin", patterned(fileSize));
        std::vector<char> data;
        int chosen = 0, total = 0;
        const bool last = Connector::readFileData(path, 0, &data, &total, &chosen);
        QCOMPARE(chosen, chunkSize);
        QCOMPARE(total, totalChunks);
        QCOMPARE(int(data.size()), std::min(fileSize, chunkSize));
        QCOMPARE(last, fileSize <= chunkSize);
        // The last chunk holds the rest and says so.
        if (totalChunks > 1) {
            const bool end = Connector::readFileData(path, (totalChunks - 1) * chunkSize, &data, &total, &chosen);
            QVERIFY(end);
            QCOMPARE(int(data.size()), fileSize - (totalChunks - 1) * chunkSize);
        }
    }

    void uploadInChunks_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("fileSize");
        QTest::addColumn<int>("chunks");
        for (Kind kind : {Fax, MsgFile, Picture, VmSend, VmForward, Greeting}) {
            const QByteArray name = QByteArray::fromStdString(wireOf(kind).requestRoot);
            QTest::newRow(name + ", three chunks") << kind << 25000 << 3;
            QTest::newRow(name + ", one chunk") << kind << 10240 << 1;
        }
        QTest::newRow("FaxSend, eleven small chunks") << Fax << 112639 << 11;
        QTest::newRow("FaxSend, ten larger chunks") << Fax << 112640 << 10;
        QTest::newRow("MsgFileSend, empty file") << MsgFile << 0 << 0;
    }
    // The PBX receives the file's bytes in order, every chunk under the
    // transfer id; progress follows each acknowledged chunk; the result
    // comes once, with the last answer.
    void uploadInChunks()
    {
        QFETCH(Kind, kind);
        QFETCH(int, fileSize);
        QFETCH(int, chunks);
        const KindWire wire = wireOf(kind);
        std::atomic<int> answered {0};
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            return acknowledgement(kind, ++answered);
        });
        const QByteArray content = patterned(fileSize);
        Upload upload;
        int transferId = -7;
        QCOMPARE(start(kind, writeFile("upload.bin", content), upload, &transferId), 1);
        QTRY_COMPARE(upload.callCount(), 1);
        QCOMPARE(upload.result, 0);
        QVERIFY(upload.hadResponse);
        QVERIFY2(!upload.isError, upload.errorText.c_str());

        const auto frames = m_peer->receivedWithRoot(wire.requestRoot);
        QCOMPARE(int(frames.size()), std::max(chunks, 1));
        QByteArray sent;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Chunk chunk = readChunk(frames[i].document);
            QCOMPARE(frames[i].invokeId, frames[0].invokeId);
            QCOMPARE(chunk.number, chunks == 0 && (kind == VmSend || kind == Greeting) ? 0 : int(i) + 1);
            QCOMPARE(chunk.total, chunks);
            if (i + 1 < frames.size())
                QCOMPARE(chunk.data.size(), frames.size() == 10 ? 11264 : 10240);
            sent += chunk.data;
            if (kind == MsgFile) // from the second chunk on, the id the PBX gave last
                QCOMPARE(chunk.fileId, i == 0 ? std::string("caller-file") : "file-" + std::to_string(i));
        }
        QCOMPARE(sent, content);

        const auto reports = upload.reports();
        QCOMPARE(int(reports.size()), std::max(chunks, 1));
        for (std::size_t i = 0; i < reports.size(); ++i) {
            QCOMPARE(reports[i].type, wire.progressType);
            QCOMPARE(reports[i].current, chunks == 0 ? 0 : int(i) + 1);
            QCOMPARE(reports[i].total, chunks);
            if (kind == Fax || kind == VmSend || kind == VmForward)
                QCOMPARE(reports[i].data, std::to_string(transferId));
            if (kind == MsgFile)
                QCOMPARE(reports[i].data, "file-" + std::to_string(i + 1));
            if (kind == Greeting)
                QCOMPARE(reports[i].data, std::string("Morning"));
        }
        if (kind == Fax)
            QCOMPARE(upload.payload, "tmp-" + std::to_string(frames.size()));
        if (kind == MsgFile)
            QCOMPARE(upload.payload, "file-" + std::to_string(frames.size()));
        if (kind == Greeting)
            QCOMPARE(upload.payload, std::string("Morning"));
        if (kind != Greeting)
            QCOMPARE(upload.invokeId, frames[0].invokeId);
        if (kind == Fax || kind == VmSend || kind == VmForward)
            QCOMPARE(transferId, frames[0].invokeId);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
    }

    void cancelInTheMiddle_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<std::string>("errorText");
        QTest::newRow("fax") << Fax << std::string("Unable to find corresponding faxInfo for provided ID");
        QTest::newRow("message file") << MsgFile
                                      << std::string("Unable to find corresponding msgFileInfo for provided ID");
        QTest::newRow("picture") << Picture << std::string("Upload user image was cancelled");
        QTest::newRow("voicemail") << VmSend
                                   << std::string("Unable to find corresponding voicemail info for provided ID");
        QTest::newRow("forward") << VmForward
                                 << std::string("Unable to find corresponding voicemail info for provided ID");
        QTest::newRow("greeting") << Greeting
                                  << std::string("Unable to find corresponding greetInfo for provided ID");
    }
    // Cancelled after the first chunk was acknowledged: the answer to the
    // chunk in flight ends the upload with the not-registered response;
    // nothing more is sent and no further progress is reported.
    void cancelInTheMiddle()
    {
        QFETCH(Kind, kind);
        QFETCH(std::string, errorText);
        const KindWire wire = wireOf(kind);
        std::atomic<int> answered {0};
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            return acknowledgement(kind, ++answered);
        });
        m_peer->answer("CancelMsgFileSend", "<CancelMsgFileSendResponse/>");
        Upload upload;
        int transferId = -1;
        upload.onProgress = [&](const ProgressParams &params) {
            if (params.current == 1)
                cancel(kind, transferId, "file-1");
        };
        QCOMPARE(start(kind, writeFile("five.bin", patterned(5 * 10240)), upload, &transferId), 1);
        QTRY_COMPARE(upload.callCount(), 1);
        QCOMPARE(upload.result, 0);
        QVERIFY(upload.isError);
        QCOMPARE(upload.reason, 1);
        QCOMPARE(upload.errorText, errorText);
        QCOMPARE(int(m_peer->receivedWithRoot(wire.requestRoot).size()), 2);
        QCOMPARE(int(upload.reports().size()), 1);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
        if (kind == VmSend || kind == VmForward || kind == Greeting)
            QTRY_COMPARE(int(m_peer->receivedWithRoot("CancelSend").size()), 1);
        if (kind == MsgFile)
            QCOMPARE(readChunk(m_peer->receivedWithRoot("CancelMsgFileSend")[0].document).fileId,
                     std::string("file-1"));
    }

    // A refused message-file cancel leaves the upload running.
    void refusedCancelKeepsTheUpload()
    {
        m_peer->answerWith("MsgFileSend", [](const TestPbxPeer::Frame &frame) {
            return acknowledgement(MsgFile, readChunk(frame.document).number);
        });
        m_peer->answer("CancelMsgFileSend", ErrorDocument);
        Upload upload;
        std::atomic<int> cancelResult {-5};
        upload.onProgress = [&](const ProgressParams &params) {
            if (params.current == 1) {
                CSTAGeneralResponse response;
                cancelResult = connector()->MsgFileCancelSend("file-1", &response);
                QVERIFY(response.isError);
            }
        };
        QCOMPARE(start(MsgFile, writeFile("three.bin", patterned(25000)), upload, nullptr), 1);
        QTRY_COMPARE(upload.callCount(), 1);
        QCOMPARE(cancelResult.load(), 1);
        QVERIFY(!upload.isError);
        QCOMPARE(int(upload.reports().size()), 3);
    }

    // Cancels that find nothing change nothing.
    void cancelWithoutUpload()
    {
        QCOMPARE(connector()->FaxCancelUpload(42, nullptr), 0);
        QCOMPARE(connector()->UserImageFileCancelUpload(), 0);
        QVERIFY(m_log->contains("No user image upload to cancel"));
        QCOMPARE(connector()->VmCancelSend(42), 1);
        QCOMPARE(connector()->GreetingCancelSend(GreetTypeAutoAttendant, 0, "u", OwnerUser), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("CancelSend").size()), 2);
    }

    void errorChunk_data()
    {
        QTest::addColumn<Kind>("kind");
        for (Kind kind : {Fax, MsgFile, Picture, VmSend, VmForward, Greeting})
            QTest::newRow(wireOf(kind).requestRoot.c_str()) << kind;
    }
    // The PBX refuses the second chunk: the caller gets the PBX's error, a
    // final progress of 0 of 0, and nothing more is sent.
    void errorChunk()
    {
        QFETCH(Kind, kind);
        const KindWire wire = wireOf(kind);
        std::atomic<int> answered {0};
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            return ++answered == 2 ? std::string(ErrorDocument) : acknowledgement(kind, answered);
        });
        Upload upload;
        QCOMPARE(start(kind, writeFile("four.bin", patterned(4 * 10240)), upload, nullptr), 1);
        QTRY_COMPARE(upload.callCount(), 1);
        QCOMPARE(upload.result, 0);
        QVERIFY(upload.isError);
        QCOMPARE(upload.errorText, std::string("Mailbox is full"));
        const auto reports = upload.reports();
        QCOMPARE(int(reports.size()), 2);
        QCOMPARE(reports[1].current, 0);
        QCOMPARE(reports[1].total, 0);
        QCOMPARE(int(m_peer->receivedWithRoot(wire.requestRoot).size()), 2);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
    }

    // An answer that is neither an acknowledgement nor an error document.
    void unreadableAnswer()
    {
        m_peer->answer("FaxSend", "<CSTAErrorCode/>");
        Upload upload;
        QCOMPARE(start(Fax, writeFile("fax.tif", patterned(20000)), upload, nullptr), 1);
        QTRY_COMPARE(upload.callCount(), 1);
        QCOMPARE(upload.result, int(CSTA_INVALID_PACKET));
        QVERIFY(!upload.hadResponse);
        QCOMPARE(int(upload.reports().size()), 1);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
    }

    // A PBX that stops answering: the upload waits (there is no timer) and
    // ends with the Connector, without any callback.
    void peerStopsAnswering()
    {
        std::atomic<int> answered {0};
        m_peer->answerWith("FaxSend", [&](const TestPbxPeer::Frame &) {
            return ++answered == 1 ? acknowledgement(Fax, 1) : std::string();
        });
        Upload upload;
        QCOMPARE(start(Fax, writeFile("fax.tif", patterned(30000)), upload, nullptr), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("FaxSend").size()), 2);
        QTRY_COMPARE(int(upload.reports().size()), 1);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(1));
        m_link.connector.reset();
        QCOMPARE(upload.callCount(), 0);
    }

    // A file that can no longer be read in the middle of an upload ends it
    // with an error instead of sending what is left as an empty last chunk.
    void fileGoneMidway_data()
    {
        QTest::addColumn<Kind>("kind");
        for (Kind kind : {Fax, MsgFile, Picture, VmSend, Greeting})
            QTest::newRow(wireOf(kind).requestRoot.c_str()) << kind;
    }
    void fileGoneMidway()
    {
        QFETCH(Kind, kind);
        const KindWire wire = wireOf(kind);
        std::atomic<int> answered {0};
        m_peer->answerWith(wire.requestRoot, [&](const TestPbxPeer::Frame &) {
            return acknowledgement(kind, ++answered);
        });
        const std::string path = writeFile("going.bin", patterned(3 * 10240));
        Upload upload;
        upload.onProgress = [&](const ProgressParams &params) {
            if (params.current == 1)
                ::unlink(path.c_str());
        };
        QCOMPARE(start(kind, path, upload, nullptr), 1);
        QTRY_COMPARE(upload.callCount(), 1);
        QVERIFY(upload.isError);
        QCOMPARE(upload.errorText, std::string("The file to upload cannot be read"));
        QCOMPARE(upload.reports().back().total, 0);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
    }

    // A second picture upload takes the slot: the first one's answer ends it
    // as no longer registered, and the second completes.
    void pictureReplaced()
    {
        std::vector<int> ids;
        std::mutex idsMutex;
        m_peer->answerWith("UserImageFileUpload", [&](const TestPbxPeer::Frame &frame) {
            std::lock_guard<std::mutex> lock(idsMutex);
            ids.push_back(frame.invokeId);
            return std::string(); // answered below, in order
        });
        Upload first, second;
        QCOMPARE(start(Picture, writeFile("a.png", patterned(100)), first, nullptr), 1);
        QCOMPARE(start(Picture, writeFile("b.png", patterned(100)), second, nullptr), 1);
        QTRY_COMPARE(int(m_peer->receivedWithRoot("UserImageFileUpload").size()), 2);
        const auto frames = m_peer->receivedWithRoot("UserImageFileUpload");
        m_peer->sendFrame(frames[0].invokeId, "<UserImageFileUploadResponse/>");
        m_peer->sendFrame(frames[1].invokeId, "<UserImageFileUploadResponse/>");
        QTRY_COMPARE(second.callCount(), 1);
        QTRY_COMPARE(first.callCount(), 1);
        QVERIFY(first.isError);
        QCOMPARE(first.reason, 1);
        QVERIFY(!second.isError);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
    }

    // Queued kinds: the second upload sends nothing before the first ended;
    // a forward travels as "MailForward" with the forwarded message's id.
    void voicemailQueue()
    {
        std::vector<std::string> order;
        std::mutex orderMutex;
        for (const char *root : {"MailSend", "MailForward"}) {
            const std::string name = root;
            m_peer->answerWith(name, [&, name](const TestPbxPeer::Frame &frame) {
                std::lock_guard<std::mutex> lock(orderMutex);
                order.push_back(name + std::to_string(readChunk(frame.document).number));
                return "<" + name + "Response/>";
            });
        }
        Upload first, second;
        int firstId = -1, secondId = -1;
        QCOMPARE(start(VmSend, writeFile("a.wav", patterned(15000)), first, &firstId), 1);
        QCOMPARE(start(VmForward, writeFile("b.wav", patterned(15000)), second, &secondId), 1);
        QVERIFY(firstId != secondId);
        QTRY_COMPARE(second.callCount(), 1);
        QCOMPARE(first.callCount(), 1);
        {
            std::lock_guard<std::mutex> lock(orderMutex);
            QCOMPARE(order, (std::vector<std::string> {"MailSend1", "MailSend2", "MailForward1", "MailForward2"}));
        }
        const std::string forward = m_peer->receivedWithRoot("MailForward")[0].document;
        QVERIFY(forward.find("<mailId>vm-77</mailId>") != std::string::npos);
        QCOMPARE(m_peer->receivedWithRoot("MailForward")[0].invokeId, secondId);
        const std::string send = m_peer->receivedWithRoot("MailSend")[0].document;
        QVERIFY(send.find("<mailId>" + std::to_string(firstId) + "</mailId>") != std::string::npos);
        QCOMPARE(second.reports().back().type, int(ProgressVmForward));
    }

    // The queue goes on after a cancelled or failed upload: the one waiting
    // behind it starts.
    void queueGoesOnAfterCancelOrFailure_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("cancelled") << true;
        QTest::newRow("refused") << false;
    }
    void queueGoesOnAfterCancelOrFailure()
    {
        QFETCH(bool, cancelled);
        std::atomic<int> answered {0};
        m_peer->answerWith("MailSend", [&](const TestPbxPeer::Frame &) {
            return ++answered == 2 && !cancelled ? std::string(ErrorDocument) : std::string("<MailSendResponse/>");
        });
        Upload first, second;
        int firstId = -1, secondId = -1;
        first.onProgress = [&](const ProgressParams &params) {
            if (cancelled && params.current == 1)
                connector()->VmCancelSend(firstId);
        };
        QCOMPARE(start(VmSend, writeFile("a.wav", patterned(25000)), first, &firstId), 1);
        QCOMPARE(start(VmSend, writeFile("b.wav", patterned(100)), second, &secondId), 1);
        QTRY_COMPARE(second.callCount(), 1);
        QCOMPARE(first.callCount(), 1);
        QVERIFY(first.isError);
        QVERIFY(!second.isError);
        QCOMPARE(second.invokeId, secondId);
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
    }

    // A greeting cancel marks the first greeting that matches; type 3 needs
    // the index and a matching or unnamed owner.
    void greetingCancelMatches()
    {
        m_peer->withhold("SendGreeting"); // the queue stays as it is
        Upload a, b, c;
        QCOMPARE(startGreeting("first", GreetTypeGreeting, 1, "user-1", a), 1);
        QCOMPARE(startGreeting("second", GreetTypeGreeting, 2, "user-2", b), 1);
        QCOMPARE(startGreeting("third", GreetTypeGreeting, 2, "user-1", c), 1);
        // The first greeting's chunk is withheld; the others wait behind it.
        QTRY_COMPARE(int(m_peer->receivedWithRoot("SendGreeting").size()), 1);
        QCOMPARE(connector()->GreetingCancelSend(GreetTypeGreeting, 2, "user-1", OwnerUser), 1);
        m_peer->clearScript();
        m_peer->answerWith("SendGreeting", [](const TestPbxPeer::Frame &) { return "<SendGreetingResponse/>"; });
        const auto frames = m_peer->receivedWithRoot("SendGreeting");
        m_peer->sendFrame(frames[0].invokeId, "<SendGreetingResponse/>");
        QTRY_COMPARE(c.callCount(), 1);
        QVERIFY(!a.isError);
        QVERIFY(!b.isError);
        QVERIFY(c.isError);
        QCOMPARE(c.payload, std::string("third"));
    }

    // Only regular files the user names are read: a folder, a missing file
    // or a pipe is refused and nothing is sent.
    void filesThatAreNotRead_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("folder") << "folder";
        QTest::newRow("missing") << "missing";
        QTest::newRow("pipe") << "pipe";
    }
    void filesThatAreNotRead()
    {
        QFETCH(QString, what);
        std::string path = (m_tmp.path() + "/" + what).toStdString();
        if (what == "folder")
            QVERIFY(QDir().mkpath(QString::fromStdString(path)));
        if (what == "pipe")
            QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        for (Kind kind : {Fax, MsgFile, Picture, VmSend, VmForward, Greeting}) {
            Upload upload;
            int transferId = 5;
            QCOMPARE(start(kind, path, upload, &transferId), -1);
            if (kind == Fax || kind == VmSend || kind == VmForward)
                QCOMPARE(transferId, -1);
        }
        QCOMPARE(connector()->pendingUploadCount(), std::size_t(0));
        QCOMPARE(connector()->pendingAsyncCount(), std::size_t(0));
        QCOMPARE(m_peer->receivedCount(), std::size_t(0));
    }

private:
    std::string writeFile(const QString &name, const QByteArray &content)
    {
        QFile file(m_tmp.path() + "/" + name);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
            return std::string();
        return file.fileName().toStdString();
    }

    int start(Kind kind, const std::string &path, Upload &upload, int *transferId)
    {
        AsyncResponseCallback callback = upload.resultCallback();
        const auto progress = upload.progressCallback(kind);
        const std::vector<MailFaxRecipient> recipients {{"1001", "", OwnerUser}};
        int ignored = 0;
        int *id = transferId ? transferId : &ignored;
        switch (kind) {
        case Fax:
            return connector()->AsyncFaxSend(path, "fax.tif", "1000", {"5551234"}, 0, id, progress, callback);
        case MsgFile:
            return connector()->AsyncMsgFileSend("caller-file", path, "report.pdf", {"1001"}, progress, callback);
        case Picture:
            return connector()->AsyncUserImageFileUpload(path, progress, callback);
        case VmSend:
            return connector()->AsyncVmSend(path, "", recipients, "note", false, true, 7, id, progress, callback);
        case VmForward:
            return connector()->AsyncVmForward(path, "vm-77", MediaVoiceMail, recipients, "", true, false, 7, id,
                                               progress, callback);
        case Greeting:
            break;
        }
        return connector()->AsyncSendGreeting(path, "Morning", GreetTypeGreeting, 2, "user-1", OwnerUser, progress,
                                              callback);
    }

    int startGreeting(const std::string &name, int type, int index, const std::string &owner, Upload &upload)
    {
        AsyncResponseCallback callback = upload.resultCallback();
        return connector()->AsyncSendGreeting(writeFile(QString::fromStdString(name), patterned(100)), name, type,
                                              index, owner, OwnerUser, upload.progressCallback(Greeting), callback);
    }

    void cancel(Kind kind, int transferId, const std::string &fileId)
    {
        CSTAGeneralResponse response;
        switch (kind) {
        case Fax:
            connector()->FaxCancelUpload(transferId, nullptr);
            break;
        case MsgFile:
            connector()->MsgFileCancelSend(fileId, &response);
            break;
        case Picture:
            connector()->UserImageFileCancelUpload();
            break;
        case VmSend:
            connector()->VmCancelSend(transferId);
            break;
        case VmForward:
            connector()->VmCancelForward(transferId);
            break;
        case Greeting:
            connector()->GreetingCancelSend(GreetTypeGreeting, 2, "user-1", OwnerUser);
            break;
        }
    }

    QTemporaryDir m_tmp;
};

VESTO_TEST_GUILESS_MAIN(TestCstaUploads)
#include "tst_cstauploads.moc"
