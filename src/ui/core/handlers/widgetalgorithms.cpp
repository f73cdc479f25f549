#include "ui/core/handlers/widgetalgorithms.h"

#include <QWidget>

namespace WidgetAlgorithms {

void foreachChildRecursive(QWidget *widget, const std::function<void(QWidget *)> &function)
{
    if (!widget)
        return;
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        if (!child->isWidgetType())
            continue;
        auto *childWidget = static_cast<QWidget *>(child);
        function(childWidget);
        foreachChildRecursive(childWidget, function);
    }
}

} // namespace WidgetAlgorithms
