#pragma once

#include <QLayout>
#include <QWidgetItemV2>

#include <functional>

// Inserts, moves, swaps and takes the items of a layout by index without
// knowing the concrete layout class. GUI thread.
class LayoutHelperInterface
{
public:
    virtual ~LayoutHelperInterface() = default;
    virtual bool empty() const = 0;
    virtual QLayout *layout() const = 0;
    virtual void setLayout(QLayout *layout) = 0;
    virtual QLayoutItem *itemAt(int index) const = 0;
    virtual int indexOf(QLayoutItem *item) const = 0;
    virtual int indexOf(QWidget *widget) const = 0;
    virtual void insertWidget(int index, QWidget *widget) = 0;
    virtual void removeWidget(QWidget *widget) = 0;
    virtual void insertItem(int index, QLayoutItem *item) = 0;
    virtual bool moveItem(int from, int to) = 0;
    virtual bool swapItem(int first, int second) = 0;
    virtual QLayoutItem *takeItem(int index) = 0;
};

// The helper over one layout (not owned); the two insertions belong to the
// helper of a concrete layout class.
class LayoutHelper : public LayoutHelperInterface
{
public:
    explicit LayoutHelper(QLayout *layout = nullptr)
        : layoutPointer(layout)
    {
    }
    bool empty() const override { return !layoutPointer; }
    QLayout *layout() const override { return layoutPointer; }
    void setLayout(QLayout *layout) override { layoutPointer = layout; }
    QLayoutItem *itemAt(int index) const override;
    int indexOf(QLayoutItem *item) const override;
    int indexOf(QWidget *widget) const override;
    void removeWidget(QWidget *widget) override;
    bool moveItem(int from, int to) override;
    bool swapItem(int first, int second) override;
    QLayoutItem *takeItem(int index) override;

private:
    QLayout *layoutPointer; // Not owned.
};

// Forwards every operation to a source helper (owned unless said otherwise).
class LayoutProxyHelper : public LayoutHelperInterface
{
public:
    explicit LayoutProxyHelper(LayoutHelperInterface *source = nullptr, bool owns = true)
        : source(source)
        , ownsSource(owns)
    {
    }
    ~LayoutProxyHelper() override;
    bool empty() const override { return !source; }
    QLayout *layout() const override;
    void setLayout(QLayout *layout) override;
    QLayoutItem *itemAt(int index) const override;
    int indexOf(QLayoutItem *item) const override;
    int indexOf(QWidget *widget) const override;
    void insertWidget(int index, QWidget *widget) override;
    void removeWidget(QWidget *widget) override;
    void insertItem(int index, QLayoutItem *item) override;
    bool moveItem(int from, int to) override;
    bool swapItem(int first, int second) override;
    QLayoutItem *takeItem(int index) override;
    virtual void setSourceHelper(LayoutHelperInterface *source);

private:
    LayoutHelperInterface *source;
    bool ownsSource;
};

// Queries on a layout.
class LayoutInfo
{
public:
    explicit LayoutInfo(const QLayout *layout)
        : layout(layout)
    {
    }
    static const QSize maximumSize;

    Qt::LayoutDirection direction() const;
    int lastIndexOf(QWidget *widget) const;
    QLayoutItem *lastItemFor(QWidget *widget) const;

    const QLayout *layout;
};

// Queries on one layout item.
class LayoutItemInfo
{
public:
    enum Type {
        NoType = 0,
        WidgetType = 1,
        LayoutType = 2,
        SpacerType = 3,
    };
    explicit LayoutItemInfo(QLayoutItem *item)
        : item(item)
    {
    }
    Type type() const;
    bool isVisibleWidget() const;
    QSize sizeHint(Qt::SizeHint which) const;

    QLayoutItem *item;
};

// An index that follows one item through changes of its layout.
class LayoutItemIndex
{
public:
    using Predicate = std::function<bool(QLayoutItem *)>;
    LayoutItemIndex(QLayout *layout, Predicate predicate, int index = -1)
        : layout(layout)
        , index(index)
        , predicate(std::move(predicate))
    {
    }
    QLayoutItem *layoutItem() const { return index < 0 || !layout ? nullptr : layout->itemAt(index); }
    void synchronize();

    QLayout *layout;
    int index;
    Predicate predicate;
};

// A widget item that may delete its widget, speak of the widget's contents
// rectangle, or take its minimum height for a width from the widget's layout.
class WidgetItem : public QWidgetItemV2
{
public:
    enum ItemFlag {
        DeleteWidget = 1,
        ContentsGeometry = 2,
        LayoutMinimumHeightForWidth = 4,
    };
    Q_DECLARE_FLAGS(ItemFlags, ItemFlag)

    WidgetItem(QWidget *widget, ItemFlags flags = {}, Qt::Alignment alignment = {});
    ~WidgetItem() override;
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override;
    int minimumHeightForWidth(int width) const override;

private:
    ItemFlags flags;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WidgetItem::ItemFlags)
