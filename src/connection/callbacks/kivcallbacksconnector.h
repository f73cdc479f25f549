#pragma once

#include <QObject>

#include <memory>

class CSTACallbacksConnector;
class CstaWrapper;
class KivCallbacksConnectorPrivate;
class KivConnectionListener;

// The one object per protocol facade that collects the connectors, builds
// the whole callback table from them (in installation order; a later
// connector that writes a member already written wins) and installs it into
// the facade only while its connection listener reports the link up. At
// every other moment the facade's table is empty. Construction clears the
// facade's table; destruction leaves the facade alone. GUI thread.
class KivCallbacksConnector : public QObject
{
    Q_OBJECT

public:
    KivCallbacksConnector(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivCallbacksConnector() override;

    // Appends a connector not yet listed (null and repeats are ignored), then
    // rebuilds the table.
    void installConnector(CSTACallbacksConnector *connector);
    // Takes the connector out if listed, then rebuilds the table.
    void removeConnector(CSTACallbacksConnector *connector);

    KivConnectionListener *connectionListener() const;
    // Follows the listener's connected/disconnected and its destruction; the
    // table is installed at once when it already reports the link up.
    void setConnectionListener(KivConnectionListener *listener);

private:
    std::unique_ptr<KivCallbacksConnectorPrivate> d;
};
