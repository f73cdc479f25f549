#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/failover/kivfailover.h"

#include <QObject>

#include <memory>

// The PBX's paired-node event of one PBX link. Lives on the GUI thread;
// failoverChanged is emitted on the protocol worker thread (receivers get it
// queued), never after the destructor has started.
class KivFailoverCSTAListener : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    explicit KivFailoverCSTAListener(QObject *parent = nullptr);
    ~KivFailoverCSTAListener() override;

    void connectCallbacks(_CSTACallbacks &callbacks) override;

signals:
    void failoverChanged(const KivFailover &failover);

private:
    class Private;
    std::unique_ptr<Private> d;
};
