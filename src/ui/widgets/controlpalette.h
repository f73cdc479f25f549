#pragma once

#include <QBrush>
#include <QFlags>
#include <QHash>
#include <QMap>
#include <QMetaType>
#include <memory>

enum class ControlStateFlag {
    Hover = 0x01,
    Focus = 0x02,
    Pressed = 0x04,
    Disabled = 0x08,
    Checked = 0x10,
};
Q_DECLARE_FLAGS(ControlState, ControlStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlState)

class ControlPalettePrivate
{
public:
    // The brush stored under exactly that combination, or a default brush.
    QBrush brush(int role, ControlState states) const;

    QHash<int, QMap<int, QBrush>> table;
};

// The brushes a control paints with, per role and state combination, with
// one resolution rule. Implicitly shared; GUI thread.
class ControlPalette
{
public:
    ControlPalette();

    // The entry with the greatest combination contained in the state;
    // greyed when the state is disabled and the entry is not.
    QBrush brush(int role, ControlState state) const;
    // True when the palette changed; a default brush removes the entry.
    bool setBrush(int role, ControlState states, const QBrush &brush);
    void unite(const ControlPalette &other);
    bool isSharedWith(const ControlPalette &other) const { return d == other.d; }

    friend bool operator==(const ControlPalette &a, const ControlPalette &b);
    friend bool operator!=(const ControlPalette &a, const ControlPalette &b) { return !(a == b); }

private:
    void detach();
    std::shared_ptr<ControlPalettePrivate> d;
};

Q_DECLARE_METATYPE(ControlState)
