#pragma once

#include "core/basicerror.h"
#include "data/calls/callvalues.h"

#include <QObject>

#include <memory>

class CallModel;
class CallRequestHandlerPrivate;
class CstaSession;
class SoftPhone;

// The one gate of outgoing call requests: refuses a number that is no phone
// number or already has a call of the same group (errorOccurred), drops a
// repeat of a request made less than 1000 ms ago and not yet seen as a new
// call, and places the others through the softphone when it is active, else
// through the session. GUI thread.
class CallRequestHandler : public QObject
{
    Q_OBJECT

public:
    // None is owned; the softphone and the session may be null (nothing is
    // placed then), the call model too (no duplicate check).
    CallRequestHandler(SoftPhone *softPhone, CstaSession *session, CallModel *callModel,
                       QObject *parent = nullptr);
    ~CallRequestHandler() override;

    void makeCall(const MakeCall &request);
    void makeVideoCall(const MakeCall &request);

signals:
    void errorOccurred(const BasicError &error);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    friend class CallRequestHandlerPrivate;
    std::unique_ptr<CallRequestHandlerPrivate> d;
};
