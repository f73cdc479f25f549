#pragma once

#include <QMetaType>
#include <QMimeType>
#include <QString>
#include <QStringList>

// A MIME type split into its top-level type and subtype. Every drag-and-drop,
// clipboard, file-dialog and upload path uses the constants below instead of
// literal strings.
class MimeType
{
public:
    MimeType() = default;
    MimeType(const QString &type, const QString &subtype);

    QString type;
    QString subtype;

    QString name() const;
    static MimeType fromName(const QString &name);
    static MimeType fromQMimeType(const QMimeType &mimeType);
    QMimeType toQMimeType() const;
    QString extension() const;
    QStringList extensions() const;

    // Top-level types.
    static const QString Application;
    static const QString Audio;
    static const QString Example;
    static const QString Image;
    static const QString Message;
    static const QString Model;
    static const QString Multipart;
    static const QString Text;
    static const QString Video;

    static const MimeType JSON;
    static const MimeType PDF;
    static const MimeType QtImage;
    static const MimeType VestoCall;  // drag data of a call
    static const MimeType VestoParty; // drag data of a party
    static const MimeType AnyImage;
    static const MimeType TIFF;
    static const MimeType BMP;
    static const MimeType GIF;
    static const MimeType JPG;
    static const MimeType PNG;
    static const MimeType PBM;
    static const MimeType PGM;
    static const MimeType PPM;
    static const MimeType SVG;
    static const MimeType PlainText;
    static const MimeType URL;
};

bool operator==(const MimeType &a, const MimeType &b);
bool operator!=(const MimeType &a, const MimeType &b);

Q_DECLARE_METATYPE(MimeType)
