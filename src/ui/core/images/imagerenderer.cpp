#include "ui/core/images/imagerenderer.h"

#include "ui/core/images/imagerenderhandler.h"
#include "ui/core/images/pdfrenderhandler.h"
#include "ui/core/paint/devicepixelratio.h"

#include "core/fileformat.h"
#include "core/mimetools.h"
#include "core/mimetype.h"
#include "core/sizescale.h"

#include <QFileDevice>
#include <QTransform>

#include <cmath>

namespace RenderTargetConversion {

RenderTarget fromFormat(const QByteArray &format)
{
    const QByteArray lower = format.toLower();
    if (lower == "pdf")
        return RenderTarget::Pdf;
    static const char *const images[] = {"tiff", "bmp", "gif", "jpg", "png", "pbm", "pgm", "ppm", "svg"};
    for (const char *name : images) {
        if (lower == name)
            return RenderTarget::Image;
    }
    return RenderTarget::None;
}

RenderTarget fromMimeType(const MimeType &mimeType)
{
    if (mimeType.subtype.isEmpty())
        return RenderTarget::None;
    if (mimeType.type == MimeType::Image)
        return RenderTarget::Image;
    if (mimeType == MimeType::PDF)
        return RenderTarget::Pdf;
    return RenderTarget::None;
}

RenderTarget fromQMimeType(const QMimeType &mimeType)
{
    if (!mimeType.isValid())
        return RenderTarget::None;
    return fromMimeType(MimeType::fromQMimeType(mimeType));
}

RenderTarget fromExistingFile(const QString &path)
{
    return fromQMimeType(MimeTools::Qt::mimeTypeForExistingFile(path));
}

} // namespace RenderTargetConversion

RenderHandler *RenderHandler::createHandler(RenderTarget target)
{
    switch (target) {
    case RenderTarget::Image:
        return new ImageRenderHandler();
    case RenderTarget::Pdf:
        return new PdfRenderHandler();
    default:
        return nullptr;
    }
}

class ImageRendererPrivate
{
public:
    RenderTarget target() const
    {
        if (!decideFormat.format.isEmpty())
            return RenderTargetConversion::fromFormat(decideFormat.format);
        QIODevice *io = device.device();
        if (decideFormat.mode == ImageDecideFormat::ByFileName) {
            if (auto *file = qobject_cast<QFileDevice *>(io))
                return RenderTargetConversion::fromQMimeType(MimeTools::Qt::mimeTypeForFileName(file->fileName()));
        } else if (decideFormat.mode == ImageDecideFormat::ByContent && io) {
            return RenderTargetConversion::fromQMimeType(MimeTools::Qt::mimeTypeForDevice(io));
        }
        return RenderTargetConversion::fromMimeType(MimeType::AnyImage);
    }

    RenderHandler *createHandler() const
    {
        if (handler)
            return handler.get();
        if (!device.device())
            return nullptr;
        handler.reset(RenderHandler::createHandler(target()));
        if (handler) {
            handler->setDevice(device.device());
            handler->setFormat(decideFormat.format);
        }
        return handler.get();
    }

    ImageDecideFormat decideFormat;
    SharedIODevice device;
    ImageTransformation transformation;
    mutable std::unique_ptr<RenderHandler> handler;
};

ImageRenderer::ImageRenderer()
    : d(std::make_unique<ImageRendererPrivate>())
{
}

ImageRenderer::ImageRenderer(const SharedIODevice &device)
    : ImageRenderer()
{
    d->device = device;
}

ImageRenderer::~ImageRenderer() = default;

SharedIODevice ImageRenderer::device() const
{
    return d->device;
}

void ImageRenderer::setDevice(const SharedIODevice &device)
{
    d->handler.reset();
    d->device = device;
}

ImageDecideFormat ImageRenderer::decideFormat() const
{
    return d->decideFormat;
}

void ImageRenderer::setDecideFormat(const ImageDecideFormat &format)
{
    if (format == d->decideFormat)
        return;
    d->decideFormat = format;
    d->handler.reset();
}

ImageTransformation ImageRenderer::transformation() const
{
    return d->transformation;
}

void ImageRenderer::setTransformation(const ImageTransformation &transformation)
{
    d->transformation = transformation;
}

bool ImageRenderer::hasHandler() const
{
    return bool(d->handler);
}

int ImageRenderer::count() const
{
    RenderHandler *handler = d->createHandler();
    return handler ? handler->count() : 0;
}

QSize ImageRenderer::size(int index) const
{
    return size(index, d->transformation);
}

QSize ImageRenderer::size(int index, const ImageTransformation &t) const
{
    RenderHandler *handler = d->createHandler();
    if (!handler)
        return QSize(-1, -1);
    QSize s = handler->size(index);
    if (t.flags & ImageTransformation::Rotate90)
        s.transpose();
    if (s.width() < 1 || s.height() < 1)
        return s;
    RenderSize r(s, DevicePixelRatio::getValue(static_cast<const QWindow *>(nullptr)));
    if (t.sizeTransform)
        r = t.sizeTransform(r);
    return QSize(int(std::lround(r.size.width() / r.ratio)), int(std::lround(r.size.height() / r.ratio)));
}

SyncOperationResult<QImage, Error> ImageRenderer::render(int index) const
{
    return render(index, d->transformation);
}

SyncOperationResult<QImage, Error> ImageRenderer::render(int index, const ImageTransformation &t) const
{
    RenderHandler *handler = d->createHandler();
    if (!handler)
        return Error(QStringLiteral("can't create image handler"), -1);
    const double appRatio = DevicePixelRatio::getValue(static_cast<const QWindow *>(nullptr));
    RenderSize target(QSize(-1, -1), 1.0);
    if (!(t.flags & ImageTransformation::Rotate90)) {
        target = RenderSize(handler->size(index), appRatio);
        if (target.size.width() >= 0 && target.size.height() >= 0 && t.sizeTransform)
            target = t.sizeTransform(target);
    }
    const QSize renderAt = target.size.width() >= 0 && target.size.height() >= 0 ? target.size : QSize(0, 0);
    SyncOperationResult<QImage, Error> result = handler->render(index, renderAt);
    if (result.hasError() || result.value().isNull())
        return result;

    QImage image = result.takeValue();
    QTransform m;
    bool mirrorX = t.flags & ImageTransformation::MirrorX;
    bool mirrorY = t.flags & ImageTransformation::MirrorY;
    QSize n = image.size();
    if (target.size.width() < 0 || target.size.height() < 0) {
        if (t.flags & ImageTransformation::Rotate90) {
            n.transpose();
            m.rotate(90);
            std::swap(mirrorX, mirrorY);
        }
        target = RenderSize(n, appRatio);
        if (t.sizeTransform)
            target = t.sizeTransform(target);
    }
    SizeScale scale = SizeScale::fromSize(n, target.size, AspectRatioMode::IgnoreAspectRatio);
    if (mirrorX)
        scale.horizontal = -scale.horizontal;
    if (mirrorY)
        scale.vertical = -scale.vertical;
    const auto nearOne = [](double v) { return std::fabs(v - 1.0) <= 1e-12; };
    if (!nearOne(scale.horizontal) || !nearOne(scale.vertical))
        m = m * QTransform::fromScale(scale.horizontal, scale.vertical);
    if (!m.isIdentity())
        image = image.transformed(m, t.transformationMode);
    image.setDevicePixelRatio(target.ratio);
    return image;
}

SyncOperationResult<QImage, Error> ImageRenderer::singleRender(const SharedIODevice &device,
                                                               const ImageDecideFormat &format, int index,
                                                               const ImageTransformation &transformation)
{
    ImageRenderer renderer(device);
    renderer.setDecideFormat(format);
    return renderer.render(index, transformation);
}
