#include "ui/core/images/pdfrenderhandler.h"

#include "core/iodevicewrapper.h"

#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>

#include <cmath>

namespace {

QString errorText(QPdfDocument::DocumentError error)
{
    switch (error) {
    case QPdfDocument::UnknownError:
        return QStringLiteral("unknown error");
    case QPdfDocument::FileNotFoundError:
        return QStringLiteral("file not found");
    case QPdfDocument::InvalidFileFormatError:
        return QStringLiteral("invalid file format");
    case QPdfDocument::IncorrectPasswordError:
        return QStringLiteral("incorrect password");
    case QPdfDocument::UnsupportedSecuritySchemeError:
        return QStringLiteral("unsupported security scheme");
    default:
        return QString();
    }
}

} // namespace

PdfRenderHandler::PdfRenderHandler()
    : document(std::make_unique<QPdfDocument>())
{
}

PdfRenderHandler::~PdfRenderHandler()
{
    document->close();
}

int PdfRenderHandler::count() const
{
    return document->pageCount();
}

QSize PdfRenderHandler::size(int index) const
{
    const QSizeF points = document->pageSize(index);
    return QSize(int(std::lround(points.width())), int(std::lround(points.height())));
}

SyncOperationResult<QImage, Error> PdfRenderHandler::render(int index, const QSize &size) const
{
    switch (document->status()) {
    case QPdfDocument::Ready: {
        QSize renderSize = size.isNull() ? this->size(index) : size;
        if (qint64(renderSize.width()) * renderSize.height() > ImageRenderer::MaximumDecodedPixels)
            return Error(QStringLiteral("page too large"), -1);
        QPdfDocumentRenderOptions options;
        options.setRenderFlags(QPdf::RenderFlags(0x81));
        return document->render(index, renderSize, options);
    }
    case QPdfDocument::Error:
        return Error(errorText(document->error()), int(document->error()));
    default:
        return Error(QStringLiteral("pdf document is not ready yet"), -1);
    }
}

void PdfRenderHandler::setDevice(QIODevice *device)
{
    document->close();
    if (!device)
        return;
    IODeviceWrapper wrapper(device);
    if ((device->isOpen() && device->isReadable()) || (!device->isOpen() && wrapper.open(QIODevice::ReadOnly)))
        document->load(device);
}

void PdfRenderHandler::setFormat(const QByteArray &)
{
}
