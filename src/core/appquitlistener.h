#pragma once

#include <QObject>

#include <memory>

class QCoreApplication;
class AppQuitListenerPrivate;

// Records, for the whole process, that the application is about to quit:
// deferred deletion then becomes immediate and new asynchronous work runs
// synchronously at once. Lives in the GUI thread.
class AppQuitListener : public QObject
{
    Q_OBJECT

public:
    ~AppQuitListener() override;

    // The one listener, created on first use and destroyed at process exit.
    static AppQuitListener *shared();

    // Follows the application's aboutToQuit. Called once by the application
    // object at start-up; another application (or none) resets the flag.
    void install(QCoreApplication *application);
    bool isAboutToQuit() const;

signals:
    // Emitted once, when the flag turns true.
    void aboutToQuit();

private:
    AppQuitListener();
    void setAboutToQuit(bool aboutToQuit);

    std::unique_ptr<AppQuitListenerPrivate> d;
};
