#include "ui/widgets/controlpalette.h"

QBrush ControlPalettePrivate::brush(int role, ControlState states) const
{
    const auto it = table.constFind(role);
    return it == table.cend() ? QBrush() : it->value(int(states));
}

ControlPalette::ControlPalette()
    : d(std::make_shared<ControlPalettePrivate>())
{
}

QBrush ControlPalette::brush(int role, ControlState state) const
{
    const auto it = d->table.constFind(role);
    if (it == d->table.cend())
        return QBrush();
    const QMap<int, QBrush> &entries = *it;
    for (auto entry = entries.cend(); entry != entries.cbegin();) {
        --entry;
        const int combination = entry.key();
        if ((combination & int(state)) != combination)
            continue;
        QBrush result = entry.value();
        if (state.testFlag(ControlStateFlag::Disabled) && !(combination & int(ControlStateFlag::Disabled))) {
            const QColor c = result.color();
            const int grey = (11 * c.red() + 16 * c.green() + 5 * c.blue()) / 32;
            result.setColor(QColor(grey, grey, grey, c.alpha()));
        }
        return result;
    }
    return QBrush();
}

void ControlPalette::detach()
{
    if (d.use_count() > 1)
        d = std::make_shared<ControlPalettePrivate>(*d);
}

bool ControlPalette::setBrush(int role, ControlState states, const QBrush &brush)
{
    if (d->brush(role, states) == brush)
        return false;
    detach();
    if (brush == QBrush()) {
        auto it = d->table.find(role);
        if (it != d->table.end()) {
            it->remove(int(states));
            if (it->isEmpty())
                d->table.erase(it);
        }
    } else {
        d->table[role].insert(int(states), brush);
    }
    return true;
}

void ControlPalette::unite(const ControlPalette &other)
{
    if (d == other.d || other.d->table.isEmpty())
        return;
    detach();
    if (d->table.isEmpty()) {
        d->table = other.d->table;
        return;
    }
    for (auto it = other.d->table.cbegin(); it != other.d->table.cend(); ++it) {
        auto own = d->table.find(it.key());
        if (own == d->table.end()) {
            d->table.insert(it.key(), it.value());
            continue;
        }
        for (auto entry = it->cbegin(); entry != it->cend(); ++entry)
            own->insert(entry.key(), entry.value());
    }
}

bool operator==(const ControlPalette &a, const ControlPalette &b)
{
    return a.d == b.d || a.d->table == b.d->table;
}
