#pragma once

#include "ui/widgets/controlwidget.h"

class ButtonGroup;

class AbstractButtonPrivate : public ControlWidgetPrivate
{
public:
    // The button defaults: fixed size, every interaction flag, strong focus.
    void initialize();

    ButtonGroup *group = nullptr; // Not owned.
    bool checkable = false;
    QString savedToolTip;
    QString checkedToolTip;
};

// The base of every button: pressed, clicked and toggled from the control's
// press changes, the checkable state, a second tool tip while checked,
// programmatic clicks and shortcuts, membership in one button group. Does not
// paint. GUI thread.
class AbstractButton : public ControlWidget
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
    Q_PROPERTY(bool checkable READ isCheckable WRITE setCheckable)
    Q_PROPERTY(QString checkedToolTip READ checkedToolTip WRITE setCheckedToolTip)
public:
    explicit AbstractButton(QWidget *parent = nullptr);
    ~AbstractButton() override;

    bool isCheckable() const;
    void setCheckable(bool checkable);
    bool isChecked() const { return stateFlagOn(ControlStateFlag::Checked); }
    void setChecked(bool checked);
    QString checkedToolTip() const;
    void setCheckedToolTip(const QString &toolTip);
    void click(PressReason reason = PressReason::Other);
    ButtonGroup *group() const;
    // Stores the pointer only; ButtonGroup::addButton and removeButton call it.
    void setGroup(ButtonGroup *group);

    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    void pressed(PressReason reason);
    void clicked(bool checked);
    void toggled(bool checked);

protected:
    AbstractButton(AbstractButtonPrivate *d, QWidget *parent);
    AbstractButtonPrivate *buttonPrivate() const { return static_cast<AbstractButtonPrivate *>(d.get()); }
    bool event(QEvent *event) override;
    void shortcutEvent(QShortcutEvent *event) override;
    void stateFlagChanged(ControlStateFlag flag, bool on, const QVariant &data) override;

private:
    void swapToolTips(bool checked);
};

class AbstractButtonBuilder : public ControlWidgetBuilder<AbstractButton>
{
public:
    AbstractButtonBuilder() { objectType = ObjectType::Button; }
    QWidget *createWidget() override = 0;
    void configureWidget(QWidget *widget) override;

    AbstractButtonBuilder &setCheckable(bool value) { checkable = value; return *this; }
    AbstractButtonBuilder &setChecked(bool value) { checked = value; return *this; }
    AbstractButtonBuilder &setCheckedToolTip(const QString &value) { checkedToolTip = value; return *this; }
    AbstractButtonBuilder &setGroup(ButtonGroup *value, const QVariant &key = QVariant())
    {
        group = value;
        groupKey = key;
        return *this;
    }

    std::optional<bool> checkable;
    std::optional<bool> checked;
    QString checkedToolTip;
    ButtonGroup *group = nullptr; // Not owned.
    QVariant groupKey;
};
