#include "core/mimetype.h"

#include <QMimeDatabase>

// The top-level constants are defined before the MimeType constants that
// copy them: both live in this one unit, so their order is the order here.
const QString MimeType::Application = QStringLiteral("application");
const QString MimeType::Audio = QStringLiteral("audio");
const QString MimeType::Example = QStringLiteral("example");
const QString MimeType::Image = QStringLiteral("image");
const QString MimeType::Message = QStringLiteral("message");
const QString MimeType::Model = QStringLiteral("model");
const QString MimeType::Multipart = QStringLiteral("multipart");
const QString MimeType::Text = QStringLiteral("text");
const QString MimeType::Video = QStringLiteral("video");

const MimeType MimeType::JSON(MimeType::Application, QStringLiteral("json"));
const MimeType MimeType::PDF(MimeType::Application, QStringLiteral("pdf"));
const MimeType MimeType::QtImage(MimeType::Application, QStringLiteral("x-qt-image"));
const MimeType MimeType::VestoCall(MimeType::Application, QStringLiteral("x-vesto-call"));
const MimeType MimeType::VestoParty(MimeType::Application, QStringLiteral("x-vesto-party"));
const MimeType MimeType::AnyImage(MimeType::Image, QStringLiteral("*"));
const MimeType MimeType::TIFF(MimeType::Image, QStringLiteral("tiff"));
const MimeType MimeType::BMP(MimeType::Image, QStringLiteral("bmp"));
const MimeType MimeType::GIF(MimeType::Image, QStringLiteral("gif"));
const MimeType MimeType::JPG(MimeType::Image, QStringLiteral("jpeg"));
const MimeType MimeType::PNG(MimeType::Image, QStringLiteral("png"));
const MimeType MimeType::PBM(MimeType::Image, QStringLiteral("x-portable-bitmap"));
const MimeType MimeType::PGM(MimeType::Image, QStringLiteral("x-portable-graymap"));
const MimeType MimeType::PPM(MimeType::Image, QStringLiteral("x-portable-pixmap"));
const MimeType MimeType::SVG(MimeType::Image, QStringLiteral("svg+xml"));
const MimeType MimeType::PlainText(MimeType::Text, QStringLiteral("plain"));
const MimeType MimeType::URL(MimeType::Text, QStringLiteral("uri-list"));

MimeType::MimeType(const QString &type, const QString &subtype)
    : type(type)
    , subtype(subtype)
{
}

QString MimeType::name() const
{
    if (type.isEmpty())
        return subtype;
    return type + QLatin1Char('/') + subtype;
}

MimeType MimeType::fromName(const QString &name)
{
    const int slash = name.indexOf(QLatin1Char('/'));
    if (slash < 0)
        return MimeType(QString(), name);
    return MimeType(name.left(slash), name.mid(slash + 1));
}

MimeType MimeType::fromQMimeType(const QMimeType &mimeType)
{
    if (!mimeType.isValid())
        return MimeType();
    return fromName(mimeType.name());
}

QMimeType MimeType::toQMimeType() const
{
    return QMimeDatabase().mimeTypeForName(name());
}

QString MimeType::extension() const
{
    const QMimeType mimeType = toQMimeType();
    return mimeType.isValid() ? mimeType.preferredSuffix() : QString();
}

QStringList MimeType::extensions() const
{
    const QMimeType mimeType = toQMimeType();
    return mimeType.isValid() ? mimeType.suffixes() : QStringList();
}

bool operator==(const MimeType &a, const MimeType &b)
{
    return a.type == b.type && a.subtype == b.subtype;
}

bool operator!=(const MimeType &a, const MimeType &b)
{
    return !(a == b);
}
