#pragma once

#include "ui/core/images/rendersize.h"

#include <QMetaType>
#include <QPixmap>
#include <QSharedDataPointer>

class DynamicPixmapPrivate;

// A picture described by its source (a file or an original pixmap) and how
// it is sized; the pixmap for a device pixel ratio is made on request and
// reused until the ratio or the description changes. Copy-on-write value;
// GUI thread.
class DynamicPixmap
{
public:
    DynamicPixmap();
    DynamicPixmap(const QString &fileName, const SizeScaling &scaling);
    DynamicPixmap(const QPixmap &pixmap, const SizeScaling &scaling);
    DynamicPixmap(const DynamicPixmap &other);
    DynamicPixmap &operator=(const DynamicPixmap &other);
    ~DynamicPixmap();

    bool isValid() const;
    QString fileName() const;
    void setFileName(const QString &fileName);
    QPixmap originalPixmap() const;
    void setOriginalPixmap(const QPixmap &pixmap);
    SizeScaling sizeScaling() const;
    void setSizeScaling(const SizeScaling &scaling);
    QPixmap pixmap(double ratio) const;

    friend bool operator==(const DynamicPixmap &a, const DynamicPixmap &b);
    friend bool operator!=(const DynamicPixmap &a, const DynamicPixmap &b) { return !(a == b); }

private:
    QSharedDataPointer<DynamicPixmapPrivate> d;
};

Q_DECLARE_METATYPE(DynamicPixmap)
