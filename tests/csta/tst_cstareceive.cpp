#include "support/testmain.h"

#include "csta/connector/callbacktable.h"
#include "csta/connector/connector.h"
#include "csta/connector/receivestate.h"
#include "csta/messages/datarequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

// Multi-part downloads: the temporary file that receives the parts and the
// step that handles one part.
class TestCstaReceive : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_tmp.isValid());
        qputenv("TMPDIR", QFile::encodeName(m_tmp.path()));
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
        QCOMPARE(info.absolutePath(), QDir(m_tmp.path()).absolutePath()); // never leaves the folder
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

private:
    QTemporaryDir m_tmp;
};

VESTO_TEST_GUILESS_MAIN(TestCstaReceive)
#include "tst_cstareceive.moc"
