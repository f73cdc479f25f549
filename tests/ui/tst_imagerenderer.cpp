#include "support/testmain.h"

#include "ui/core/images/imagerenderer.h"
#include "ui/core/images/imagesize.h"
#include "ui/core/images/imagetools.h"
#include "ui/core/images/pdfrenderhandler.h"
#include "ui/core/images/pixmaptools.h"

#include "core/mimetype.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmapCache>
#include <QTemporaryDir>

namespace {

QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red); // left half red
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "png");
    return bytes;
}

QByteArray pdfBytes(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, 2000, 2000), Qt::black);
    }
    painter.end();
    return bytes;
}

quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char c : data) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header announces a huge picture; its data would never fill it.
QByteArray hugePngHeader()
{
    QByteArray ihdr("IHDR");
    QDataStream stream(&ihdr, QIODevice::Append);
    stream << quint32(60000) << quint32(60000) << quint8(8) << quint8(6) << quint8(0) << quint8(0) << quint8(0);
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QDataStream out(&png, QIODevice::Append);
    const auto chunk = [&out](const QByteArray &typeAndData) {
        out << quint32(typeAndData.size() - 4);
        out.writeRawData(typeAndData.constData(), typeAndData.size());
        out << crc32(typeAndData);
    };
    chunk(ihdr);
    chunk(QByteArray("IDAT") + QByteArray(16, '\0'));
    chunk(QByteArray("IEND"));
    return png;
}

// A PDF whose standard security handler needs a password: the stored user
// key cannot match the empty password.
QByteArray encryptedPdfBytes()
{
    QByteArray pdf("%PDF-1.4\n");
    QList<int> offsets;
    const auto object = [&](const QByteArray &body) {
        offsets << pdf.size();
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>");
    object("<< /Filter /Standard /V 1 /R 2 /P -4 /O <" + QByteArray(64, 'a') + "> /U <" + QByteArray(64, 'b')
           + "> >>");
    const int xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (int offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1)
           + " /Root 1 0 R /Encrypt 4 0 R /ID [<0123456789abcdef0123456789abcdef> <0123456789abcdef0123456789abcdef>] >>\n";
    pdf += "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

ImageTransformation withFlags(quint32 flags)
{
    ImageTransformation t;
    t.flags = flags;
    return t;
}

} // namespace

class TestImageRenderer : public QObject
{
    Q_OBJECT

private slots:
    void pictureAtApplicationRatio()
    {
        ImageRenderer renderer(SharedIODevice(pngBytes(QSize(200, 100))));
        QCOMPARE(renderer.count(), 1);
        const double ratio = qApp->devicePixelRatio();
        const auto result = renderer.render(0);
        QVERIFY(result.hasValue());
        QCOMPARE(result.value().size(), QSize(200, 100));
        QCOMPARE(result.value().devicePixelRatio(), ratio);
        QCOMPARE(renderer.size(0), QSize(qRound(200 / ratio), qRound(100 / ratio)));
    }

    void transformations_data()
    {
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("redPixel");
        QTest::addColumn<QPoint>("whitePixel");
        QTest::newRow("none") << 0u << QSize(200, 100) << QPoint(10, 50) << QPoint(190, 50);
        QTest::newRow("rotated clockwise") << 1u << QSize(100, 200) << QPoint(50, 10) << QPoint(50, 190);
        QTest::newRow("mirrored") << 2u << QSize(200, 100) << QPoint(190, 50) << QPoint(10, 50);
        QTest::newRow("mirrored then rotated") << 3u << QSize(100, 200) << QPoint(50, 190) << QPoint(50, 10);
        QTest::newRow("vertical mirror") << 4u << QSize(200, 100) << QPoint(10, 50) << QPoint(190, 50);
    }

    void transformations()
    {
        QFETCH(quint32, flags);
        QFETCH(QSize, size);
        QFETCH(QPoint, redPixel);
        QFETCH(QPoint, whitePixel);
        ImageRenderer renderer(SharedIODevice(pngBytes(QSize(200, 100))));
        const auto result = renderer.render(0, withFlags(flags));
        QVERIFY(result.hasValue());
        const QImage image = result.value();
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixelColor(redPixel), QColor(Qt::red));
        QCOMPARE(image.pixelColor(whitePixel), QColor(Qt::white));
        QCOMPARE(renderer.size(0, withFlags(flags)).transposed() == renderer.size(0), bool(flags & 1));
    }

    void sizeFunctionDecodesAtTheWantedSize()
    {
        ImageTransformation t;
        t.sizeTransform = RenderSizeTransform(
            [](const RenderSize &r) { return RenderSize(r.size * 2, r.ratio); }, QStringLiteral("double"));
        ImageRenderer renderer(SharedIODevice(pngBytes(QSize(200, 100))));
        const auto result = renderer.render(0, t);
        QVERIFY(result.hasValue());
        QCOMPARE(result.value().size(), QSize(400, 200));
    }

    void svgAtSize()
    {
        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                               "<rect width='16' height='16' fill='#0000ff'/></svg>";
        ImageTransformation t;
        t.sizeTransform = RenderSizeTransform(RenderSizeScaling(RenderSize(QSize(64, 64), 1.0)), QString());
        const auto result = ImageRenderer::singleRender(SharedIODevice(svg), ImageDecideFormat("svg"), 0, t);
        QVERIFY2(result.hasValue(), qPrintable(result.errorOr(Error()).text()));
        QCOMPARE(result.value().size(), QSize(64, 64));
        QCOMPARE(result.value().pixelColor(32, 32), QColor(Qt::blue));
    }

    void pdfPageAtSize()
    {
        ImageRenderer renderer(SharedIODevice(pdfBytes(2)));
        renderer.setDecideFormat(ImageDecideFormat("pdf"));
        QCOMPARE(renderer.count(), 2);
        const auto natural = renderer.render(1, ImageTransformation());
        QVERIFY2(natural.hasValue(), qPrintable(natural.errorOr(Error()).text()));
        QCOMPARE(natural.value().size(), QSize(595, 842));

        ImageTransformation t;
        t.sizeTransform = RenderSizeTransform(
            RenderSizeScaling(RenderSize(QSize(100, 100), 1.0), AspectRatioMode::KeepAspectRatio), QString());
        const auto small = renderer.render(0, t);
        QVERIFY(small.hasValue());
        QCOMPARE(small.value().size(), QSize(70, 100));
        QVERIFY(qGray(small.value().pixel(35, 50)) < 64); // the page was painted black
    }

    void errors_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("code");
        QTest::newRow("format outside the table") << pngBytes(QSize(4, 4)) << QByteArray("jpeg")
                                                  << "can't create image handler" << -1;
        QTest::newRow("corrupt picture") << QByteArray("\x89PNG\r\n\x1a\ngarbage", 16) << QByteArray() << QString() << -99;
        QTest::newRow("corrupt pdf") << QByteArray("%PDF-1.4 nothing else") << QByteArray("pdf")
                                     << "invalid file format" << 4;
        QTest::newRow("encrypted pdf") << encryptedPdfBytes() << QByteArray("pdf") << "incorrect password" << 5;
        QTest::newRow("announced size too large") << hugePngHeader() << QByteArray("png") << "image too large"
                                                  << int(QImageReader::InvalidDataError);
    }

    void errors()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(QString, text);
        QFETCH(int, code);
        const auto result = ImageRenderer::singleRender(SharedIODevice(bytes), ImageDecideFormat(format), 0,
                                                        ImageTransformation());
        QVERIFY(result.hasError());
        if (code != -99) {
            QCOMPARE(result.error().text(), text);
            QCOMPARE(result.error().code(), code);
        }
    }

    void noDevice()
    {
        ImageRenderer renderer;
        QCOMPARE(renderer.count(), 0);
        QCOMPARE(renderer.size(0), QSize(-1, -1));
        QCOMPARE(renderer.render(0).error(), Error(QStringLiteral("can't create image handler"), -1));
    }

    void pdfHandlerDeviceStates()
    {
        PdfRenderHandler handler;
        QCOMPARE(handler.render(0, QSize()).error(), Error(QStringLiteral("pdf document is not ready yet"), -1));
        QByteArray bytes = pdfBytes(1);
        QBuffer writeOnly(&bytes);
        writeOnly.open(QIODevice::WriteOnly);
        handler.setDevice(&writeOnly);
        QCOMPARE(handler.render(0, QSize()).error(), Error(QStringLiteral("pdf document is not ready yet"), -1));
    }

    void handlerLifetime()
    {
        ImageRenderer renderer(SharedIODevice(pngBytes(QSize(4, 4))));
        QCOMPARE(renderer.count(), 1);
        QVERIFY(renderer.hasHandler());
        renderer.setDecideFormat(ImageDecideFormat());
        QVERIFY(renderer.hasHandler());
        renderer.setDecideFormat(ImageDecideFormat("png"));
        QVERIFY(!renderer.hasHandler());
        renderer.count();
        renderer.setDevice(renderer.device());
        QVERIFY(!renderer.hasHandler());
    }

    void targets()
    {
        QCOMPARE(RenderTargetConversion::fromFormat("PDF"), RenderTarget::Pdf);
        QCOMPARE(RenderTargetConversion::fromFormat("svg"), RenderTarget::Image);
        QCOMPARE(RenderTargetConversion::fromFormat("jpeg"), RenderTarget::None);
        QCOMPARE(RenderTargetConversion::fromMimeType(MimeType::PDF), RenderTarget::Pdf);
        QCOMPARE(RenderTargetConversion::fromMimeType(MimeType(MimeType::Image, QString())), RenderTarget::None);
    }

    void scaledSizes_data()
    {
        QTest::addColumn<RenderSize>("from");
        QTest::addColumn<RenderSize>("to");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("policy");
        QTest::addColumn<RenderSize>("expected");
        const RenderSize source(QSize(200, 100), 2);
        const RenderSize target(QSize(50, 50), 2);
        QTest::newRow("keep") << source << target << 1 << 2 << RenderSize(QSize(50, 25), 2);
        QTest::newRow("expanding") << source << target << 4 << 2 << RenderSize(QSize(100, 50), 2);
        QTest::newRow("by height") << source << target << 3 << 2 << RenderSize(QSize(100, 50), 2);
        QTest::newRow("by width") << source << target << 2 << 2 << RenderSize(QSize(50, 25), 2);
        QTest::newRow("shrink only, larger target") << source << RenderSize(QSize(400, 400), 2) << 1 << 1 << source;
        QTest::newRow("never") << source << target << 1 << 0 << source;
        QTest::newRow("other ratio") << RenderSize(QSize(200, 100), 1) << target << 1 << 2
                                     << RenderSize(QSize(50, 24), 2);
        QTest::newRow("ignore, never") << source << target << 0 << 0 << target;
        QTest::newRow("zero width source") << RenderSize(QSize(0, 100), 2) << target << 1 << 2 << target;
    }

    void scaledSizes()
    {
        QFETCH(RenderSize, from);
        QFETCH(RenderSize, to);
        QFETCH(int, mode);
        QFETCH(int, policy);
        QFETCH(RenderSize, expected);
        const RenderSize result = RenderSizeScaling::scaledSize(from, to, AspectRatioMode(mode), UsagePolicy(policy));
        QCOMPARE(result.size, expected.size);
        QCOMPARE(result.ratio, expected.ratio);
    }

    void pixmapLoadingFollowsTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("picture.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray bytes = pngBytes(QSize(40, 20));
        file.write(bytes);
        file.close();
        const QDateTime modified = QFileInfo(path).lastModified();
        const RenderSizeScaling scaling(RenderSize(QSize(20, 20), 1), AspectRatioMode::KeepAspectRatio);

        QPixmap pixmap;
        QVERIFY(PixmapTools::loadPixmap(&pixmap, path, scaling));
        QCOMPARE(pixmap.size(), QSize(20, 10));
        QPixmap permanent;
        QVERIFY(PixmapTools::loadPermanentPixmap(&permanent, path, scaling));

        // Same size and time, other content: still the cached pixmap.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(bytes.size(), 'x'));
        file.setFileTime(modified, QFileDevice::FileModificationTime);
        file.close();
        QPixmap again;
        QVERIFY(PixmapTools::loadPixmap(&again, path, scaling));
        QCOMPARE(again.cacheKey(), pixmap.cacheKey());

        // A new modification time gives a new key: the broken file is read.
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.setFileTime(modified.addSecs(10), QFileDevice::FileModificationTime);
        file.close();
        QPixmap untouched = pixmap;
        QVERIFY(!PixmapTools::loadPixmap(&untouched, path, scaling));
        QCOMPARE(untouched.cacheKey(), pixmap.cacheKey());
        // The permanent key does not notice.
        QVERIFY(PixmapTools::loadPermanentPixmap(&again, path, scaling));
        QCOMPARE(again.cacheKey(), permanent.cacheKey());

        QVERIFY(!PixmapTools::loadPixmap(&untouched, dir.filePath("missing.png"), scaling));
        QVERIFY(!PixmapTools::loadPixmap(&untouched, QString(), scaling));
    }

    void imageSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("expected");
        QTest::newRow("36") << QSize(36, 36) << 0;
        QTest::newRow("37") << QSize(37, 10) << 1;
        QTest::newRow("61") << QSize(60, 61) << 2;
        QTest::newRow("150") << QSize(150, 150) << 3;
        QTest::newRow("151") << QSize(151, 1) << 4;
        QTest::newRow("500") << QSize(500, 500) << 5;
        QTest::newRow("501") << QSize(501, 0) << 6;
        QTest::newRow("negative") << QSize(-1, 10) << 6;
    }

    void imageSizes()
    {
        QFETCH(QSize, size);
        QFETCH(int, expected);
        QCOMPARE(int(ImageSizeHelper::fromQSize(size)), expected);
    }

    void imageSizeTexts()
    {
        QCOMPARE(toString(ImageSize::XLarge), QStringLiteral("xlarge"));
        QCOMPARE(toString(ImageSize(7)), QString());
        QCOMPARE(int(ImageSizeHelper::optimalForKiv(QSize(100, 100))), int(ImageSize::Small));
        QCOMPARE(int(ImageSizeHelper::optimalForKiv(QSize(101, 50))), int(ImageSize::Original));
        QCOMPARE(int(ImageSizeHelper::optimalForKiv(ImageSize::Medium)), int(ImageSize::Original));
    }

    void imageTools()
    {
        QImage image(20, 10, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QCOMPARE(ImageTools::rotatedImage(image, 0), image);
        QCOMPARE(ImageTools::rotatedImage(image, 90).size(), QSize(10, 20));

        // A transparent white pixel inside opaque white is foreground: alpha counts.
        QImage picture(5, 5, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        picture.setPixel(2, 2, qRgba(255, 255, 255, 0));
        const QImage mask = ImageTools::createHeuristicMask(picture, true);
        QCOMPARE(mask.pixelIndex(2, 2), 1);
        QCOMPARE(mask.pixelIndex(0, 0), 0);
        QCOMPARE(mask.pixelIndex(1, 2), 0);
        const QImage wide = ImageTools::createHeuristicMask(picture, false);
        QCOMPARE(wide.pixelIndex(1, 2), 1);
        QCOMPARE(wide.pixelIndex(0, 0), 0);

        QImage plain(6, 6, QImage::Format_ARGB32);
        plain.fill(Qt::green);
        const QImage empty = ImageTools::createHeuristicMask(plain, false);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(empty.pixelIndex(x, y), 0);
        QVERIFY(ImageTools::createHeuristicMask(QImage(), true).isNull());
    }
};

VESTO_TEST_MAIN(TestImageRenderer)
#include "tst_imagerenderer.moc"
