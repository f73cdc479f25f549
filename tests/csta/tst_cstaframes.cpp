#include "support/testmain.h"

#include "csta/connector/packet.h"

// The frame layout of the PBX link: header writing and reading.
class TestCstaFrames : public QObject
{
    Q_OBJECT

private slots:
    void createPacket_data()
    {
        QTest::addColumn<int>("documentSize");
        QTest::addColumn<int>("invokeId");
        QTest::addColumn<QByteArray>("header");
        QTest::newRow("keepalive") << 12 << 37 << QByteArray("\x00\x00\x00\x14" "0037", 8);
        QTest::newRow("empty document") << 0 << 5 << QByteArray("\x00\x00\x00\x08" "0005", 8);
        QTest::newRow("64 KiB frame") << 65528 << 9998 << QByteArray("\x00\x01\x00\x00" "9998", 8);
        QTest::newRow("event id") << 3 << 9999 << QByteArray("\x00\x00\x00\x0b" "9999", 8);
    }

    void createPacket()
    {
        QFETCH(int, documentSize);
        QFETCH(int, invokeId);
        QFETCH(QByteArray, header);
        const std::string document = documentSize == 12 ? std::string("<keepalive/>") : std::string(documentSize, 'x');
        const std::string frame = ::createPacket(document, invokeId);
        QCOMPARE(QByteArray::fromStdString(frame.substr(0, 8)), header);
        QCOMPARE(frame.substr(8), document);
        QCOMPARE(CstaFrame::frameLength(frame), documentSize + 8);
        QCOMPARE(CstaFrame::invokeId(frame), invokeId);
        QCOMPARE(CstaFrame::document(frame), document);
    }

    void oversizedDocumentIsRefused()
    {
        const std::string largest(CstaFrame::MaxDocumentSize, 'a');
        QCOMPARE(::createPacket(largest, 1).size(), CstaFrame::MaxFrameSize);
        QVERIFY(::createPacket(largest + "a", 1).empty());
    }

    void readingHeaders()
    {
        // Byte 0 is ignored; the id reads like atoi; the document ends at a zero byte.
        const std::string frame("\x7f\x00\x00\x0f" "0042<a/>\0zz", 15);
        QCOMPARE(CstaFrame::frameLength(frame), 15);
        QCOMPARE(CstaFrame::invokeId(frame), 42);
        QCOMPARE(CstaFrame::document(frame), std::string("<a/>"));
        QCOMPARE(CstaFrame::frameLength("\0\0", 2), -1);
        QCOMPARE(CstaFrame::invokeId(std::string("\0\0\0\x08" "12", 6)), -1);
    }
};

VESTO_TEST_GUILESS_MAIN(TestCstaFrames)
#include "tst_cstaframes.moc"
