#include "ui/widgets/buttongroup.h"

#include "ui/widgets/abstractbutton.h"

class ButtonGroupPrivate
{
public:
    explicit ButtonGroupPrivate(ButtonGroup *q)
        : q(q)
    {
    }
    virtual ~ButtonGroupPrivate() = default;

    void trim(std::size_t n)
    {
        while (std::size_t(checked.size()) > n) {
            AbstractButton *oldest = checked.first();
            const int before = checked.size();
            oldest->setChecked(false);
            if (checked.size() == before)
                break; // the button refused: nothing more to do
        }
    }

    std::size_t modeLimit() const
    {
        if (checkMode == CheckMode::Multi)
            return checkLimit == 0 ? std::size_t(-1) : checkLimit;
        return 1;
    }

    void ensureExclusiveCheck()
    {
        if (checkMode != CheckMode::SingleStrong || !checked.isEmpty() || buttons.isEmpty())
            return;
        for (auto it = buttons.cbegin(); it != buttons.cend(); ++it) {
            if (it.key()->isCheckable()) {
                it.key()->setChecked(true);
                return;
            }
        }
    }

    void record(const QVariant &key, AbstractButton *button, bool on)
    {
        if (checked.contains(button) == on)
            return;
        if (on)
            checked.append(button);
        else
            checked.removeOne(button);
        emit q->toggled(key, button, on);
    }

    // Members by button; the hash's order is the group's order.
    QHash<AbstractButton *, QVariant> buttons;
    QHash<AbstractButton *, QList<QMetaObject::Connection>> connections;
    CheckMode checkMode = CheckMode::SingleStrong;
    unsigned long checkLimit = 0;
    QList<AbstractButton *> checked; // oldest first
    ButtonGroup *q;
};

ButtonGroup::ButtonGroup(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<ButtonGroupPrivate>(this))
{
}

ButtonGroup::ButtonGroup(CheckMode mode, QObject *parent)
    : ButtonGroup(parent)
{
    setCheckMode(mode);
}

ButtonGroup::~ButtonGroup()
{
    const bool blocked = blockSignals(true);
    removeButtons();
    blockSignals(blocked);
}

CheckMode ButtonGroup::checkMode() const
{
    return d->checkMode;
}

void ButtonGroup::setCheckMode(CheckMode mode)
{
    if (mode == d->checkMode)
        return;
    d->checkMode = mode;
    if (mode == CheckMode::Multi)
        return;
    d->trim(1);
    d->ensureExclusiveCheck();
}

unsigned long ButtonGroup::checkLimit() const
{
    return d->checkLimit;
}

void ButtonGroup::setCheckLimit(unsigned long limit)
{
    if (limit == d->checkLimit)
        return;
    const unsigned long old = d->checkLimit;
    d->checkLimit = limit;
    if (limit != 0 && old > limit && std::size_t(d->checked.size()) > limit)
        d->trim(limit);
}

void ButtonGroup::addButton(const QVariant &key, AbstractButton *button)
{
    if (!button || d->buttons.contains(button))
        return;
    if (ButtonGroup *other = button->group())
        other->removeButton(button);
    button->setGroup(this);
    d->buttons.insert(button, key);
    QList<QMetaObject::Connection> &links = d->connections[button];
    links << connect(button, &AbstractButton::clicked, this,
                     [this, key, button](bool checked) { emit clicked(key, button, checked); });
    links << connect(button, &AbstractButton::toggled, this, [this, key, button](bool checked) {
        d->record(key, button, checked);
        if (checked)
            d->trim(d->modeLimit());
    });
    if (button->isCheckable()) {
        d->record(key, button, button->isChecked());
        if (button->isChecked())
            d->trim(d->modeLimit());
    }
    d->ensureExclusiveCheck();
}

void ButtonGroup::removeButton(AbstractButton *button)
{
    if (!button || !d->buttons.contains(button))
        return;
    for (const auto &connection : d->connections.take(button))
        disconnect(connection);
    d->buttons.remove(button);
    button->setGroup(nullptr);
    if (d->checked.removeOne(button))
        d->ensureExclusiveCheck();
}

AbstractButton *ButtonGroup::removeButton(const QVariant &key)
{
    AbstractButton *found = button(key);
    if (found)
        removeButton(found);
    return found;
}

void ButtonGroup::removeButtons()
{
    QList<AbstractButton *> members = buttons();
    while (!members.isEmpty())
        removeButton(members.takeLast());
}

int ButtonGroup::count() const
{
    return d->buttons.size();
}

QList<AbstractButton *> ButtonGroup::buttons() const
{
    return d->buttons.keys();
}

QList<QVariant> ButtonGroup::buttonKeys() const
{
    return d->buttons.values();
}

AbstractButton *ButtonGroup::button(const QVariant &key) const
{
    for (auto it = d->buttons.cbegin(); it != d->buttons.cend(); ++it) {
        if (it.value() == key)
            return it.key();
    }
    return nullptr;
}

QVariant ButtonGroup::buttonKey(AbstractButton *button) const
{
    return d->buttons.value(button);
}

bool ButtonGroup::isChecked(AbstractButton *button) const
{
    return d->checked.contains(button);
}

bool ButtonGroup::isAnyChecked() const
{
    return !d->checked.isEmpty();
}

bool ButtonGroup::isExclusiveChecked(AbstractButton *button) const
{
    return d->checkMode == CheckMode::SingleStrong && d->checked.size() == 1 && d->checked.first() == button;
}

QList<AbstractButton *> ButtonGroup::checkedButtons() const
{
    return d->checked;
}

QList<QVariant> ButtonGroup::checkedKeys() const
{
    QList<QVariant> keys;
    for (AbstractButton *button : d->checked)
        keys << d->buttons.value(button);
    return keys;
}

AbstractButton *ButtonGroup::checkedButton() const
{
    return d->checked.isEmpty() ? nullptr : d->checked.first();
}

QVariant ButtonGroup::checkedKey() const
{
    return d->checked.isEmpty() ? QVariant() : d->buttons.value(d->checked.first());
}
