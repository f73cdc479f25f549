#include "data/calls/widgets/sessionitemwidget.h"

#include "core/durationtools.h"
#include "ui/core/style/applicationcolors.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/widgets/abstractbutton.h"
#include "ui/widgets/menubutton.h"
#include "ui/widgets/pixmaplabel.h"
#include "ui/widgets/textlabel.h"
#include "ui/widgets/widgetwrapper.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QRegularExpression>

namespace {

const double OutsideRadius = 10;
const double InsideRadius = 6;

QBoxLayout *makeRowLayout(int spacing, const QMargins &margins)
{
    auto *layout = new QHBoxLayout;
    layout->setSpacing(spacing);
    layout->setContentsMargins(margins);
    LayoutFacilities::setEffectiveMargins(layout, false);
    return layout;
}

AbstractButton *makeActionButton(SessionItemViewActionType type, const QSize &iconSize, QWidget *parent,
                                 const std::optional<Border> &focusBorder = std::nullopt)
{
    const ActionData action(ActionDataInterface<SessionItemViewActionType>{type}, IconTheme::Default);
    IconButtonBuilder builder;
    builder.setObjectName(action.name);
    builder.setToolTip(action.text.text);
    builder.setCheckedToolTip(action.text.checkedText);
    builder.setIcon(action.icon.toIcon());
    builder.setIconSize(iconSize);
    builder.setContentsMargins(QMargins(2, 2, 2, 2));
    builder.setPressIconEnabled(true);
    if (focusBorder)
        builder.setKeyboardFocusBorder(*focusBorder);
    builder.setParent(parent);
    return builder.build();
}

} // namespace

QBoxLayout *SessionItemWidgetPrivate::createLayout()
{
    contentLayout = ItemViewCommonItemWidgetPrivate::createLayout();
    contentLayout->setContentsMargins(contentLayout->spacing(), 0, 0, 0);

    QBoxLayout *frameLayout = makeRowLayout(0, QMargins(0, 7, 10, 7));
    frameLayout->addLayout(contentLayout, 1);
    innerFrame = new DecorationWidget<QWidget>;
    innerFrame->setLayout(frameLayout);
    innerFrame->setBorder(Border(0, QBrush(Qt::gray), Rounding(InsideRadius)));

    // The 4-pixel ring around the inner frame is where the outside border shows.
    QBoxLayout *top = makeRowLayout(0, QMargins(4, 4, 4, 4));
    top->addWidget(innerFrame);
    return top;
}

QBoxLayout *SessionItemWidgetPrivate::mainLayout() const
{
    return static_cast<QBoxLayout *>(innerFrame->layout());
}

SessionItemWidget::SessionItemWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : SessionItemWidget(new SessionItemWidgetPrivate(data), view)
{
}

SessionItemWidget::SessionItemWidget(SessionItemWidgetPrivate *d, const QAbstractItemView *view)
    : DecorationWidget<ItemViewAvatarItemWidget>(d, view)
{
    init();
}

void SessionItemWidget::init()
{
    SessionItemWidgetPrivate *d = sessionPrivate();
    setBorder(Border(0, QBrush(Qt::gray), Rounding(OutsideRadius)));
    setBackground(QBrush(Qt::transparent));

    // The base put the avatar first in the content row; it moves into the frame.
    d->contentLayout->removeWidget(d->avatarLabel);
    d->avatarLabel->setMinimumWidth(0);

    TextLabelBuilder labelBuilder;
    labelBuilder.setClassName(QStringLiteral("context"));
    labelBuilder.setObjectName(QStringLiteral("ExtraText"));
    labelBuilder.setVisible(false);
    labelBuilder.setParent(d->innerFrame);
    d->extraTextLabel = labelBuilder.build();
    WidgetWrapper(d->extraTextLabel).updateStyle();

    AbstractButton *more = makeActionButton(SessionItemViewActionType::More, QSize(20, 20), d->innerFrame);
    connect(more, &AbstractButton::clicked, this, &SessionItemWidget::menuRequested);
    AbstractButton *chat = makeActionButton(SessionItemViewActionType::Chat, QSize(24, 24), d->innerFrame,
                                            KeyboardFocusBorders::GreenRoundedBorder);
    connect(chat, &AbstractButton::clicked, this, &SessionItemWidget::openChatRequested);
    d->buttons.insert(SessionItemViewActionType::More, more);
    d->buttons.insert(SessionItemViewActionType::Chat, chat);

    d->contentLayout->addWidget(chat);
    d->contentLayout->addWidget(d->extraTextLabel, 0, Qt::AlignRight);
    d->mainLayout()->insertWidget(0, d->avatarLabel, 0, Qt::AlignVCenter);
    d->mainLayout()->insertWidget(0, more);
}

bool SessionItemWidget::menuEnabled() const
{
    return sessionPrivate()->buttons.value(SessionItemViewActionType::More)->isEnabled();
}

void SessionItemWidget::setMenuEnabled(bool enabled)
{
    sessionPrivate()->buttons.value(SessionItemViewActionType::More)->setEnabled(enabled);
}

bool SessionItemWidget::chatEnabled() const
{
    return !sessionPrivate()->buttons.value(SessionItemViewActionType::Chat)->isHidden();
}

void SessionItemWidget::setChatEnabled(bool enabled)
{
    sessionPrivate()->buttons.value(SessionItemViewActionType::Chat)->setHidden(!enabled);
}

QString SessionItemWidget::extraText() const
{
    return sessionPrivate()->extraTextLabel->text();
}

void SessionItemWidget::setExtraText(const QString &text)
{
    TextLabel *label = sessionPrivate()->extraTextLabel;
    label->setText(text);
    if (!text.isEmpty()) {
        // Every digit measured as "0": a running time never makes the label jitter.
        static const QRegularExpression digit(QStringLiteral("\\d"));
        QString pattern = text;
        pattern.replace(digit, QStringLiteral("0"));
        label->setFixedWidth(QFontMetrics(label->font()).horizontalAdvance(pattern));
    }
    if (label->isHidden() != text.isEmpty())
        label->setHidden(text.isEmpty());
}

void SessionItemWidget::setTime(qint64 seconds)
{
    if (seconds < 0) {
        setExtraText(QString());
        return;
    }
    setExtraText(dynamicDurationToString(Duration(seconds * 1000), DurationUnit::Minute));
}

void SessionItemWidget::setActive(bool active)
{
    setOutsideBorderColor(active ? QColor(39, 174, 96, 64) : QColor(Qt::transparent));
}

void SessionItemWidget::setOutsideBorderColor(const QColor &color)
{
    setBorder(Border(4, QBrush(color), Rounding(OutsideRadius)));
}

void SessionItemWidget::setInsideBorderColor(const QColor &color)
{
    sessionPrivate()->innerFrame->setBorder(Border(2, QBrush(color), Rounding(InsideRadius)));
}

void SessionItemWidget::setBackgroundColor(const QColor &color)
{
    sessionPrivate()->innerFrame->setBackground(QBrush(color));
}

AbstractButton *SessionItemWidget::button(SessionItemViewActionType type) const
{
    return sessionPrivate()->buttons.value(type);
}

QBoxLayout *SessionDragWidgetPrivate::createLayout()
{
    QBoxLayout *layout = ItemViewCommonItemWidgetPrivate::createLayout();
    layout->setContentsMargins(10, 3, 10, 3);
    return layout;
}

SessionDragWidget::SessionDragWidget(ItemViewItemWidgetData *data, const QAbstractItemView *view)
    : SessionDragWidget(new SessionDragWidgetPrivate(data), view)
{
}

SessionDragWidget::SessionDragWidget(SessionDragWidgetPrivate *d, const QAbstractItemView *view)
    : DecorationWidget<ItemViewCommonItemWidget>(d, view)
{
    init();
}

void SessionDragWidget::init()
{
    SessionDragWidgetPrivate *d = dragPrivate();
    setBorder(Border(0, QBrush(Qt::gray), Rounding(0)));
    d->dragIndicatorBackground = QBrush(ApplicationColors::DropIndicator);

    d->avatarLabel = new PixmapLabel(this);
    d->avatarLabel->setObjectName(QStringLiteral("AvatarLabel"));
    d->avatarLabel->setMinimumSize(36, 36);
    d->avatarLabel->setPixmapBorder(Border(0, QBrush(Qt::gray), Rounding(0.5, true)));
    layout()->insertWidget(0, d->avatarLabel, 0, Qt::AlignVCenter);

    d->nameLabel->setParent(this);
    d->descriptionLabel->setParent(this);
    WidgetWrapper(d->nameLabel).updateStyle();
    WidgetWrapper(d->descriptionLabel).updateStyle();
}

QPixmap SessionDragWidget::pixmap() const
{
    return dragPrivate()->avatarLabel->pixmap();
}

void SessionDragWidget::setPixmap(const QPixmap &pixmap)
{
    dragPrivate()->avatarLabel->setPixmap(pixmap);
}

QBrush SessionDragWidget::dragIndicatorBackground() const
{
    return dragPrivate()->dragIndicatorBackground;
}

void SessionDragWidget::setDragIndicatorBackground(const QBrush &brush)
{
    dragPrivate()->dragIndicatorBackground = brush;
}
