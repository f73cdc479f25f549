#include "core/mimetools.h"
#include "core/mimetype.h"

#include "support/testmain.h"

#include <QBuffer>
#include <QMimeDatabase>
#include <QTemporaryDir>

namespace QTest {
template<>
char *toString(const MimeType &value)
{
    return QTest::toString(QStringLiteral("MimeType(%1 | %2)").arg(value.type, value.subtype));
}
} // namespace QTest

class tst_MimeType : public QObject
{
    Q_OBJECT

private slots:
    void fromName_data();
    void fromName();
    void constants();
    void equalityIsCaseSensitive();
    void platformType();
    void guardsForEmptyInput();
    void lookups();
    void extensionFallsBackToContent();
    void filterStrings();
};

static const QByteArray pngHeader = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452");
static const QByteArray pdfHeader = QByteArrayLiteral("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");

void tst_MimeType::fromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("subtype");
    QTest::addColumn<QString>("roundTrip");
    QTest::newRow("plain") << "text/plain" << "text" << "plain" << "text/plain";
    QTest::newRow("two slashes") << "application/vnd.a/b" << "application" << "vnd.a/b"
                                 << "application/vnd.a/b";
    QTest::newRow("no slash") << "plain" << QString() << "plain" << "plain";
    QTest::newRow("empty") << QString() << QString() << QString() << QString();
}

void tst_MimeType::fromName()
{
    QFETCH(QString, name);
    QFETCH(QString, type);
    QFETCH(QString, subtype);
    QFETCH(QString, roundTrip);
    const MimeType value = MimeType::fromName(name);
    QCOMPARE(value.type, type);
    QCOMPARE(value.subtype, subtype);
    QCOMPARE(value.name(), roundTrip);
}

void tst_MimeType::constants()
{
    QVERIFY(MimeType::fromName("text/plain") == MimeType::PlainText);
    QCOMPARE(MimeType::VestoCall.name(), QStringLiteral("application/x-vesto-call"));
    QCOMPARE(MimeType::VestoParty.name(), QStringLiteral("application/x-vesto-party"));
    QCOMPARE(MimeType::AnyImage.name(), QStringLiteral("image/*"));
    QCOMPARE(MimeType::SVG.name(), QStringLiteral("image/svg+xml"));
    QCOMPARE(MimeType::JPG.name(), QStringLiteral("image/jpeg"));
    QCOMPARE(MimeType::URL.name(), QStringLiteral("text/uri-list"));
    QCOMPARE(MimeType::JSON.type, MimeType::Application);
    QCOMPARE(MimeType::PPM.name(), QStringLiteral("image/x-portable-pixmap"));
}

void tst_MimeType::equalityIsCaseSensitive()
{
    QVERIFY(MimeType::fromName("Image/PNG") != MimeType::PNG);
    QVERIFY(MimeType::fromName("image/png") == MimeType::PNG);
    QVERIFY(MimeType() == MimeType::fromName(QString()));
}

void tst_MimeType::platformType()
{
    QVERIFY(MimeType::PDF.toQMimeType().isValid());
    QCOMPARE(MimeType::PDF.extension(), QStringLiteral("pdf"));
    QVERIFY(MimeType::JPG.extensions().contains("jpg"));
    const MimeType unknown = MimeType::fromName("application/x-no-such-type-here");
    QVERIFY(!unknown.toQMimeType().isValid());
    QCOMPARE(unknown.extension(), QString());
    QCOMPARE(unknown.extensions(), QStringList());
    QCOMPARE(MimeType::fromQMimeType(QMimeType()), MimeType());
    QCOMPARE(MimeType::fromQMimeType(QMimeDatabase().mimeTypeForName("image/png")), MimeType::PNG);
}

void tst_MimeType::guardsForEmptyInput()
{
    using namespace MimeTools;
    QVERIFY(!MimeTools::Qt::mimeTypeForFile(QString()).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForExistingFile(QString()).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForExistingFile("/no/such/file.pdf").isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForDevice(nullptr).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForBytes(QByteArray()).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForFileName(QString()).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForFileNameAndDevice(QString(), nullptr).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForFileNameAndBytes(QString(), QByteArray()).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForFileExtension(QString()).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForFileExtensionAndDevice("qwv", nullptr).isValid());
    QVERIFY(!MimeTools::Qt::mimeTypeForFileExtensionAndBytes("qwv", QByteArray()).isValid());
    QCOMPARE(mimeTypeForFileExtension(QString()), MimeType());
    QCOMPARE(mimeTypeForBytes(QByteArray()), MimeType());
}

void tst_MimeType::lookups()
{
    using namespace MimeTools;
    QCOMPARE(mimeTypeForFileExtension("pdf"), MimeType::PDF);
    QCOMPARE(mimeTypeForFileName("holiday.PNG"), MimeType::PNG);
    QCOMPARE(mimeTypeForBytes(pngHeader), MimeType::PNG);
    QCOMPARE(mimeTypeForFileNameAndBytes(QString(), pdfHeader), MimeType::PDF);
    QCOMPARE(mimeTypeForFileNameAndBytes("scan.tiff", QByteArray()), MimeType::TIFF);
    QBuffer buffer;
    buffer.setData(pngHeader);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(mimeTypeForDevice(&buffer), MimeType::PNG);
    QCOMPARE(mimeTypeForFileNameAndDevice("picture", &buffer), MimeType::PNG);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("noext");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(pdfHeader);
    file.close();
    QCOMPARE(mimeTypeForExistingFile(path), MimeType::PDF);
    QCOMPARE(mimeTypeForFile(path), MimeType::PDF);
    QCOMPARE(mimeTypeForFile(QFileInfo(path)), MimeType::PDF);
}

void tst_MimeType::extensionFallsBackToContent()
{
    using namespace MimeTools;
    QCOMPARE(mimeTypeForFileExtensionAndBytes("qwv", pngHeader), MimeType::PNG);
    // A known extension wins over the content.
    QCOMPARE(mimeTypeForFileExtensionAndBytes("pdf", pngHeader), MimeType::PDF);
    QBuffer buffer;
    buffer.setData(pdfHeader);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QCOMPARE(mimeTypeForFileExtensionAndDevice("qwv", &buffer), MimeType::PDF);
}

void tst_MimeType::filterStrings()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray binary = QByteArray::fromHex("00fe01fd02fc03fb");
    auto make = [&](const QString &name, const QByteArray &content) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        file.write(content);
        return file.fileName();
    };
    const QString unknownWithSuffix = make("blob.qwv", binary);
    const QString unknownNoSuffix = make("blob", binary);
    const QString pdf = make("doc.pdf", pdfHeader);

    QCOMPARE(MimeTools::Qt::filterString(unknownWithSuffix), QStringLiteral("unknown (*.qwv)"));
    QCOMPARE(MimeTools::Qt::filterString(unknownNoSuffix), QString());
    QCOMPARE(MimeTools::Qt::filterString(QString()), QString());
    QCOMPARE(MimeTools::Qt::filterString(pdf), QMimeDatabase().mimeTypeForName("application/pdf").filterString());
    QVERIFY(MimeTools::Qt::filterString(pdf).contains("*.pdf"));
    QCOMPARE(MimeTools::Qt::filterString(QMimeType(), "abc"), QStringLiteral("unknown (*.abc)"));
    QCOMPARE(MimeTools::Qt::filterString(QMimeType(), QString()), QString());
}

VESTO_TEST_GUILESS_MAIN(tst_MimeType)
#include "tst_mimetype.moc"
