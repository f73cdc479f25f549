#pragma once

#include <QObject>

class QSocketNotifier;

// SIGINT and SIGTERM (Ctrl+C in the terminal, the service manager's stop)
// ask the application to quit in order, as the quit command would: the
// login ends and the log is closed. The signal handler only writes a byte
// into a pipe; the GUI thread reads it and quits.
class QuitOnSignal : public QObject
{
    Q_OBJECT

public:
    explicit QuitOnSignal(QObject *parent = nullptr);
    ~QuitOnSignal() override;

private:
    QSocketNotifier *m_notifier = nullptr; // Owned (child).
};
