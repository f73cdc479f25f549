#pragma once

#include "ui/core/paint/border.h"

#include <QPixmap>
#include <QWidget>

// Shows a pixmap scaled into its contents rectangle, clipped and framed by an
// optional border (a relative radius of 0.5 gives a circle). GUI thread.
class PixmapLabel : public QWidget
{
    Q_OBJECT
public:
    explicit PixmapLabel(QWidget *parent = nullptr);

    QPixmap pixmap() const { return m_pixmap; }
    void setPixmap(const QPixmap &pixmap);
    Border pixmapBorder() const { return m_border; }
    void setPixmapBorder(const Border &border);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
    Border m_border;
};

// An avatar with a small status indicator at its lower right.
class CommonAvatarLabel : public PixmapLabel
{
    Q_OBJECT
public:
    explicit CommonAvatarLabel(QWidget *parent = nullptr);

    PixmapLabel *indicator() const { return m_indicator; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PixmapLabel *m_indicator; // Child.
};
