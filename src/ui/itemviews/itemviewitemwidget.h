#pragma once

#include <QTextLayout>
#include <QWidget>

#include <memory>

class QAbstractItemView;
class QBoxLayout;
class QModelIndex;
class CommonAvatarLabel;
class ItemViewItemWidget;
class PixmapLabel;
class TextLabel;

// Fills a row widget from a model index, so one widget can show any row.
class ItemViewItemWidgetData
{
public:
    virtual ~ItemViewItemWidgetData() = default;
    virtual void update(const QModelIndex &index) const = 0;

    ItemViewItemWidget *widget = nullptr; // The widget this object fills; it owns this object.
};

class ItemViewItemWidgetPrivate
{
public:
    explicit ItemViewItemWidgetPrivate(ItemViewItemWidgetData *data)
        : data(data)
    {
    }
    virtual ~ItemViewItemWidgetPrivate() = default;
    virtual QBoxLayout *createLayout();

    const QAbstractItemView *view = nullptr; // Not owned.
    std::unique_ptr<ItemViewItemWidgetData> data;
    ItemViewItemWidget *q = nullptr; // Back pointer.
};

// The base of the widgets that draw the rows of an item view. Its parent is
// the view's viewport, so a live row widget already lies over the rows.
// GUI thread.
class ItemViewItemWidget : public QWidget
{
    Q_OBJECT
public:
    ItemViewItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);
    ~ItemViewItemWidget() override;

    ItemViewItemWidgetData *data() const;
    const QAbstractItemView *view() const;
    QBoxLayout *layout() const;
    virtual void invalidate();

protected:
    ItemViewItemWidget(ItemViewItemWidgetPrivate *d, const QAbstractItemView *view);

    std::unique_ptr<ItemViewItemWidgetPrivate> d_ptr;
};

class ItemViewNamedItemWidgetPrivate : public ItemViewItemWidgetPrivate
{
public:
    using ItemViewItemWidgetPrivate::ItemViewItemWidgetPrivate;
    virtual void setNameLabelToLayout();

    TextLabel *nameLabel = nullptr; // Child.
};

// A row showing a name, elided at the right.
class ItemViewNamedItemWidget : public ItemViewItemWidget
{
    Q_OBJECT
public:
    ItemViewNamedItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);

    QString name() const;
    void setName(const QString &name);
    void setNameFormats(const QVector<QTextLayout::FormatRange> &formats);

protected:
    ItemViewNamedItemWidget(ItemViewNamedItemWidgetPrivate *d, const QAbstractItemView *view);
};

// Sets the name from the display text of the row.
class ItemViewNamedItemWidgetData : public ItemViewItemWidgetData
{
public:
    void update(const QModelIndex &index) const override;
};

class ItemViewCommonItemWidgetPrivate : public ItemViewNamedItemWidgetPrivate
{
public:
    using ItemViewNamedItemWidgetPrivate::ItemViewNamedItemWidgetPrivate;
    QBoxLayout *createLayout() override;
    void setNameLabelToLayout() override;

    TextLabel *descriptionLabel = nullptr; // Child.
    QBoxLayout *textLayout = nullptr;      // Owned by the row layout.
};

// A row with a name and a description line below it.
class ItemViewCommonItemWidget : public ItemViewNamedItemWidget
{
    Q_OBJECT
public:
    ItemViewCommonItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);

    QString description() const;
    void setDescription(const QString &description);
    void setDescriptionFormats(const QVector<QTextLayout::FormatRange> &formats);

protected:
    ItemViewCommonItemWidget(ItemViewCommonItemWidgetPrivate *d, const QAbstractItemView *view);
};

class ItemViewAvatarItemWidgetPrivate : public ItemViewCommonItemWidgetPrivate
{
public:
    using ItemViewCommonItemWidgetPrivate::ItemViewCommonItemWidgetPrivate;
    virtual void setDescriptionHidden(bool hidden);
    virtual PixmapLabel *createAvatarLabel() const;

    PixmapLabel *avatarLabel = nullptr;    // Child.
    PixmapLabel *attributeLabel = nullptr; // Child.
};

// A row with a circular avatar at the left and a small attribute picture
// after the name; the description line takes no room while empty.
class ItemViewAvatarItemWidget : public ItemViewCommonItemWidget
{
    Q_OBJECT
    Q_PROPERTY(bool attributeHidden READ attributeHidden WRITE setAttributeHidden)
public:
    ItemViewAvatarItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);

    QPixmap pixmap() const;
    void setPixmap(const QPixmap &pixmap);
    QPixmap attributePixmap() const;
    void setAttributePixmap(const QPixmap &pixmap);
    bool attributeHidden() const;
    void setAttributeHidden(bool hidden);

protected:
    ItemViewAvatarItemWidget(ItemViewAvatarItemWidgetPrivate *d, const QAbstractItemView *view);
};

class ItemViewCommonAvatarItemWidgetPrivate : public ItemViewAvatarItemWidgetPrivate
{
public:
    using ItemViewAvatarItemWidgetPrivate::ItemViewAvatarItemWidgetPrivate;
    PixmapLabel *createAvatarLabel() const override;
    CommonAvatarLabel *commonAvatarLabel() const;
};

// The avatar row with a presence status indicator on the avatar.
class ItemViewCommonAvatarItemWidget : public ItemViewAvatarItemWidget
{
    Q_OBJECT
public:
    ItemViewCommonAvatarItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view);

    QPixmap statusPixmap() const;
    void setStatusPixmap(const QPixmap &pixmap);

protected:
    ItemViewCommonAvatarItemWidget(ItemViewCommonAvatarItemWidgetPrivate *d, const QAbstractItemView *view);
};
