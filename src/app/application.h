#pragma once

#include <QApplication>
#include <QStringList>

class AppArgumentsHandler;
class AppManager;
class InterProcessChannel;

// The application object: sets the process-wide identity and owns the three
// objects that deal with other instances of the same user and with
// arguments: the local channel, the registry of running instances and the
// arguments handler. GUI thread.
class Application : public QApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    // "<application data folder>_VESTO", the same for every process of one
    // user; computed once.
    static QString instanceKey();
    static QString applicationCorrectName();

    // False when checkOtherSession is set and another instance of this user
    // runs, or when the channel cannot listen.
    bool initInstance(bool checkOtherSession);
    void sendArgumentsToPreviousInstance(const QStringList &arguments);
    void processArguments(const QStringList &arguments);

    AppArgumentsHandler *argumentsHandler() const { return m_argumentsHandler; }

    bool event(QEvent *event) override;

private:
    void messageReceived(const QString &text);
    void sendMessage(const QString &text);

    InterProcessChannel *m_channel;          // Owned (child).
    AppManager *m_appManager;                // Owned (child).
    AppArgumentsHandler *m_argumentsHandler; // Owned (child).
};
