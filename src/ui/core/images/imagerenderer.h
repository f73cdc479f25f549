#pragma once

#include "ui/core/images/rendersize.h"

#include "core/error.h"
#include "core/sharediodevice.h"
#include "core/syncoperationresult.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>

class MimeType;
class QIODevice;
class QMimeType;

// The kind of decoder a content needs.
enum class RenderTarget : int {
    None = 0,
    Image = 1,
    Pdf = 2,
};

namespace RenderTargetConversion {
RenderTarget fromFormat(const QByteArray &format);
RenderTarget fromMimeType(const MimeType &mimeType);
RenderTarget fromQMimeType(const QMimeType &mimeType);
RenderTarget fromExistingFile(const QString &path);
} // namespace RenderTargetConversion

// How the content type is decided: an explicit format, or detection.
class ImageDecideFormat
{
public:
    enum Mode : int {
        Default = 0,
        ByFileName = 1,
        ByContent = 2,
    };
    ImageDecideFormat() = default;
    ImageDecideFormat(const QByteArray &format, Mode mode = Default)
        : format(format)
        , mode(mode)
    {
    }
    friend bool operator==(const ImageDecideFormat &a, const ImageDecideFormat &b)
    {
        return a.format == b.format && a.mode == b.mode;
    }
    friend bool operator!=(const ImageDecideFormat &a, const ImageDecideFormat &b) { return !(a == b); }

    QByteArray format;
    Mode mode = Default;
};

// How a rendered image is shaped.
class ImageTransformation
{
public:
    enum Flag : quint32 {
        Rotate90 = 1,     // clockwise; the size is transposed
        MirrorX = 2,      // left to right
        MirrorY = 4,      // top to bottom
    };
    Qt::TransformationMode transformationMode = Qt::SmoothTransformation;
    quint32 flags = 0;
    RenderSizeTransform sizeTransform;
};

// A decoder of one kind of content; frames or pages are counted from 0.
// One thread at a time.
class RenderHandler
{
public:
    virtual ~RenderHandler() = default;
    virtual int count() const = 0;
    // Natural size in device pixels; invalid when the decoder cannot tell.
    virtual QSize size(int index) const = 0;
    // (0, 0) means the natural size.
    virtual SyncOperationResult<QImage, Error> render(int index, const QSize &size) const = 0;
    virtual void setDevice(QIODevice *device) = 0; // Not owned.
    virtual void setFormat(const QByteArray &format) = 0;

    static RenderHandler *createHandler(RenderTarget target);
};

class ImageRendererPrivate;

// Turns the content of a device (an image, an SVG, a PDF document) into
// images at the size the caller asks for. Synchronous; one thread at a time.
class ImageRenderer
{
public:
    // Pictures larger than this (in pixels) are refused unless the decoder
    // decodes them scaled down; a header can announce any size.
    static constexpr qint64 MaximumDecodedPixels = 8192LL * 8192LL;

    ImageRenderer();
    explicit ImageRenderer(const SharedIODevice &device);
    virtual ~ImageRenderer();

    SharedIODevice device() const;
    void setDevice(const SharedIODevice &device);
    ImageDecideFormat decideFormat() const;
    void setDecideFormat(const ImageDecideFormat &format);
    ImageTransformation transformation() const;
    void setTransformation(const ImageTransformation &transformation);

    int count() const;
    QSize size(int index) const;
    QSize size(int index, const ImageTransformation &transformation) const;
    SyncOperationResult<QImage, Error> render(int index) const;
    SyncOperationResult<QImage, Error> render(int index, const ImageTransformation &transformation) const;

    static SyncOperationResult<QImage, Error> singleRender(const SharedIODevice &device,
                                                          const ImageDecideFormat &format, int index,
                                                          const ImageTransformation &transformation);

    // Whether a handler exists now (for tests of when it is dropped).
    bool hasHandler() const;

private:
    std::unique_ptr<ImageRendererPrivate> d;
};
