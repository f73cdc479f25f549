#pragma once

#include <QPointer>
#include <QWidget>

class QBoxLayout;

// Moves a widget out of its parent and layout into a target layout, leaving
// an empty placeholder of the same size policy in its old place, and puts it
// back in place of the placeholder when another widget (or none) is taken.
// GUI thread.
class WidgetTakeObject
{
public:
    // target: not owned; stretch: the stretch of the taken widget there.
    explicit WidgetTakeObject(QBoxLayout *target, int stretch = 0);
    ~WidgetTakeObject();
    WidgetTakeObject(const WidgetTakeObject &) = delete;
    WidgetTakeObject &operator=(const WidgetTakeObject &) = delete;

    QWidget *widget() const { return taken; }
    // Gives the previous widget back, then takes this one (null: none).
    void setWidget(QWidget *widget);

private:
    void giveBack();

    QBoxLayout *target;
    int stretch;
    QPointer<QWidget> taken;
    QPointer<QWidget> placeholder;
};
