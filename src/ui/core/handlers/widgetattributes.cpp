#include "ui/core/handlers/widgetattributes.h"

#include <QWidget>

static_assert(int(Qt::WA_AttributeCount) <= int(ToolkitAttribute::MouseInteractive),
              "toolkit attributes must not collide with Qt's");
// Qt keeps attributes 32 and up in four words: room up to 159.
static_assert(int(ToolkitAttribute::MouseNonInteractive) < 32 + 4 * 32, "no room for the toolkit attributes");

void setToolkitAttribute(QWidget *widget, ToolkitAttribute attribute, bool on)
{
    if (widget)
        widget->setAttribute(Qt::WidgetAttribute(int(attribute)), on);
}

bool testToolkitAttribute(const QWidget *widget, ToolkitAttribute attribute)
{
    return widget && widget->testAttribute(Qt::WidgetAttribute(int(attribute)));
}
