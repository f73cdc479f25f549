#pragma once

#include "connection/callbacks/cstacallbacksconnector.h"
#include "connection/failover/kivfailover.h"

#include <QObject>

#include <memory>

class CstaWrapper;

// The failover commands a PBX node sends over one link, and their
// acknowledgement to that node. Lives on the GUI thread; commandReceived is
// emitted on the protocol worker thread (receivers get it queued), never
// after the destructor has started.
class KivFailoverCommandCSTAHandler : public QObject, public CSTACallbacksConnector
{
    Q_OBJECT

public:
    KivFailoverCommandCSTAHandler(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivFailoverCommandCSTAHandler() override;

    void connectCallbacks(_CSTACallbacks &callbacks) override;
    // The acknowledgement of the command `id`.
    void acceptCommand(unsigned id);

signals:
    void commandReceived(const KivFailoverCommand &command);

private:
    class Private;
    std::unique_ptr<Private> d;
};
