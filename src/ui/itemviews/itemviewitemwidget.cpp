#include "ui/itemviews/itemviewitemwidget.h"

#include "ui/core/handlers/objectnametools.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/widgets/pixmaplabel.h"
#include "ui/widgets/textlabel.h"

#include <QAbstractItemView>
#include <QBoxLayout>

namespace {

QBoxLayout *makeBoxLayout(QBoxLayout::Direction direction, int spacing, const QMargins &margins)
{
    auto *layout = new QBoxLayout(direction);
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

TextLabel *makeRowLabel(const QString &className, const QString &name, QWidget *parent)
{
    ElidedTextLabelBuilder builder;
    builder.setClassName(className);
    builder.setName(name);
    builder.setParent(parent);
    return builder.build();
}

} // namespace

QBoxLayout *ItemViewItemWidgetPrivate::createLayout()
{
    return makeBoxLayout(QBoxLayout::LeftToRight, 8, QMargins(16, 5, 16, 5));
}

ItemViewItemWidget::ItemViewItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : ItemViewItemWidget(new ItemViewItemWidgetPrivate(data), view)
{
}

ItemViewItemWidget::ItemViewItemWidget(ItemViewItemWidgetPrivate *d, const QAbstractItemView *view)
    : QWidget(view ? view->viewport() : nullptr)
    , d_ptr(d)
{
    d_ptr->q = this;
    d_ptr->view = view;
    if (d_ptr->data)
        d_ptr->data->widget = this;
    // The private object is complete here, so this is the most derived layout.
    setLayout(d_ptr->createLayout());
}

ItemViewItemWidget::~ItemViewItemWidget() = default;

ItemViewItemWidgetData *ItemViewItemWidget::data() const { return d_ptr->data.get(); }
const QAbstractItemView *ItemViewItemWidget::view() const { return d_ptr->view; }

QBoxLayout *ItemViewItemWidget::layout() const
{
    return static_cast<QBoxLayout *>(QWidget::layout());
}

void ItemViewItemWidget::invalidate()
{
}

void ItemViewNamedItemWidgetPrivate::setNameLabelToLayout()
{
    q->layout()->addWidget(nameLabel, 1);
}

ItemViewNamedItemWidget::ItemViewNamedItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : ItemViewNamedItemWidget(new ItemViewNamedItemWidgetPrivate(data), view)
{
}

ItemViewNamedItemWidget::ItemViewNamedItemWidget(ItemViewNamedItemWidgetPrivate *d, const QAbstractItemView *view)
    : ItemViewItemWidget(d, view)
{
    d->nameLabel = makeRowLabel(QStringLiteral("name"), QStringLiteral("Name"), this);
    d->setNameLabelToLayout();
}

QString ItemViewNamedItemWidget::name() const
{
    return static_cast<ItemViewNamedItemWidgetPrivate *>(d_ptr.get())->nameLabel->text();
}

void ItemViewNamedItemWidget::setName(const QString &name)
{
    static_cast<ItemViewNamedItemWidgetPrivate *>(d_ptr.get())->nameLabel->setText(name);
}

void ItemViewNamedItemWidget::setNameFormats(const QVector<QTextLayout::FormatRange> &formats)
{
    static_cast<ItemViewNamedItemWidgetPrivate *>(d_ptr.get())->nameLabel->setFormats(formats);
}

void ItemViewNamedItemWidgetData::update(const QModelIndex &index) const
{
    if (auto *named = qobject_cast<ItemViewNamedItemWidget *>(widget))
        named->setName(index.data(Qt::DisplayRole).toString());
}

QBoxLayout *ItemViewCommonItemWidgetPrivate::createLayout()
{
    textLayout = makeBoxLayout(QBoxLayout::TopToBottom, 0, QMargins());
    QBoxLayout *row = ItemViewNamedItemWidgetPrivate::createLayout();
    row->addLayout(textLayout, 1);
    return row;
}

void ItemViewCommonItemWidgetPrivate::setNameLabelToLayout()
{
    textLayout->addWidget(nameLabel, 0);
}

ItemViewCommonItemWidget::ItemViewCommonItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : ItemViewCommonItemWidget(new ItemViewCommonItemWidgetPrivate(data), view)
{
}

ItemViewCommonItemWidget::ItemViewCommonItemWidget(ItemViewCommonItemWidgetPrivate *d, const QAbstractItemView *view)
    : ItemViewNamedItemWidget(d, view)
{
    d->descriptionLabel = makeRowLabel(QStringLiteral("description"), QStringLiteral("Description"), this);
    // The free height is shared 9 : 10 above and below the two lines.
    d->textLayout->insertStretch(0, 9);
    d->textLayout->addWidget(d->descriptionLabel);
    d->textLayout->addStretch(10);
}

QString ItemViewCommonItemWidget::description() const
{
    return static_cast<ItemViewCommonItemWidgetPrivate *>(d_ptr.get())->descriptionLabel->text();
}

void ItemViewCommonItemWidget::setDescription(const QString &description)
{
    static_cast<ItemViewCommonItemWidgetPrivate *>(d_ptr.get())->descriptionLabel->setText(description);
}

void ItemViewCommonItemWidget::setDescriptionFormats(const QVector<QTextLayout::FormatRange> &formats)
{
    static_cast<ItemViewCommonItemWidgetPrivate *>(d_ptr.get())->descriptionLabel->setFormats(formats);
}

void ItemViewAvatarItemWidgetPrivate::setDescriptionHidden(bool hidden)
{
    descriptionLabel->setHidden(hidden);
}

PixmapLabel *ItemViewAvatarItemWidgetPrivate::createAvatarLabel() const
{
    return new PixmapLabel;
}

ItemViewAvatarItemWidget::ItemViewAvatarItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : ItemViewAvatarItemWidget(new ItemViewAvatarItemWidgetPrivate(data), view)
{
}

ItemViewAvatarItemWidget::ItemViewAvatarItemWidget(ItemViewAvatarItemWidgetPrivate *d, const QAbstractItemView *view)
    : ItemViewCommonItemWidget(d, view)
{
    d->avatarLabel = d->createAvatarLabel();
    d->avatarLabel->setObjectName(ObjectNameTools::getName(ObjectType::Label, QStringLiteral("Avatar"), this));
    const QMargins margins = d->avatarLabel->contentsMargins();
    d->avatarLabel->setMinimumSize(36 + margins.left() + margins.right(), 36 + margins.top() + margins.bottom());
    d->avatarLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    d->avatarLabel->setPixmapBorder(Border(0, QBrush(Qt::gray), Rounding(0.5, true, Corners(15))));
    layout()->insertWidget(0, d->avatarLabel, 0, Qt::AlignVCenter);

    d->attributeLabel = new PixmapLabel(this);
    d->attributeLabel->setObjectName(ObjectNameTools::getName(ObjectType::Label, QStringLiteral("Attribute"), this));
    d->attributeLabel->setMinimumSize(16, 16);
    d->attributeLabel->hide();

    // The name line reads: name, attribute picture, empty space.
    const int position = d->textLayout->indexOf(d->nameLabel);
    d->textLayout->removeWidget(d->nameLabel);
    QBoxLayout *nameLine = makeBoxLayout(QBoxLayout::LeftToRight, 2, QMargins());
    nameLine->addWidget(d->nameLabel);
    nameLine->addWidget(d->attributeLabel);
    nameLine->addStretch();
    d->textLayout->insertLayout(position, nameLine);

    connect(d->descriptionLabel, &TextLabel::textChanged, this,
            [d](const QString &text) { d->setDescriptionHidden(text.isEmpty()); });
    d->setDescriptionHidden(true);
}

QPixmap ItemViewAvatarItemWidget::pixmap() const
{
    return static_cast<ItemViewAvatarItemWidgetPrivate *>(d_ptr.get())->avatarLabel->pixmap();
}

void ItemViewAvatarItemWidget::setPixmap(const QPixmap &pixmap)
{
    static_cast<ItemViewAvatarItemWidgetPrivate *>(d_ptr.get())->avatarLabel->setPixmap(pixmap);
}

QPixmap ItemViewAvatarItemWidget::attributePixmap() const
{
    return static_cast<ItemViewAvatarItemWidgetPrivate *>(d_ptr.get())->attributeLabel->pixmap();
}

void ItemViewAvatarItemWidget::setAttributePixmap(const QPixmap &pixmap)
{
    PixmapLabel *label = static_cast<ItemViewAvatarItemWidgetPrivate *>(d_ptr.get())->attributeLabel;
    label->setHidden(pixmap.isNull());
    label->setPixmap(pixmap);
}

bool ItemViewAvatarItemWidget::attributeHidden() const
{
    return static_cast<ItemViewAvatarItemWidgetPrivate *>(d_ptr.get())->attributeLabel->isHidden();
}

void ItemViewAvatarItemWidget::setAttributeHidden(bool hidden)
{
    static_cast<ItemViewAvatarItemWidgetPrivate *>(d_ptr.get())->attributeLabel->setHidden(hidden);
}

PixmapLabel *ItemViewCommonAvatarItemWidgetPrivate::createAvatarLabel() const
{
    return new CommonAvatarLabel;
}

CommonAvatarLabel *ItemViewCommonAvatarItemWidgetPrivate::commonAvatarLabel() const
{
    return static_cast<CommonAvatarLabel *>(avatarLabel);
}

ItemViewCommonAvatarItemWidget::ItemViewCommonAvatarItemWidget(ItemViewItemWidgetData *data,
                                                               const QAbstractItemView *view)
    : ItemViewCommonAvatarItemWidget(new ItemViewCommonAvatarItemWidgetPrivate(data), view)
{
}

ItemViewCommonAvatarItemWidget::ItemViewCommonAvatarItemWidget(ItemViewCommonAvatarItemWidgetPrivate *d,
                                                               const QAbstractItemView *view)
    : ItemViewAvatarItemWidget(d, view)
{
}

QPixmap ItemViewCommonAvatarItemWidget::statusPixmap() const
{
    return static_cast<ItemViewCommonAvatarItemWidgetPrivate *>(d_ptr.get())->commonAvatarLabel()->indicator()->pixmap();
}

void ItemViewCommonAvatarItemWidget::setStatusPixmap(const QPixmap &pixmap)
{
    static_cast<ItemViewCommonAvatarItemWidgetPrivate *>(d_ptr.get())->commonAvatarLabel()->indicator()->setPixmap(
        pixmap);
}
