#include "ui/core/images/imagerenderhandler.h"

ImageRenderHandler::ImageRenderHandler()
{
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

void ImageRenderHandler::rewind(int index) const
{
    // A reader is spent after one read: start again from the beginning of a
    // device that can seek, so each frame can be asked for more than once.
    QIODevice *io = reader.device();
    if (io && io->isOpen() && !io->isSequential() && io->pos() != 0) {
        io->seek(0);
        reader.setDevice(io);
    }
    if (index > 0)
        reader.jumpToImage(index);
}

int ImageRenderHandler::count() const
{
    rewind(0);
    return reader.imageCount();
}

QSize ImageRenderHandler::size(int index) const
{
    rewind(index);
    QSize s = reader.size();
    if (reader.transformation() & QImageIOHandler::TransformationRotate90)
        s.transpose();
    return s;
}

SyncOperationResult<QImage, Error> ImageRenderHandler::render(int index, const QSize &size) const
{
    rewind(index);
    const bool scaled = size.width() != 0 || size.height() != 0;
    // A header can announce any size: refuse what would be decoded at a
    // size beyond the limit, before anything is allocated. A decoder that
    // scales while decoding only ever allocates the scaled size.
    const QSize announced = reader.size();
    const auto tooLarge = [](const QSize &s) {
        return s.isValid() && qint64(s.width()) * qint64(s.height()) > ImageRenderer::MaximumDecodedPixels;
    };
    const bool decodesScaled = scaled && reader.supportsOption(QImageIOHandler::ScaledSize);
    if ((scaled && tooLarge(size)) || (!decodesScaled && tooLarge(announced)))
        return Error(QStringLiteral("image too large"), int(QImageReader::InvalidDataError));
    reader.setScaledSize(scaled ? size : QSize());
    QImage image;
    if (!reader.read(&image))
        return Error(reader.errorString(), int(reader.error()));
    return image;
}

void ImageRenderHandler::setDevice(QIODevice *device)
{
    reader.setDevice(device);
}

void ImageRenderHandler::setFormat(const QByteArray &format)
{
    reader.setFormat(format);
    reader.setDecideFormatFromContent(format.isNull());
}
