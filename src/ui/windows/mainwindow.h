#pragma once

#include "ui/windows/window.h"

#include <QFlags>
#include <QPointer>

class MainFrontWidget;
class MainWidget;
class QStackedLayout;
class StackedLayout;

// The window the user works in after login. Shows the full-mode or the
// mini-mode widget by its window mode, keeps a saved geometry per mode,
// saves and restores the mode with the login profile, carries the user and
// server in its title and decides what closing it means. Above the mode
// widget the front widget shows whole-window overlaps. GUI thread.
class MainWindow : public Window
{
    Q_OBJECT
public:
    enum WindowOption {
        RestoreView = 1,
        SaveView = 2,
    };
    Q_DECLARE_FLAGS(WindowOptions, WindowOption)

    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    MainWindowMode windowMode() const { return mode; }
    MainWidget *mainWidget() const { return modeWidget; }
    MainFrontWidget *frontWidget() const { return front; }

    void setContext(WindowContext *context) override;
    void save() override;
    void restore() override;

    // The user name and the PBX server address shown in the title.
    void setUserTitle(const QString &userName, const QString &serverAddress);

    // Closing: with "UI/closeBehavior" true the application quits through
    // the application bridge; otherwise the application is hidden when a
    // tray icon can bring it back, and the window is minimised when not.
    bool isQuitting() const { return quitting; }

public slots:
    void setWindowMode(MainWindowMode mode);

signals:
    void windowModeAboutToBeChanged(MainWindowMode mode);
    void windowModeChanged(MainWindowMode mode);

private slots:
    void resetModeWidget();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void switchMode(MainWindowMode mode, WindowOptions options);
    void saveGeometryOf(MainWindowMode mode);
    void restoreGeometryOf(MainWindowMode mode);

    MainWindowMode mode = MainWindowMode::NoMode;
    MainWidget *modeWidget = nullptr; // Child.
    QWidget *container = nullptr;     // Child; holds the mode widget.
    MainFrontWidget *front = nullptr; // Child.
    StackedLayout *stack = nullptr;
    QPointer<WindowContext> context;
    bool quitting = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MainWindow::WindowOptions)
