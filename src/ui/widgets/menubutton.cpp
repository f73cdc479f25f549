#include "ui/widgets/menubutton.h"

#include "ui/core/images/icondata.h"
#include "ui/core/images/icontools.h"
#include "ui/core/images/pixmaptools.h"
#include "ui/core/paint/devicepixelratio.h"
#include "ui/core/paint/painttools.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

void MenuButtonPrivate::initialize()
{
    auto *button = static_cast<MenuButton *>(q);
    QObject::connect(button, &AbstractButton::pressed, button, [button] { button->showMenu(); });
}

void MenuButtonPrivate::forcedRelease()
{
    if (!state.testFlag(ControlStateFlag::Pressed))
        return;
    setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(PressReason::None));
    setStateFlag(ControlStateFlag::Hover, q->acceptPosition(q->mapFromGlobal(QCursor::pos())));
}

MenuButton::MenuButton(QWidget *parent)
    : MenuButton(new MenuButtonPrivate, parent)
{
}

MenuButton::MenuButton(MenuButtonPrivate *dd, QWidget *parent)
    : MenuWidget<StandardButton>(dd, parent)
{
    dd->initialize();
}

void MenuButton::menuAboutToHide()
{
    MenuButtonPrivate *p = menuPrivate();
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        p->swallowReplayedPress = true;
        QMetaObject::invokeMethod(this, [p] { p->swallowReplayedPress = false; }, Qt::QueuedConnection);
    }
    p->forcedRelease();
}

void MenuButton::menuChanged()
{
    menuPrivate()->forcedRelease();
}

void MenuButton::mousePressEvent(QMouseEvent *event)
{
    MenuButtonPrivate *p = menuPrivate();
    if (p->swallowReplayedPress) {
        p->swallowReplayedPress = false;
        event->accept();
        return;
    }
    MenuWidget<StandardButton>::mousePressEvent(event);
}

namespace {

QRect iconRect(const QRect &content, const QSize &size, Qt::Alignment alignment)
{
    return GeometryTools::alignedRect(Direction::LeftToRight, alignment, size, content,
                                      GeometryTools::AlignCenterHint::RoundUp)
        .intersected(content);
}

} // namespace

void IconButtonPrivate::resetIconMask()
{
    if (!iconMasked)
        return;
    iconMask = QRegion();
    if (!icon.isNull() && q->isEnabled() && q->isVisible() && q->underMouse())
        setStateFlag(ControlStateFlag::Hover, q->acceptPosition(q->mapFromGlobal(QCursor::pos())));
}

IconButton::IconButton(QWidget *parent)
    : MenuButton(new IconButtonPrivate, parent)
{
}

QIcon IconButton::icon() const
{
    return iconPrivate()->icon;
}

void IconButton::setIcon(const QIcon &icon)
{
    IconButtonPrivate *p = iconPrivate();
    if (icon.cacheKey() == p->icon.cacheKey())
        return;
    p->icon = icon;
    p->resetIconMask();
    update();
}

QSize IconButton::iconSize() const
{
    return iconPrivate()->iconSize;
}

void IconButton::setIconSize(const QSize &size)
{
    IconButtonPrivate *p = iconPrivate();
    if (size.width() < 1 || size.height() < 1 || size == p->iconSize)
        return;
    p->iconSize = size;
    invalidateSizeHint();
    p->resetIconMask();
    update();
}

Qt::Alignment IconButton::iconAlignment() const
{
    return iconPrivate()->iconAlignment;
}

void IconButton::setIconAlignment(Qt::Alignment alignment)
{
    if (alignment == iconPrivate()->iconAlignment)
        return;
    iconPrivate()->iconAlignment = alignment;
    update();
}

bool IconButton::isPressIconEnabled() const
{
    return iconPrivate()->pressIconEnabled;
}

void IconButton::setPressIconEnabled(bool enabled)
{
    if (enabled == iconPrivate()->pressIconEnabled)
        return;
    iconPrivate()->pressIconEnabled = enabled;
    update();
}

bool IconButton::isIconMasked() const
{
    return iconPrivate()->iconMasked;
}

void IconButton::setIconMasked(bool masked)
{
    IconButtonPrivate *p = iconPrivate();
    if (masked == p->iconMasked)
        return;
    p->iconMasked = masked;
    if (masked)
        p->resetIconMask();
    else
        p->iconMask = QRegion();
}

bool IconButton::acceptPosition(const QPoint &position) const
{
    IconButtonPrivate *p = iconPrivate();
    if (!p->iconMasked)
        return MenuButton::acceptPosition(position);
    if (p->icon.isNull())
        return false;
    const QRect content = rect().marginsRemoved(p->getBorderMargins()).marginsRemoved(contentsMargins());
    if (content.right() < content.left() || content.bottom() < content.top())
        return false;
    const QRect area = iconRect(content, p->iconSize, p->iconAlignment);
    if (!area.contains(position))
        return false;
    if (p->iconMask.isEmpty()) {
        const QPixmap pixmap = p->icon.pixmap(p->iconSize, QIcon::Normal, QIcon::Off);
        p->iconMask = QRegion(PixmapTools::createHeuristicMask(pixmap, true));
    }
    return p->iconMask.contains(position - area.topLeft());
}

QSize IconButton::contentSizeHint() const
{
    return iconPrivate()->iconSize;
}

void IconButton::drawContent(QPainter *painter, const QRect &rect)
{
    IconButtonPrivate *p = iconPrivate();
    if (p->icon.isNull())
        return;
    const RenderSize renderSize = RenderSize::fromLayoutSize(p->iconSize, DevicePixelRatio::getValue(this));
    IconStates states;
    if (!isEnabled())
        states |= IconState::Disabled;
    else if (p->pressIconEnabled && isPressed())
        states |= IconState::Pressed;
    else if (isHover())
        states |= IconState::Hover;
    if (isChecked())
        states |= IconState::Checked;
    const QPixmap pixmap = IconTools::iconPixmap(p->icon, renderSize, toQIconMode(states),
                                                 isChecked() ? QIcon::On : QIcon::Off);
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    PaintTools::drawPixmap(painter, rect, Direction::LeftToRight, p->iconAlignment, pixmap,
                           GeometryTools::AlignCenterHint::RoundUp);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

MenuButtonBuilder::~MenuButtonBuilder()
{
    delete menu;
}

MenuButtonBuilder &MenuButtonBuilder::setMenu(QMenu *value)
{
    if (value != menu) {
        delete menu;
        menu = value;
    }
    return *this;
}

void MenuButtonBuilder::configureWidget(QWidget *widget)
{
    StandardButtonBuilder::configureWidget(widget);
    auto *button = static_cast<MenuButton *>(widget);
    if (menu) {
        QMenu *handed = menu;
        menu = nullptr;
        if (!handed->parent())
            handed->setParent(button, handed->windowFlags());
        button->setMenu(handed);
    }
    if (menuOffset)
        button->setMenuOffset(*menuOffset);
    if (menuLocation)
        button->setMenuLocation(*menuLocation);
}

void IconButtonBuilder::configureWidget(QWidget *widget)
{
    MenuButtonBuilder::configureWidget(widget);
    auto *button = static_cast<IconButton *>(widget);
    if (iconSize)
        button->setIconSize(actualIconSize && !icon.isNull() ? IconTools::actualSize(icon, *iconSize) : *iconSize);
    if (iconAlignment)
        button->setIconAlignment(*iconAlignment);
    if (!icon.isNull())
        button->setIcon(icon);
    if (pressIconEnabled)
        button->setPressIconEnabled(*pressIconEnabled);
    if (iconMasked)
        button->setIconMasked(*iconMasked);
}

ActionData getRoundedCloseActionData(const TextData &textData)
{
    const IconDataV2 icon(QStringLiteral(":/UIStyle/close_rounded.svg"), IconState::Hover);
    return ActionData(QString::fromLatin1(cCloseActionName), textData, icon.toData(IconTheme::Default));
}
