#pragma once

#include "ui/core/images/imagerenderer.h"

#include <QImageReader>

// The render handler of pictures: one image reader with format detection
// from content and the stored orientation applied.
class ImageRenderHandler : public RenderHandler
{
public:
    ImageRenderHandler();

    int count() const override;
    QSize size(int index) const override;
    SyncOperationResult<QImage, Error> render(int index, const QSize &size) const override;
    void setDevice(QIODevice *device) override;
    void setFormat(const QByteArray &format) override;

private:
    void rewind(int index) const;

    mutable QImageReader reader;
};
