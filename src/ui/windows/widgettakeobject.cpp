#include "ui/windows/widgettakeobject.h"

#include <QBoxLayout>
#include <QLayout>

namespace {

// The layout that directly holds widget, searching nested layouts.
QLayout *holdingLayout(QLayout *layout, QWidget *widget)
{
    if (!layout)
        return nullptr;
    if (layout->indexOf(widget) >= 0)
        return layout;
    for (int index = 0; index < layout->count(); ++index) {
        if (QLayout *inner = holdingLayout(layout->itemAt(index)->layout(), widget))
            return inner;
    }
    return nullptr;
}

} // namespace

WidgetTakeObject::WidgetTakeObject(QBoxLayout *target, int stretch)
    : target(target)
    , stretch(stretch)
{
}

WidgetTakeObject::~WidgetTakeObject()
{
    giveBack();
}

void WidgetTakeObject::setWidget(QWidget *widget)
{
    if (widget == taken)
        return;
    giveBack();
    if (!widget)
        return;
    QWidget *oldParent = widget->parentWidget();
    QLayout *oldLayout = oldParent ? holdingLayout(oldParent->layout(), widget) : nullptr;
    if (oldLayout) {
        placeholder = new QWidget(oldParent);
        placeholder->setSizePolicy(widget->sizePolicy());
        delete oldLayout->replaceWidget(widget, placeholder);
    }
    taken = widget;
    target->addWidget(widget, stretch);
    widget->show();
}

void WidgetTakeObject::giveBack()
{
    QWidget *widget = taken;
    taken = nullptr;
    if (!widget) {
        delete placeholder;
        return;
    }
    target->removeWidget(widget);
    if (placeholder) {
        QWidget *oldParent = placeholder->parentWidget();
        QLayout *oldLayout = oldParent ? holdingLayout(oldParent->layout(), placeholder) : nullptr;
        widget->setParent(oldParent);
        if (oldLayout)
            delete oldLayout->replaceWidget(placeholder, widget);
        widget->show();
        delete placeholder;
    } else {
        widget->setParent(nullptr);
    }
}
