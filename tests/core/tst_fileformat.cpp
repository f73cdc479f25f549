#include "core/fileformat.h"

#include "support/testmain.h"

class tst_FileFormat : public QObject
{
    Q_OBJECT

private slots:
    void fromExtension_data();
    void fromExtension();
    void fromFileName_data();
    void fromFileName();
    void namesRoundTrip();
    void fromLowerNameIsExact();
    void extensions();
    void descriptionsAndIcons();
    void classes();
    void iconPathFromFileName();
};

void tst_FileFormat::fromExtension_data()
{
    QTest::addColumn<QString>("extension");
    QTest::addColumn<FileFormat>("format");
    QTest::newRow("empty") << QString() << FileFormat::Unknown;
    QTest::newRow("TIF") << "TIF" << FileFormat::Tiff;
    QTest::newRow("Tiff") << "Tiff" << FileFormat::Tiff;
    QTest::newRow("JPEG") << "JPEG" << FileFormat::Jpg;
    QTest::newRow("Jpg") << "Jpg" << FileFormat::Jpg;
    QTest::newRow("VCard") << "VCard" << FileFormat::Vcf;
    QTest::newRow("VCF") << "VCF" << FileFormat::Vcf;
    QTest::newRow("two words, second vcard") << "text vcard" << FileFormat::Vcf;
    QTest::newRow("tiffx") << "tiffx" << FileFormat::Unknown;
    QTest::newRow("leading dot kept") << ".pdf" << FileFormat::Unknown;
    QTest::newRow("PDF") << "PDF" << FileFormat::Pdf;
    QTest::newRow("mpeg") << "mpeg" << FileFormat::Mpeg;
    QTest::newRow("not in table") << "xyz" << FileFormat::Unknown;
}

void tst_FileFormat::fromExtension()
{
    QFETCH(QString, extension);
    QFETCH(FileFormat, format);
    QCOMPARE(formatFromExtension(extension), format);
}

void tst_FileFormat::fromFileName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<FileFormat>("format");
    QTest::newRow("empty") << QString() << FileFormat::Unknown;
    QTest::newRow("upper PDF, several dots") << "report.final.PDF" << FileFormat::Pdf;
    QTest::newRow("no dot") << "README" << FileFormat::Unknown;
    QTest::newRow("last suffix unknown") << "data.pdf.bak" << FileFormat::Unknown;
    QTest::newRow("dot only in folder") << "/tmp/some.dir/file" << FileFormat::Unknown;
    QTest::newRow("path") << "/tmp/some.dir/scan.tif" << FileFormat::Tiff;
    QTest::newRow("ends in dot") << "name." << FileFormat::Unknown;
}

void tst_FileFormat::fromFileName()
{
    QFETCH(QString, fileName);
    QFETCH(FileFormat, format);
    QCOMPARE(formatFromFileName(fileName), format);
}

void tst_FileFormat::namesRoundTrip()
{
    // The short names are stored and sent by the PBX: every format reads back
    // from its own name, and the list holds 36 distinct names.
    QSet<QByteArray> names;
    for (int i = 1; i <= 36; ++i) {
        const auto format = FileFormat(i);
        const QByteArray name = formatName(format);
        QVERIFY2(!name.isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(formatFromLowerName(name), format);
        names.insert(name);
    }
    QCOMPARE(names.size(), 36);
    QCOMPARE(formatName(FileFormat::Unknown), QByteArray());
    QVERIFY(formatName(FileFormat::Unknown).isNull());
    QVERIFY(formatName(FileFormat(37)).isNull());
    QVERIFY(formatName(FileFormat(-1)).isNull());
    QCOMPARE(formatName(FileFormat::Tiff), QByteArray("tiff"));
    QCOMPARE(formatName(FileFormat::Rtf), QByteArray("rtf"));
    QCOMPARE(formatName(FileFormat::Vcf), QByteArray("vcf"));
}

void tst_FileFormat::fromLowerNameIsExact()
{
    QCOMPARE(formatFromLowerName(QByteArray()), FileFormat::Unknown);
    QCOMPARE(formatFromLowerName("PDF"), FileFormat::Unknown);
    QCOMPARE(formatFromLowerName("tif"), FileFormat::Unknown);
    QCOMPARE(formatFromLowerName("jpeg"), FileFormat::Unknown);
    QCOMPARE(formatFromLowerName("vcard"), FileFormat::Unknown);
    QCOMPARE(formatFromLowerName("pdf"), FileFormat::Pdf);
}

void tst_FileFormat::extensions()
{
    QCOMPARE(formatExtension(FileFormat::Tiff), QStringLiteral("tif"));
    QCOMPARE(formatExtension(FileFormat::Pdf), QStringLiteral("pdf"));
    QCOMPARE(formatExtension(FileFormat::Unknown), QString());
    QCOMPARE(formatExtensions(FileFormat::Tiff), QStringList({"tif", "tiff"}));
    QCOMPARE(formatExtensions(FileFormat::Jpg), QStringList({"jpg", "jpeg"}));
    QCOMPARE(formatExtensions(FileFormat::Vcf), QStringList({"vcf", "vcard"}));
    QCOMPARE(formatExtensions(FileFormat::Csv), QStringList({"csv"}));
    QCOMPARE(formatExtensions(FileFormat::Unknown), QStringList({QString()}));
    // Every extension a format is known by reads back as that format.
    for (int i = 1; i <= 36; ++i) {
        for (const QString &ext : formatExtensions(FileFormat(i)))
            QCOMPARE(formatFromExtension(ext), FileFormat(i));
    }
}

void tst_FileFormat::descriptionsAndIcons()
{
    QCOMPARE(formatDescription(FileFormat::Pdf), QStringLiteral("Adobe Document"));
    QCOMPARE(formatDescription(FileFormat::Rtf), QStringLiteral("Reach Text"));
    QCOMPARE(formatDescription(FileFormat::Vcf), QStringLiteral("Contact Card"));
    QCOMPARE(formatDescription(FileFormat::Wav), QString());
    QCOMPARE(formatDescription(FileFormat::Unknown), QString());
    QCOMPARE(formatDescription(FileFormat(99)), QString());

    QCOMPARE(formatToIconPath(FileFormat::Wav), QStringLiteral(":/File/unknown.svg"));
    QCOMPARE(formatToIconPath(FileFormat::Png), QStringLiteral(":/File/png.svg"));
    QCOMPARE(formatToIconPath(FileFormat(99)), QStringLiteral(":/File/unknown.svg"));
    QCOMPARE(formatToIconAltPath(FileFormat::Pdf, false), QStringLiteral(":/File/pdf.svg"));
    QCOMPARE(formatToIconAltPath(FileFormat::Pdf, true), QStringLiteral(":/File/pdf_alt.svg"));
    QCOMPARE(formatToIconAltPath(FileFormat::Unknown, true), QStringLiteral(":/File/unknown_alt.svg"));
}

void tst_FileFormat::classes()
{
    QList<int> docs, images, videos;
    for (int i = -1; i <= 38; ++i) {
        if (isDocFormat(FileFormat(i)))
            docs << i;
        if (isImageFormat(FileFormat(i)))
            images << i;
        if (isVideoFormat(FileFormat(i)))
            videos << i;
    }
    QCOMPARE(docs, QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9, 19, 20, 21, 22, 23, 35, 36}));
    QCOMPARE(images, QList<int>({10, 11, 12, 13, 14, 15, 16, 17, 18}));
    QCOMPARE(videos, QList<int>({23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34}));
}

void tst_FileFormat::iconPathFromFileName()
{
    QCOMPARE(::iconPathFromFileName("photo.png"), QStringLiteral(":/File/unknown.svg"));
    QCOMPARE(::iconPathFromFileName("clip.AVI"), QStringLiteral(":/File/avi.svg"));
    QCOMPARE(::iconPathFromFileName("offer.docx"), QStringLiteral(":/File/docx.svg"));
    QCOMPARE(::iconPathFromFileName("song.wav"), QStringLiteral(":/File/unknown.svg"));
    QCOMPARE(::iconPathFromFileName(QString()), QStringLiteral(":/File/unknown.svg"));
}

VESTO_TEST_GUILESS_MAIN(tst_FileFormat)
#include "tst_fileformat.moc"
