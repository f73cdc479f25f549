#pragma once

#include <QLayoutItem>
#include <QPoint>

#include <memory>

// A layout item that stands for another one (its source, owned unless said
// otherwise) and hands every query to it.
class LayoutProxyItem : public QLayoutItem
{
public:
    explicit LayoutProxyItem(QLayoutItem *source);
    ~LayoutProxyItem() override;

    QLayoutItem *source() const { return sourceItem; }
    void setSourceItem(QLayoutItem *source);
    QLayoutItem *takeSourceItem();
    void setAlignment(Qt::Alignment alignment);
    QSpacerItem *spacerItem() override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;
    bool isEmpty() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;
    void invalidate() override;
    QWidget *widget() override;
    QLayout *layout() override;
    QSizePolicy::ControlTypes controlTypes() const override;

protected:
    QLayoutItem *sourceItem = nullptr;
    bool ownsSource = true;
};

// A proxy item that shows its source displaced by a visual offset.
class CommonProxyItem : public LayoutProxyItem
{
public:
    using LayoutProxyItem::LayoutProxyItem;

    QPoint visualOffset() const { return offset; }
    // The source moves to the item's place plus the new offset.
    void setVisualOffset(const QPoint &offset);
    void setOffset(const QPoint &offset) { setVisualOffset(offset); }
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;

private:
    QPoint offset;
    QRect slot;
};

// Reserves the room its source would take without placing the source.
class SpacerProxyItem : public LayoutProxyItem
{
public:
    explicit SpacerProxyItem(QLayoutItem *source); // not owned
    explicit SpacerProxyItem(QWidget *widget);
    void setGeometry(const QRect &rect) override { ownGeometry = rect; }
    QRect geometry() const override { return ownGeometry; }
    bool isEmpty() const override { return true; }

private:
    QRect ownGeometry;
};

// Scales its source's size hints by a zoom factor; geometry passes through.
class ZoomLayoutItem : public LayoutProxyItem
{
public:
    using LayoutProxyItem::LayoutProxyItem;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    int heightForWidth(int width) const override;
    int minimumHeightForWidth(int width) const override;

    double zoomFactor = 1.0;

private:
    bool unscaled() const;
    QSize scaled(const QSize &size) const;
};
