#pragma once

#include <QMetaType>
#include <QString>

// Where a popup goes relative to its anchor: above or below, with the left
// edges, the right edges or the centres aligned. Stored by name in settings.
class DisplayLocation
{
public:
    enum Flag {
        Left = 1,
        Right = 2,
        Center = 4,
        Top = 32,
        Bottom = 64,
    };
    enum Value {
        TopLeft = Top | Left,
        TopRight = Top | Right,
        TopCenter = Top | Center,
        BottomLeft = Bottom | Left,
        BottomRight = Bottom | Right,
        BottomCenter = Bottom | Center,
    };

    DisplayLocation() = default;
    DisplayLocation(Value value)
        : value(value)
    {
    }

    // An exact name, else "topRight".
    static DisplayLocation fromString(const QString &text);
    // One of the six values, else TopRight.
    static DisplayLocation fromValue(int value);
    // The stored name; "" for a value that is none of the six.
    QString toString() const;

    bool testFlag(Flag flag) const { return (value & flag) != 0; }
    int toInt() const { return value; }

    friend bool operator==(DisplayLocation a, DisplayLocation b) { return a.value == b.value; }
    friend bool operator!=(DisplayLocation a, DisplayLocation b) { return a.value != b.value; }

    int value = TopRight;
};

// The display text, translated; "" for an invalid value.
QString toUIString(DisplayLocation location);

Q_DECLARE_METATYPE(DisplayLocation)
