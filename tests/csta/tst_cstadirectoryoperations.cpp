// Address book paging, requests answered by events and the chunked file
// send, end to end against the local test PBX.

#include "connectorfixture.h"

#include "csta/api/cstaapi.h"
#include "csta/connector/packet.h"
#include "csta/messages/addressbook.h"
#include "csta/messages/cstageneralresponse.h"

#include "support/testmain.h"
#include "support/testpbxpeer.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fstream>

using CstaTest::Link;
using CstaTest::RecordingLogger;
using CstaTest::ScopedLogger;
using VestoTest::TestPbxPeer;

namespace {

const std::string kUtf8Decl = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

std::string page(int size, int index, int chunk, const std::vector<std::string> &jids)
{
    std::string xml = "<ablist size=\"" + std::to_string(size) + "\" index=\"" + std::to_string(index) +
                      "\" chunkSize=\"" + std::to_string(chunk) + "\">";
    for (const std::string &jid : jids)
        xml += "<abentry jid=\"" + jid + "\"><firstName>" + jid + "</firstName></abentry>";
    return xml + "</ablist>";
}

struct DirectoryRecord
{
    std::mutex mutex;
    int calls = 0;
    std::vector<std::string> jids;

    AddressBookCallback callback()
    {
        return [this](const std::vector<AbEntry> &entries) {
            std::lock_guard<std::mutex> lock(mutex);
            ++calls;
            jids.clear();
            for (const AbEntry &entry : entries)
                jids.push_back(entry.jid);
        };
    }
    int callCount()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
};

} // namespace

class TestCstaDirectoryOperations : public QObject, protected CstaTest::PeerLinkFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addressBookPages();
    void secondDownloadStartsAfresh();
    void addressBookAfterLogout();
    void stalledPagingEnds_data();
    void stalledPagingEnds();
    void requestsAnsweredByEvents_data();
    void requestsAnsweredByEvents();
    void fileSendChunks_data();
    void fileSendChunks();
    void fileSendStopsAtAnError();
    void fileSendMissingFile_data();
    void fileSendMissingFile();

private:
    void routeAddressBook();
    std::string pageRequest(int index, int count, const char *sort = "last") const
    {
        return kUtf8Decl + "<iq type=\"get\" id=\"addressbook\" index=\"" + std::to_string(index) + "\" chunkSize=\"" +
               std::to_string(count) + "\" sortmode=\"" + sort + "\"></iq>";
    }

};

void TestCstaDirectoryOperations::init()
{
    QVERIFY(openPeerLink(2));
    routeAddressBook();
}

void TestCstaDirectoryOperations::cleanup()
{
    closePeerLink();
}

// The event dispatch's route of address-book pages (worker thread).
void TestCstaDirectoryOperations::routeAddressBook()
{
    Connector *c = connector();
    c->RegisterEventProcessor("ablist", [c](std::string frame) {
        GetAddressBookRequest::parseEvent(c, CstaFrame::document(frame));
    });
}

void TestCstaDirectoryOperations::addressBookPages()
{
    DirectoryRecord record;
    QCOMPARE(CSTA_GetAddressBook(connector(), AddrBookSortLast, 2, record.callback()), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->received()[0].document, pageRequest(0, 2));

    m_peer->pushEvent(page(3, 0, 2, {"a", "b"}));
    QVERIFY(m_peer->waitForReceived(2, 5000));
    QCOMPARE(m_peer->received()[1].document, pageRequest(2, 2));
    QCOMPARE(record.callCount(), 0);
    QTRY_COMPARE(connector()->AbGetUsers().size(), std::size_t(2));

    m_peer->pushEvent(page(3, 2, 1, {"c"}));
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.jids, (std::vector<std::string> {"a", "b", "c"}));
    QVERIFY(connector()->AbGetUsers().empty()); // handed over whole
}

void TestCstaDirectoryOperations::secondDownloadStartsAfresh()
{
    DirectoryRecord first;
    QCOMPARE(CSTA_GetAddressBook(connector(), AddrBookSortFirst, 2, first.callback()), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(m_peer->received()[0].document, pageRequest(0, 2, "first"));
    m_peer->pushEvent(page(4, 0, 2, {"a", "b"}));
    QTRY_COMPARE(connector()->AbGetUsers().size(), std::size_t(2));

    DirectoryRecord second;
    QCOMPARE(CSTA_GetAddressBook(connector(), AddrBookSortFirst, 5, second.callback()), 0);
    QVERIFY(connector()->AbGetUsers().empty()); // its first page cleared them
    m_peer->pushEvent(page(1, 0, 1, {"z"}));
    QTRY_COMPARE(second.callCount(), 1);
    QCOMPARE(second.jids, std::vector<std::string> {"z"});
    QCOMPARE(first.callCount(), 0);
}

void TestCstaDirectoryOperations::addressBookAfterLogout()
{
    DirectoryRecord record;
    QCOMPARE(CSTA_GetAddressBook(connector(), AddrBookSortLast, 2, record.callback()), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    connector()->AbClearCallback(); // the consumer went away
    m_peer->pushEvent(page(1, 0, 1, {"a"}));
    QTRY_VERIFY(m_log->contains("Skip AbReady after logout"));
    QCOMPARE(record.callCount(), 0);
    QCOMPARE(connector()->AbGetUsers().size(), std::size_t(1)); // kept
}

void TestCstaDirectoryOperations::stalledPagingEnds_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("the same page again") << 0;
    QTest::newRow("a page leading back to the first") << -2;
}

void TestCstaDirectoryOperations::stalledPagingEnds()
{
    QFETCH(int, index);
    DirectoryRecord record;
    QCOMPARE(CSTA_GetAddressBook(connector(), AddrBookSortLast, 2, record.callback()), 0);
    QVERIFY(m_peer->waitForReceived(1, 5000));
    m_peer->pushEvent(page(10, 0, 2, {"a", "b"}));
    QVERIFY(m_peer->waitForReceived(2, 5000));
    // A page that does not move on would be asked for again and again.
    m_peer->pushEvent(page(10, index, 2, {"a", "b"}));
    QTRY_COMPARE(record.callCount(), 1);
    QCOMPARE(record.jids.size(), std::size_t(4));
    QVERIFY(!m_peer->waitForReceived(3, 300));
}

void TestCstaDirectoryOperations::requestsAnsweredByEvents_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("document");
    const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    QTest::newRow("call log") << 0
                              << QString::fromStdString(decl + "<iq type=\"get\" id=\"calllog\" timestamp=\"5\"></iq>");
    QTest::newRow("history") << 1
                             << QString::fromStdString(decl + "<getImHistory timestamp=\"5\"><recipId>u</recipId>"
                                                              "<recipType>User</recipType></getImHistory>");
    QTest::newRow("remove buddy") << 2
                                  << QString::fromStdString(kUtf8Decl +
                                                            "<iq type=\"remove\" id=\"buddy\" jid=\"j\"></iq>");
    QTest::newRow("buddies") << 3 << QString::fromStdString(kUtf8Decl + "<iq type=\"get\" id=\"roster2\"></iq>");
}

void TestCstaDirectoryOperations::requestsAnsweredByEvents()
{
    QFETCH(int, which);
    QFETCH(QString, document);
    CSTAGeneralResponse response;
    response.errorText = "untouched";
    int result = -1;
    switch (which) {
    case 0: result = CSTA_GetCallLog(connector(), 5, &response); break;
    case 1: result = CSTA_GetImHistory(connector(), 5, L"u", ImRecipUser, &response); break;
    case 2: result = CSTA_SetBuddy(connector(), "j", false); break;
    case 3: result = CSTA_RequestBuddies(connector()); break;
    }
    QCOMPARE(result, 0); // at once
    QCOMPARE(response.errorText, std::string("untouched"));
    QVERIFY(m_peer->waitForReceived(1, 5000));
    QCOMPARE(QString::fromStdString(m_peer->received()[0].document), document);
}

void TestCstaDirectoryOperations::fileSendChunks_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QVector<int>>("chunks");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("three chunks") << 70000 << QVector<int> {32768, 32768, 4464} << "data.bin";
    QTest::newRow("whole chunks end with an empty one") << 65536 << QVector<int> {32768, 32768, 0} << "data.bin";
    QTest::newRow("empty file") << 0 << QVector<int> {0} << "data.bin";
    QTest::newRow("a path beyond ASCII") << 100 << QVector<int> {100} << QString::fromUtf8("d\xc3\xa9j\xc3\xa0 \xe6\x96\x87.bin");
}

void TestCstaDirectoryOperations::fileSendChunks()
{
    QFETCH(int, size);
    QFETCH(QVector<int>, chunks);
    QFETCH(QString, fileName);

    QTemporaryDir folder;
    const QString filePath = folder.filePath(fileName);
    {
        std::ofstream out(filePath.toUtf8().toStdString(), std::ios::binary);
        for (int i = 0; i < size; ++i)
            out.put(char(i % 251));
    }
    m_peer->answer("FileSend", "<FileSendResponse/>");
    CSTAGeneralResponse response;
    QCOMPARE(CSTA_FileSend(connector(), filePath.toStdWString(), L"report.bin", &response), 0);
    QVERIFY(response.isValid);
    QVERIFY(!response.isError);

    const auto sent = m_peer->receivedWithRoot("FileSend");
    QCOMPARE(sent.size(), std::size_t(chunks.size()));
    QByteArray whole;
    for (int i = 0; i < chunks.size(); ++i) {
        const QByteArray doc = QByteArray::fromStdString(sent[i].document);
        QVERIFY(doc.contains("chunkNumber=\"" + QByteArray::number(i + 1) + "\""));
        QCOMPARE(doc.contains("last=\"Y\""), i == chunks.size() - 1);
        const int start = doc.indexOf("<data>") + 6;
        const QByteArray data = QByteArray::fromBase64(doc.mid(start, doc.indexOf("</data>") - start));
        QCOMPARE(data.size(), chunks[i]);
        whole += data;
    }
    QCOMPARE(whole.size(), size);
    for (int i = 0; i < size; i += 997)
        QCOMPARE(whole[i], char(i % 251));
}

void TestCstaDirectoryOperations::fileSendStopsAtAnError()
{
    QTemporaryDir folder;
    const std::string path = folder.filePath("data.bin").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(70000, 'x');
    }
    m_peer->answer("FileSend", "<CSTAErrorCode><privateErrorCode>Disk full</privateErrorCode></CSTAErrorCode>");
    CSTAGeneralResponse response;
    QCOMPARE(CSTA_FileSend(connector(), std::wstring(path.begin(), path.end()), L"r", &response), 0);
    QVERIFY(response.isError);
    QCOMPARE(response.errorText, std::string("Disk full"));
    QCOMPARE(m_peer->receivedWithRoot("FileSend").size(), std::size_t(1));
}

void TestCstaDirectoryOperations::fileSendMissingFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("a folder") << "folder";
    // Opens, but its first read fails (EIO).
    QTest::newRow("a file whose read fails") << "failing read";
}

void TestCstaDirectoryOperations::fileSendMissingFile()
{
    QFETCH(QString, kind);
    QTemporaryDir temporary;
    const std::wstring path = kind == "folder"         ? temporary.path().toStdWString()
                              : kind == "failing read" ? std::wstring(L"/proc/self/mem")
                                                       : std::wstring(L"/nonexistent/folder/file");
    CSTAGeneralResponse response;
    QCOMPARE(connector()->FileSend(path, L"f", &response), 0);
    QVERIFY(response.isError); // not reported as a success
    QCOMPARE(response.errorText, std::string("File cannot be read"));
    QCOMPARE(CSTA_FileSend(connector(), path, L"f", &response), 1);
    QVERIFY(!m_peer->waitForReceived(1, 200));
}

VESTO_TEST_GUILESS_MAIN(TestCstaDirectoryOperations)
#include "tst_cstadirectoryoperations.moc"
