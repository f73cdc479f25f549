#pragma once

#include "core/stringconverter.h"

#include <QFlags>
#include <QHash>
#include <QIcon>
#include <QMap>
#include <QString>
#include <QStringList>

// Descriptions of what a control says and shows, made before any widget
// exists: texts, icon files per visual state and whole actions. Plain
// copyable values; builders of the widget library turn them into controls.

// One visual variant of an icon; combined as IconStates.
enum class IconState : int {
    Hover = 1,
    Pressed = 2,
    Disabled = 4,
    Checked = 8,
};
Q_DECLARE_FLAGS(IconStates, IconState)
Q_DECLARE_OPERATORS_FOR_FLAGS(IconStates)

template<>
struct StringConverter<IconState>
{
    // The text of a single flag; "" for 0, combinations and other bits.
    static QString toString(IconState state);
    // The exact texts "hover", "pressed", "disabled", "checked"; 0 otherwise.
    static IconState fromString(const QString &text);
};

// Hover wins over pressed, pressed over disabled.
QIcon::Mode toQIconMode(IconStates states);

// The family of icon files: 0 the default theme, 1 the alternative one.
enum class IconTheme : int {
    Default = 0,
    Alternative = 1,
};
// "alt" for the alternative theme, "" otherwise.
QString toString(IconTheme theme);

// What a control says: its text, and the text shown while it is checked
// (empty when the text does not change).
class TextData
{
public:
    TextData() = default;
    TextData(const QString &text, const QString &checkedText = QString())
        : text(text)
        , checkedText(checkedText)
    {
    }
    // The checked text while checked, falling back to the text.
    QString textFor(bool checked) const { return checked && !checkedText.isEmpty() ? checkedText : text; }

    friend bool operator==(const TextData &a, const TextData &b) { return a.text == b.text && a.checkedText == b.checkedText; }
    friend bool operator!=(const TextData &a, const TextData &b) { return !(a == b); }

    QString text;
    QString checkedText;
};

// File path per visual variant; key 0 is the normal variant.
class IconData
{
public:
    IconData() = default;
    explicit IconData(const QString &fileName);

    bool isEmpty() const { return files.isEmpty(); }
    // Each entry added in ascending key order with its mode and state; an
    // empty map gives a null icon.
    QIcon toIcon() const;

    friend bool operator==(const IconData &a, const IconData &b) { return a.files == b.files; }
    friend bool operator!=(const IconData &a, const IconData &b) { return !(a == b); }

    QMap<int, QString> files;
};

// The compact description an IconData is derived from: the base file and the
// states for which variant files exist beside it.
class IconDataV2
{
public:
    IconDataV2() = default;
    IconDataV2(const QString &fileName, IconStates states = {})
        : states(states)
        , fileName(fileName)
    {
    }

    IconData toData(IconTheme theme = IconTheme::Default) const;
    QIcon toIcon(IconTheme theme = IconTheme::Default) const { return toData(theme).toIcon(); }

    friend bool operator==(const IconDataV2 &a, const IconDataV2 &b) { return a.states == b.states && a.fileName == b.fileName; }

    IconStates states;
    QString fileName; // empty: no icon
};

// One value of an action enumeration T; the owning area specialises the
// getAction... templates for T.
template<typename T>
struct ActionDataInterface
{
    T value;
};
template<typename T>
struct ActionDataV2Interface
{
    T value;
};

template<typename T>
QString getActionName(T value);
template<typename T>
TextData getActionTextData(T value);
template<typename T>
IconDataV2 getActionIconDataV2(T)
{
    return IconDataV2();
}
template<typename T>
QStringList getActionMimeTypes(T)
{
    return QStringList();
}

// One complete action: its name (the object name of what is made from it),
// its texts and its icon resolved for one theme.
class ActionData
{
public:
    ActionData() = default;
    ActionData(const QString &name, const TextData &text, const IconData &icon)
        : name(name)
        , text(text)
        , icon(icon)
    {
    }
    template<typename T>
    ActionData(const ActionDataInterface<T> &value, IconTheme theme)
        : name(getActionName<T>(value.value))
        , text(getActionTextData<T>(value.value))
        , icon(getActionIconDataV2<T>(value.value).toData(theme))
    {
    }

    QString name;
    TextData text;
    IconData icon;
};

// The form used by tabs and filter buttons, with the MIME types they accept
// in drag and drop.
class ActionDataV2
{
public:
    ActionDataV2() = default;
    ActionDataV2(const QString &name, const TextData &text, const IconData &icon, const QStringList &mimeTypes)
        : name(name)
        , text(text)
        , icon(icon)
        , mimeTypes(mimeTypes)
    {
    }
    template<typename T>
    ActionDataV2(const ActionDataV2Interface<T> &value, IconTheme theme)
        : name(StringConverter<T>::toString(value.value))
        , text(getActionTextData<T>(value.value))
        , icon(getActionIconDataV2<T>(value.value).toData(theme))
        , mimeTypes(getActionMimeTypes<T>(value.value))
    {
    }

    QString name;
    TextData text;
    IconData icon;
    QStringList mimeTypes;
};

// The icons already loaded, by file path, so each file is decoded once per
// process. GUI thread only: elsewhere every call is a miss and stores
// nothing; clear() also works once the application is closing down.
class IconCache
{
public:
    static bool find(const QString &fileName, QIcon *icon);
    static bool insert(const QString &fileName, const QIcon &icon);
    static bool remove(const QString &fileName);
    static void clear();
    static int count();

private:
    static QHash<QString, QIcon> _iconMap;
};
