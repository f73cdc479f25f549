#pragma once

#include "core/shorturl.h"

#include <QBasicTimer>
#include <QObject>

#include <chrono>
#include <memory>

class KivConnectionCheckerPrivate;

// After the link is lost, finds the moment the PBX address answers again:
// every interval it tries a plain TCP connection to host and port on the
// global thread pool (one probe at a time) and emits connectionRestored()
// when one succeeds. Never logs in. Lives on the GUI thread; only the probe
// runs on a pool thread. A probe cancelled by stopReconnect(), a new URL or
// interval, or destruction never counts as a restored connection.
class KivConnectionChecker : public QObject
{
    Q_OBJECT

public:
    explicit KivConnectionChecker(QObject *parent = nullptr);
    ~KivConnectionChecker() override;

    std::chrono::seconds interval() const;
    // Below 2 s gives 1 s. A new value stops a started checker.
    void setInterval(std::chrono::seconds interval);
    const StrongShortUrl &url() const;
    // A new URL stops a started checker.
    void setUrl(const StrongShortUrl &url);

    // True while waiting for the next probe.
    bool isReconnectStarted() const;
    // The first probe comes one interval later. Refused for an empty host.
    void startReconnect();
    void stopReconnect();

signals:
    void connectionRestored();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class KivConnectionCheckerPrivate;
    std::unique_ptr<KivConnectionCheckerPrivate> d;
};
