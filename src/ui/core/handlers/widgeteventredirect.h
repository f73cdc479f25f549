#pragma once

#include "ui/core/handlers/eventhandler.h"

#include <QPointer>
#include <QSet>

// Forwards the input events that reach a container (the target) to one
// widget inside it, and hands them back to the container when that widget
// ignores them. GUI thread.
class WidgetEventRedirect : public WidgetEventHandler<QWidget>
{
    Q_OBJECT
public:
    explicit WidgetEventRedirect(QObject *parent = nullptr);

    QWidget *receiverWidget() const { return receiver; }
    void setReceiverWidget(QWidget *widget);
    void setTarget(QObject *target) override;
    bool canRedirect() const { return redirectable; }
    bool canRedirectEvent(QEvent *event) const;
    // A copy of the event for the receiver, or none; the caller owns it.
    QEvent *cloneEvent(QEvent *event) const;
    QPoint mapFromTarget(const QPointF &point) const;

protected:
    bool targetEvent(QEvent *event) override;

private:
    void update();

    QPointer<QWidget> receiver;
    bool redirectable = false;
    QSet<int> inFlight;
};

// Delivers one event to a widget, its children or its whole tree.
class WidgetEventNotifier
{
public:
    enum Target {
        Self = 1,
        Children = 2,
        Descendants = 4,
    };
    Q_DECLARE_FLAGS(Targets, Target)

    explicit WidgetEventNotifier(QWidget *widget)
        : widget(widget)
    {
    }

    void sendEvent(QEvent *event, Targets targets) const;
    static void sendEventToWidgets(QEvent *event, const QList<QWidget *> &widgets, Targets targets);
    static void sendEventToTopLevelWidgets(QEvent *event, Targets targets);

    QWidget *widget; // Not owned.
};

Q_DECLARE_OPERATORS_FOR_FLAGS(WidgetEventNotifier::Targets)
