#pragma once

#include <QLayoutItem>
#include <QPoint>

#include <memory>

// A layout item that stands for another one (its source, owned) and hands
// every query to it.
class LayoutProxyItem : public QLayoutItem
{
public:
    explicit LayoutProxyItem(QLayoutItem *source);
    ~LayoutProxyItem() override;

    QLayoutItem *source() const { return sourceItem.get(); }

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

private:
    std::unique_ptr<QLayoutItem> sourceItem;
};

// A proxy item that shows its source displaced by a visual offset.
class CommonProxyItem : public LayoutProxyItem
{
public:
    using LayoutProxyItem::LayoutProxyItem;

    QPoint visualOffset() const { return offset; }
    void setVisualOffset(const QPoint &offset);
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;

private:
    QPoint offset;
    QRect slot;
};
