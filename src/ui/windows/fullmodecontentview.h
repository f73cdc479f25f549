#pragma once

#include <QWidget>

class QTabWidget;
class TabPageActivationHandler;
class TabPageManager;
class WindowContext;

// The tab area of the full mode: the tab widget and the tab page manager
// that opens, pins, saves and restores its tabs. Destroying it stores the
// open tabs first. GUI thread.
class FullModeContentView : public QWidget
{
    Q_OBJECT
public:
    explicit FullModeContentView(QWidget *parent = nullptr);
    ~FullModeContentView() override;

    void setContext(WindowContext *context);
    QTabWidget *tabWidget() const { return tabs; }
    TabPageManager *tabPageManager() const { return manager; }
    // The selected tab page while the main window is active.
    TabPageActivationHandler *activationHandler() const { return activation; }

private:
    QTabWidget *tabs = nullptr;
    TabPageManager *manager = nullptr;
    TabPageActivationHandler *activation = nullptr;
};
