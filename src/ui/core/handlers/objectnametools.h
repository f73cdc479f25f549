#pragma once

#include <QString>

class QObject;

// The kind of a named object; the name suffix of each kind.
enum class ObjectType : int {
    None = 0,
    Widget = 1,
    Frame,
    Button,
    Label,
    Edit,
    ComboBox,
    CheckBox,
    Slider,
    SpinBox,
    Switch,
    Page,
    Window,
    Popup,
    Header,
    Bar,
    Panel,
    Item,
    ItemView,
    SelectionItemView,
    Completer,
    Action,
    Menu,
    Layout,
    FieldWidget,
};

// The suffix; "" for None and values outside the enumeration.
QString toString(ObjectType type);

// Builds an object name from the nearest named ancestor, a short name and
// the kind: "ChatPage" + "send" + "Button".
class ObjectNameBuilder
{
public:
    QString makeName() const;

    ObjectType type = ObjectType::None;
    QObject *parent = nullptr; // Not owned.
    QString name;
};

class ObjectNameCoreBuilder
{
public:
    QString makeName() const { return prefix + name + typeName; }

    QString prefix;
    QString typeName;
    QString name;
};

namespace ObjectNameTools {
QString getName(ObjectType type, const QString &name, QObject *parent);
} // namespace ObjectNameTools
