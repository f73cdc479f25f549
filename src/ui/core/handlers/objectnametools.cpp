#include "ui/core/handlers/objectnametools.h"

#include <QObject>

QString toString(ObjectType type)
{
    static const char *const suffixes[] = {"Widget", "Frame",    "Button",   "Label",
                                           "Edit",   "ComboBox", "CheckBox", "Slider",
                                           "SpinBox", "Switch",  "Page",     "Window",
                                           "Popup",  "Header",   "Bar",      "Panel",
                                           "Item",   "ItemView", "SelectionItemView", "Completer",
                                           "Action", "Menu",     "Layout",   "FieldWidget"};
    const int value = static_cast<int>(type);
    return value >= 1 && value <= 24 ? QString::fromLatin1(suffixes[value - 1]) : QString();
}

QString ObjectNameBuilder::makeName() const
{
    QString prefix;
    const QObject *object = parent;
    for (int i = 0; i < 3 && object; ++i, object = object->parent()) {
        const QString objectName = object->objectName();
        if (!objectName.isEmpty() && !objectName.startsWith(QLatin1String("qt_"))) {
            prefix = objectName;
            break;
        }
    }
    return prefix + name + toString(type);
}

namespace ObjectNameTools {

QString getName(ObjectType type, const QString &name, QObject *parent)
{
    ObjectNameBuilder builder;
    builder.type = type;
    builder.parent = parent;
    builder.name = name;
    return builder.makeName();
}

} // namespace ObjectNameTools
