#pragma once

#include "calls/callactiontype.h"

#include <QFrame>
#include <QMap>

class ActionData;
class QGridLayout;
class QMenu;
class ToolButton;

// A frame of controls, each bound to one action of type A; the owner checks,
// relabels, shows, hides and moves single controls by their action. GUI
// thread.
template<typename Control, typename A>
class DialActionButtonWidgetExtention : public QFrame
{
public:
    using QFrame::QFrame;

    // The control of an action, or null.
    Control *button(A action) const { return m_buttons.value(action); }

    virtual bool isChecked(A action) const = 0;
    virtual void setChecked(A action, bool checked) = 0;
    virtual void setButtonActionData(A action, const ActionData &data) = 0;

protected:
    QMap<A, Control *> m_buttons; // Children.
};

// The grid of the ten call controls of the dial call panel: mute, keypad,
// new call, transfer, hold, park, pause of automatic recording, end, answer
// and on-demand recording. Each control is an icon over its label; a click
// reports the action and the checked state the control reports. Mute and
// hold keep their checked state on a click (the owner sets it from the
// call); the two recording controls flip theirs. GUI thread.
class DialCallPanelActionWidget : public DialActionButtonWidgetExtention<ToolButton, CallActionType>
{
    Q_OBJECT

public:
    explicit DialCallPanelActionWidget(QWidget *parent = nullptr);

    void actionTriggered(CallActionType type, bool checked);
    bool isChecked(CallActionType action) const override;
    void setChecked(CallActionType action, bool checked) override;
    // Object name, icon and tooltip of the control.
    void setButtonActionData(CallActionType action, const ActionData &data) override;
    // The old menu of the answer control is deleted later; a null menu only
    // removes it.
    void setAnswerButtonMenu(QMenu *menu);
    // The end control into the bottom row's column 1 for Qt::AlignLeft,
    // column 2 for any other alignment.
    void moveEndCallButton(Qt::Alignment alignment);

signals:
    void triggered(CallActionType type, bool checked);

private:
    void addControl(CallActionType action, int row, int column, bool checkable, bool keepsState,
                    bool greenBorder, bool withLabel);

    QGridLayout *m_grid; // Child.
};
