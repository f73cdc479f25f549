#include "ui/widgets/abstractbutton.h"

#include "ui/widgets/buttongroup.h"

#include <QShortcutEvent>

void AbstractButtonPrivate::initialize()
{
    q->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    q->setInteractionFlags(ControlInteractionFlags(0xF));
    q->setFocusPolicy(Qt::StrongFocus);
}

AbstractButton::AbstractButton(QWidget *parent)
    : AbstractButton(new AbstractButtonPrivate, parent)
{
}

AbstractButton::AbstractButton(AbstractButtonPrivate *dd, QWidget *parent)
    : ControlWidget(dd, parent)
{
    dd->initialize();
}

AbstractButton::~AbstractButton()
{
    if (ButtonGroup *group = buttonPrivate()->group)
        group->removeButton(this);
}

bool AbstractButton::isCheckable() const
{
    return buttonPrivate()->checkable;
}

void AbstractButton::setCheckable(bool checkable)
{
    if (checkable == buttonPrivate()->checkable)
        return;
    buttonPrivate()->checkable = checkable;
    if (!checkable)
        setChecked(false);
}

void AbstractButton::setChecked(bool checked)
{
    if (isChecked() == checked)
        return;
    AbstractButtonPrivate *p = buttonPrivate();
    if (!p->checkable && checked)
        return;
    if (p->checkable && !checked && p->group && p->group->isExclusiveChecked(this))
        return;
    d->setStateFlag(ControlStateFlag::Checked, checked);
    emit toggled(checked);
}

QString AbstractButton::checkedToolTip() const
{
    return buttonPrivate()->checkedToolTip;
}

void AbstractButton::setCheckedToolTip(const QString &toolTip)
{
    AbstractButtonPrivate *p = buttonPrivate();
    if (toolTip == p->checkedToolTip)
        return;
    const bool oldEmpty = p->checkedToolTip.isEmpty();
    p->checkedToolTip = toolTip;
    if (!isChecked())
        return;
    if (!oldEmpty && !toolTip.isEmpty())
        setToolTip(toolTip);
    else if (oldEmpty)
        swapToolTips(true);
    else
        swapToolTips(false);
}

void AbstractButton::swapToolTips(bool checked)
{
    AbstractButtonPrivate *p = buttonPrivate();
    if (checked) {
        p->savedToolTip = toolTip();
        setToolTip(p->checkedToolTip);
    } else {
        const QString saved = p->savedToolTip;
        p->savedToolTip.clear();
        setToolTip(saved);
    }
}

void AbstractButton::click(PressReason reason)
{
    if (!isEnabled() || isPressed() || !d->isPressAllowed(reason))
        return;
    d->setStateFlag(ControlStateFlag::Pressed, true, QVariant::fromValue(reason));
    d->setStateFlag(ControlStateFlag::Pressed, false, QVariant::fromValue(reason));
}

ButtonGroup *AbstractButton::group() const
{
    return buttonPrivate()->group;
}

void AbstractButton::setGroup(ButtonGroup *group)
{
    buttonPrivate()->group = group;
}

bool AbstractButton::event(QEvent *event)
{
    AbstractButtonPrivate *p = buttonPrivate();
    if (event->type() == QEvent::ToolTipChange && isChecked() && !p->checkedToolTip.isEmpty()
        && toolTip() != p->checkedToolTip)
        p->savedToolTip = toolTip();
    return ControlWidget::event(event);
}

void AbstractButton::shortcutEvent(QShortcutEvent *event)
{
    if (!interactionFlagOn(ControlInteractionFlag::PressAccessibleByKeyboard))
        return;
    if (focusPolicy() != Qt::NoFocus)
        setFocus(Qt::ShortcutFocusReason);
    if (event->isAmbiguous()) {
        window()->setAttribute(Qt::WA_KeyboardFocusChange);
        return;
    }
    click(PressReason::Keyboard);
}

void AbstractButton::stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data)
{
    if (flag == ControlStateFlag::Pressed) {
        const PressReason before = pressReason();
        ControlWidget::stateFlagChanged(flag, on, data);
        const PressReason reason = data.value<PressReason>();
        if (on) {
            emit pressed(reason);
            return;
        }
        if (before != PressReason::None && before == reason) {
            if (interactionFlagOn(ControlInteractionFlag::CheckAccessible))
                setChecked(!isChecked());
            emit clicked(isChecked());
        }
        return;
    }
    ControlWidget::stateFlagChanged(flag, on, data);
    if (flag == ControlStateFlag::Checked && !buttonPrivate()->checkedToolTip.isEmpty())
        swapToolTips(on);
}

void AbstractButtonBuilder::configureWidget(QWidget *widget)
{
    ControlWidgetBuilder<AbstractButton>::configureWidget(widget);
    auto *button = static_cast<AbstractButton *>(widget);
    if (!checkedToolTip.isEmpty())
        button->setCheckedToolTip(checkedToolTip);
    if (checkable)
        button->setCheckable(*checkable);
    if (checked)
        button->setChecked(*checked);
    if (group)
        group->addButton(groupKey, button);
}
