#pragma once

#include <QObject>

// Whether the PBX connection is available, for the user interface. It
// follows a connection-lost listener's connectionLostChanged(bool lost)
// signal when given one. GUI thread.
class ConnectionBridge : public QObject
{
    Q_OBJECT
public:
    // listener: any object with the signal connectionLostChanged(bool);
    // not owned, may be null.
    explicit ConnectionBridge(QObject *listener = nullptr, QObject *parent = nullptr);
    ~ConnectionBridge() override;

    // The live instance, or null.
    static ConnectionBridge *instance();

    bool isAvailable() const { return available; }
    // Emits connectionChanged only when the value changes.
    void setConnection(bool available);

signals:
    void connectionChanged(bool available);

private slots:
    void onConnectionLostChanged(bool lost);

private:
    bool available = true;
};
