#pragma once

#include <QObject>

// The one way the user interface logs out or quits the application. The data
// hub connects quitRequested directly to closing the modal dialogs, so they
// are closed before the event loop is told to stop. GUI thread.
class ApplicationBridge : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationBridge(QObject *parent = nullptr);

public slots:
    void logout();
    // Emits quitRequested, then asks the event loop to quit.
    void quit();

signals:
    void logoutRequested();
    void quitRequested();
};
