#pragma once

#include "calls/callpaneltype.h"

#include <QWidget>

#include <memory>

class ExtendedCallPageWidgetPrivate;
class StackedWidget;

// The strip at the top of a full-mode page with calls that holds the
// page's call panels: Regular panels on a stack, at most one Monitored
// panel fixed above it. Hidden while it holds no panel. GUI thread.
class ExtendedCallPageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ExtendedCallPageWidget(QWidget *parent = nullptr);
    ~ExtendedCallPageWidget() override;

    // None of them takes ownership of the widget.
    void pushWidget(CallPanelType type, QWidget *widget);
    void popWidget(CallPanelType type, QWidget *widget);
    void removeWidget(CallPanelType type, QWidget *widget);

    QWidget *monitoredWidget() const;
    StackedWidget *stack() const;

private:
    friend class ExtendedCallPageWidgetPrivate;
    std::unique_ptr<ExtendedCallPageWidgetPrivate> d;
};

class ExtendedCallPageWidgetPrivate
{
public:
    explicit ExtendedCallPageWidgetPrivate(ExtendedCallPageWidget *q);

    // Shown while a fixed panel is set or the stack holds a panel.
    void showHideWidget();
    // Takes the widget out when it is the fixed panel, without the
    // visibility update.
    void removeMonitoredWidget(QWidget *widget);

    QWidget *monitored = nullptr; // Not owned.
    StackedWidget *stack = nullptr; // Child.
    ExtendedCallPageWidget *q;
};
