#include "core/fileformat.h"

#include <QCoreApplication>

const QByteArray VCF_formatName = QByteArrayLiteral("vcf");
const QString TIFF_formatExtension = QStringLiteral("tif");
const QString JPG_formatExtensionV2 = QStringLiteral("jpeg");
const QString VCF_formatExtensionV2 = QStringLiteral("vcard");
const QRegularExpression TIFF_formatExtensionRegularExpression(QStringLiteral("^tiff?$"));
const QRegularExpression JPG_formatExtensionRegularExpression(QStringLiteral("^jpe?g$"));
const QRegularExpression VCF_formatExtensionRegularExpression(QStringLiteral("(\\bvcf\\b|\\bvcard\\b)"));

namespace {

struct FormatEntry
{
    const char *name;
    const char *description;
    const char *icon;
};

const char unknownIcon[] = ":/File/unknown.svg";

// Indexed by FileFormat; entry 0 is FileFormat::Unknown.
const FormatEntry formatTable[] = {
    {"", "", unknownIcon},
    {"doc", QT_TRANSLATE_NOOP("QObject", "MS Word Document"), ":/File/doc.svg"},
    {"docx", QT_TRANSLATE_NOOP("QObject", "MS Word Document"), ":/File/docx.svg"},
    {"pdf", QT_TRANSLATE_NOOP("QObject", "Adobe Document"), ":/File/pdf.svg"},
    {"ppt", QT_TRANSLATE_NOOP("QObject", "MS PowerPoint Presentation"), ":/File/ppt.svg"},
    {"txt", QT_TRANSLATE_NOOP("QObject", "Text Document"), ":/File/txt.svg"},
    {"xls", QT_TRANSLATE_NOOP("QObject", "MS Excel Worksheet"), ":/File/xls.svg"},
    {"xlsx", QT_TRANSLATE_NOOP("QObject", "MS Excel Worksheet"), ":/File/xlsx.svg"},
    {"zip", QT_TRANSLATE_NOOP("QObject", "Archive"), ":/File/zip.svg"},
    {"wav", "", unknownIcon},
    {"tiff", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"bmp", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"gif", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"jpg", QT_TRANSLATE_NOOP("QObject", "Image"), ":/File/jpg.svg"},
    {"png", QT_TRANSLATE_NOOP("QObject", "Image"), ":/File/png.svg"},
    {"pbm", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"pgm", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"ppm", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"svg", QT_TRANSLATE_NOOP("QObject", "Image"), unknownIcon},
    {"dmg", QT_TRANSLATE_NOOP("QObject", "Mac OS X Disk Image"), ":/File/dmg.svg"},
    {"exe", QT_TRANSLATE_NOOP("QObject", "Executable"), ":/File/exe.svg"},
    {"rar", QT_TRANSLATE_NOOP("QObject", "Archive"), ":/File/rar.svg"},
    {"rtf", QT_TRANSLATE_NOOP("QObject", "Reach Text"), ":/File/rtf.svg"},
    {"avi", QT_TRANSLATE_NOOP("QObject", "Video"), ":/File/avi.svg"},
    {"mkv", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"ogg", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"mov", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"wmv", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"mp4", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"m4p", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"m4v", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"m2v", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"mpg", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"mp2", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"mpeg", QT_TRANSLATE_NOOP("QObject", "Video"), unknownIcon},
    {"csv", QT_TRANSLATE_NOOP("QObject", "Text Document"), ":/File/csv.svg"},
    {"vcf", QT_TRANSLATE_NOOP("QObject", "Contact Card"), ":/File/vcf.svg"},
};

constexpr int formatCount = int(sizeof(formatTable) / sizeof(formatTable[0]));
static_assert(formatCount == int(FileFormat::Vcf) + 1, "one table entry per file format");

bool isKnown(FileFormat format)
{
    return int(format) >= 1 && int(format) < formatCount;
}

const FormatEntry &entry(FileFormat format)
{
    return formatTable[int(format)];
}

bool inRange(FileFormat format, FileFormat first, FileFormat last)
{
    return int(format) >= int(first) && int(format) <= int(last);
}

} // namespace

QByteArray formatName(FileFormat format)
{
    if (!isKnown(format))
        return QByteArray();
    return QByteArray(entry(format).name);
}

FileFormat formatFromLowerName(const QByteArray &name)
{
    if (name.isEmpty())
        return FileFormat::Unknown;
    for (int i = 1; i < formatCount; ++i) {
        if (name == formatTable[i].name)
            return FileFormat(i);
    }
    return FileFormat::Unknown;
}

QString formatDescription(FileFormat format)
{
    if (!isKnown(format) || !*entry(format).description)
        return QString();
    return QCoreApplication::translate("QObject", entry(format).description);
}

QString formatToIconPath(FileFormat format)
{
    if (!isKnown(format))
        return QLatin1String(unknownIcon);
    return QLatin1String(entry(format).icon);
}

QString formatToIconAltPath(FileFormat format, bool alternative)
{
    QString path = formatToIconPath(format);
    if (alternative) {
        const int dot = path.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            path.insert(dot, QLatin1String("_alt"));
    }
    return path;
}

QString formatExtension(FileFormat format)
{
    if (format == FileFormat::Tiff)
        return TIFF_formatExtension;
    return QString::fromLatin1(formatName(format));
}

QStringList formatExtensions(FileFormat format)
{
    switch (format) {
    case FileFormat::Tiff:
        return {TIFF_formatExtension, QString::fromLatin1(formatName(FileFormat::Tiff))};
    case FileFormat::Jpg:
        return {QString::fromLatin1(formatName(FileFormat::Jpg)), JPG_formatExtensionV2};
    case FileFormat::Vcf:
        return {QString::fromLatin1(VCF_formatName), VCF_formatExtensionV2};
    default:
        return {formatExtension(format)};
    }
}

FileFormat formatFromExtension(const QString &extension)
{
    if (extension.isEmpty())
        return FileFormat::Unknown;
    const QString lower = extension.toLower();
    if (TIFF_formatExtensionRegularExpression.match(lower).hasMatch())
        return FileFormat::Tiff;
    if (JPG_formatExtensionRegularExpression.match(lower).hasMatch())
        return FileFormat::Jpg;
    if (VCF_formatExtensionRegularExpression.match(lower).hasMatch())
        return FileFormat::Vcf;
    return formatFromLowerName(lower.toLatin1());
}

FileFormat formatFromFileName(const QString &fileName)
{
    if (fileName.isEmpty())
        return FileFormat::Unknown;
    const int slash = qMax(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    const QString last = fileName.mid(slash + 1);
    const int dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return FileFormat::Unknown;
    return formatFromExtension(last.mid(dot + 1));
}

bool isDocFormat(FileFormat format)
{
    return inRange(format, FileFormat::Doc, FileFormat::Wav) || inRange(format, FileFormat::Dmg, FileFormat::Avi)
        || format == FileFormat::Csv || format == FileFormat::Vcf;
}

bool isImageFormat(FileFormat format)
{
    return inRange(format, FileFormat::Tiff, FileFormat::Svg);
}

bool isVideoFormat(FileFormat format)
{
    return inRange(format, FileFormat::Avi, FileFormat::Mpeg);
}

QString iconPathFromFileName(const QString &fileName)
{
    const FileFormat format = formatFromFileName(fileName);
    if (isDocFormat(format))
        return formatToIconPath(format);
    return QLatin1String(unknownIcon);
}
