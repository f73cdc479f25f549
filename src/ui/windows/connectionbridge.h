#pragma once

#include <QObject>

class KivConnectionLostListener;

// Whether the PBX connection is available, for the user interface. It
// follows a connection-lost listener's connectionLostChanged signal when
// given one: available exactly while the link is not lost. GUI thread.
class ConnectionBridge : public QObject
{
    Q_OBJECT
public:
    // listener: not owned, may be null. Its state at construction counts.
    explicit ConnectionBridge(KivConnectionLostListener *listener = nullptr, QObject *parent = nullptr);
    ~ConnectionBridge() override;

    // The live instance, or null.
    static ConnectionBridge *instance();

    bool isAvailable() const { return available; }
    // Emits connectionChanged only when the value changes.
    void setConnection(bool available);

signals:
    void connectionChanged(bool available);

private:
    bool available = true;
};
