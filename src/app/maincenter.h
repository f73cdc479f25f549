#pragma once

#include <QObject>

class ConsoleStatus;
class DataManager;
class LoginManager;
class MainCenterPrivate;
class WindowManager;

// Creates, connects and owns the central objects of the running program for
// the whole run, across any number of logins and logouts. One per process,
// created by main after the arguments and destroyed when the application
// quits. GUI thread.
class MainCenter : public QObject
{
    Q_OBJECT

public:
    explicit MainCenter(QObject *parent = nullptr);
    // Ends the login first (the PBX link goes before everything else).
    ~MainCenter() override;

    LoginManager *loginManager() const;
    ConsoleStatus *consoleStatus() const;
    DataManager *dataManager() const;
    // The top windows: the login window, then the main window.
    WindowManager *windowManager() const;

private:
    MainCenterPrivate *d;
};
