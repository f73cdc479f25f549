#pragma once

#include <QFrame>
#include <QPointer>
#include <QVariant>

class HoverHandler;
class MouseClickHandler;
class QBoxLayout;
class QKeyEvent;
class QLabel;

// A row of a widget menu (the call session menu, the agent chat menu, the
// participant rows): a frame that can be triggered, shows an active
// (highlighted) state and carries a data value. GUI thread.
class AbstractActionItem : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool active READ isActive)
public:
    explicit AbstractActionItem(QWidget *parent = nullptr);
    AbstractActionItem(Qt::Orientation orientation, QWidget *parent);

    QBoxLayout *centralLayout() const { return layout; }

    virtual bool isActive() const;
    // Whether the state changed.
    virtual bool setActive(bool active) = 0;
    // Whether the key was used.
    virtual bool handleKeyPressEvent(QKeyEvent *event) = 0;
    virtual QVariant data() const;
    virtual void setData(const QVariant &data) = 0;

signals:
    void triggered();
    void activeChanged(bool active);

private:
    QBoxLayout *layout; // Installed on the item.
};

// A row that follows the mouse (active while hovered) and is triggered by a
// click or Return, Enter and Space; optionally checkable.
class ActionItem : public AbstractActionItem
{
    Q_OBJECT
    Q_PROPERTY(bool checked READ isChecked WRITE setChecked)
public:
    explicit ActionItem(QWidget *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    bool activeEnabled() const { return hoverHandler != nullptr; }
    void setActiveEnabled(bool enabled);
    bool triggerEnabled() const { return clickHandler != nullptr; }
    void setTriggerEnabled(bool enabled);
    bool isCheckable() const { return checkable; }
    void setCheckable(bool on);
    bool isChecked() const { return checked; }
    void setChecked(bool on);
    HoverHandler *hover() const { return hoverHandler; }
    MouseClickHandler *click() const { return clickHandler; }

    bool isActive() const override;
    bool setActive(bool active) override;
    bool handleKeyPressEvent(QKeyEvent *event) override;
    QVariant data() const override;
    void setData(const QVariant &data) override;
    virtual bool canTriggered() const;
    // Re-polishes the item so the style sheet shows its active state.
    virtual void invalidateStyle();

public slots:
    void activate();

signals:
    void toggled(bool checked);

private:
    bool checkable = false;
    bool checked = false;
    QVariant value;
    MouseClickHandler *clickHandler = nullptr; // Child while triggering is on.
    HoverHandler *hoverHandler = nullptr;      // Child while the active state is on.
};

// A thin line between groups of rows; never active, never triggered.
class SeparatorItem : public ActionItem
{
    Q_OBJECT
public:
    explicit SeparatorItem(QWidget *parent = nullptr);
};

// A head row with subitems below it that expand and collapse behind an
// arrow; at most one of its subitems is active at a time, and the arrow
// keys move between them. GUI thread.
class MenuItem : public AbstractActionItem
{
    Q_OBJECT
public:
    explicit MenuItem(QWidget *parent = nullptr);
    MenuItem(ActionItem *head, QWidget *parent);

    ActionItem *actionItem() const { return head; }
    // Only on an empty menu item.
    void setActionItem(ActionItem *head);
    void addSubitem(AbstractActionItem *item);
    // The head is refused; the widget stays where it is.
    void removeSubitem(AbstractActionItem *item);
    QList<AbstractActionItem *> subitemList() const { return subitems; }
    AbstractActionItem *activeSubitem() const;
    bool expanded() const { return isExpanded; }
    void setExpanded(bool expanded);
    void setArrowEnabled(bool enabled);
    QLabel *arrowLabel() const { return arrow; }

    bool isActive() const override;
    bool setActive(bool active) override;
    bool handleKeyPressEvent(QKeyEvent *event) override;
    QVariant data() const override;
    void setData(const QVariant &data) override;

public slots:
    virtual void removeAll();

signals:
    void expandedChanged(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void subitemActiveChanged(AbstractActionItem *item, bool active);
    void updateArrow();

    bool isExpanded = false;
    QPointer<QLabel> arrow;
    QPointer<ActionItem> head;
    QList<AbstractActionItem *> subitems; // Children of the item.
};

// Groups action items: re-emits their signals with the item, and keeps at
// most one checked in an exclusive group. Never owns the items.
class ActionItemGroup : public QObject
{
    Q_OBJECT
public:
    explicit ActionItemGroup(QObject *parent = nullptr);

    void addAction(ActionItem *item);
    void removeAction(ActionItem *item);
    QList<ActionItem *> actions() const { return items; }
    QList<ActionItem *> checkedActions() const;
    bool isEmpty() const { return items.isEmpty(); }
    bool exclusive() const { return isExclusive; }
    void setExclusive(bool exclusive) { isExclusive = exclusive; }

signals:
    void triggered(ActionItem *item);
    void activeChanged(ActionItem *item, bool active);
    void toggled(ActionItem *item, bool checked);

private:
    bool isExclusive = false;
    QList<ActionItem *> items; // Not owned.
};
