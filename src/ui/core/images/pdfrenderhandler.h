#pragma once

#include "ui/core/images/imagerenderer.h"

#include <memory>

class QPdfDocument;

// The render handler of PDF documents: one page a frame.
class PdfRenderHandler : public RenderHandler
{
public:
    PdfRenderHandler();
    ~PdfRenderHandler() override;

    int count() const override;
    QSize size(int index) const override;
    SyncOperationResult<QImage, Error> render(int index, const QSize &size) const override;
    void setDevice(QIODevice *device) override;
    void setFormat(const QByteArray &format) override;

private:
    std::unique_ptr<QPdfDocument> document;
};
