#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// The file kinds the system knows by extension. The short names are stored
// in databases and sent by the PBX, so they must not change.
// Scoped, since names such as Unknown and Svg are common enumerators.
enum class FileFormat : int {
    Unknown = 0,
    Doc = 1,
    Docx,
    Pdf,
    Ppt,
    Txt,
    Xls,
    Xlsx,
    Zip,
    Wav,
    Tiff = 10,
    Bmp,
    Gif,
    Jpg,
    Png,
    Pbm,
    Pgm,
    Ppm,
    Svg,
    Dmg = 19,
    Exe,
    Rar,
    Rtf,
    Avi,
    Mkv,
    Ogg,
    Mov,
    Wmv,
    Mp4,
    M4p,
    M4v,
    M2v,
    Mpg,
    Mp2,
    Mpeg = 34,
    Csv = 35,
    Vcf = 36
};

Q_DECLARE_METATYPE(FileFormat)

extern const QByteArray VCF_formatName;
extern const QString TIFF_formatExtension;
extern const QString JPG_formatExtensionV2;
extern const QString VCF_formatExtensionV2;
extern const QRegularExpression TIFF_formatExtensionRegularExpression;
extern const QRegularExpression JPG_formatExtensionRegularExpression;
extern const QRegularExpression VCF_formatExtensionRegularExpression;

// All functions are stateless and may be called from any thread.
QByteArray formatName(FileFormat format);
FileFormat formatFromLowerName(const QByteArray &name);
QString formatDescription(FileFormat format);
QString formatToIconPath(FileFormat format);
QString formatToIconAltPath(FileFormat format, bool alternative);
QString formatExtension(FileFormat format);
QStringList formatExtensions(FileFormat format);
FileFormat formatFromExtension(const QString &extension);
FileFormat formatFromFileName(const QString &fileName);
bool isDocFormat(FileFormat format);
bool isImageFormat(FileFormat format);
bool isVideoFormat(FileFormat format);
QString iconPathFromFileName(const QString &fileName);
