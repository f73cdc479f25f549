#include "data/calls/callrequesthandler.h"

#include "data/calls/callmodel.h"
#include "data/calls/callmodelitemdata.h"
#include "data/calls/softphone.h"
#include "models/events/itemmodellistener.h"
#include "session/cstasession.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QPointer>
#include <QTimerEvent>

namespace {

// Requests are forgotten 1000 ms after the newest accepted one.
constexpr int PendingTimeoutMs = 1000;

} // namespace

class CallRequestHandlerPrivate
{
public:
    void initialize();
    bool allowMakeCall(const MakeCall &request);
    bool containsCall(const MakeCall &request) const;
    bool containsPendingCall(const MakeCall &request) const;
    void addPendingCall(const MakeCall &request);
    void callsAdded(const QStringList &ids);
    void errorOccurred(const BasicError &error) { emit q->errorOccurred(error); }
    void stop();

    QBasicTimer timer;
    QList<MakeCall> pending;
    QPointer<CallModel> callModel;
    ItemModelListener *listener = nullptr; // Child of q.
    SoftPhone *softPhone = nullptr;         // Not owned.
    QPointer<CstaSession> session;
    CallRequestHandler *q = nullptr;
};

void CallRequestHandlerPrivate::initialize()
{
    listener = new ItemModelListener(q);
    listener->setListenTypes({ItemModelEventType::RowsInsert});
    listener->setEnabled(false);
    listener->setModel(callModel);
    QObject::connect(listener, &ItemModelListener::eventTriggered, q,
                     [this](ItemModelEventType, const QModelIndexList &indexes) {
                         QStringList ids;
                         for (const QModelIndex &index : indexes)
                             ids.append(CallModelItemData(index).id());
                         callsAdded(ids);
                     });
}

bool CallRequestHandlerPrivate::allowMakeCall(const MakeCall &request)
{
    if (!request.isValid()) {
        qWarning("CallRequestHandlerPrivate::allowMakeCall: call(%s) is not valid",
                 qPrintable(request.toString()));
        errorOccurred(BasicError(
            QCoreApplication::translate("CallRequestHandler", "Can't make call. '%1' is not a number")
                .arg(request.number)));
        return false;
    }
    if (containsCall(request)) {
        qWarning("CallRequestHandlerPrivate::allowMakeCall: call(%s) is already exists",
                 qPrintable(request.toString()));
        errorOccurred(BasicError(
            QCoreApplication::translate("CallRequestHandler", "You already have a call with the number '%1'")
                .arg(request.number)));
        return false;
    }
    if (containsPendingCall(request)) {
        qWarning("CallRequestHandlerPrivate::allowMakeCall: call(%s) has already been made",
                 qPrintable(request.toString()));
        return false;
    }
    return true;
}

bool CallRequestHandlerPrivate::containsCall(const MakeCall &request) const
{
    if (!callModel)
        return false;
    for (const CallInfo &call : callModel->items()) {
        if (call.groupId == request.groupId && request.hasNumber(call.partyNumber))
            return true;
    }
    return false;
}

bool CallRequestHandlerPrivate::containsPendingCall(const MakeCall &request) const
{
    for (const MakeCall &made : pending) {
        if (made.groupId == request.groupId && request.hasNumber(made.number))
            return true;
    }
    return false;
}

void CallRequestHandlerPrivate::addPendingCall(const MakeCall &request)
{
    pending.append(request);
    timer.start(PendingTimeoutMs, q);
    listener->setEnabled(true);
}

void CallRequestHandlerPrivate::callsAdded(const QStringList &ids)
{
    if (pending.isEmpty() || !callModel)
        return;
    for (const QString &id : ids) {
        const CallInfo *call = callModel->getItem(id);
        if (!call)
            continue;
        for (int i = 0; i < pending.size(); ++i) {
            const MakeCall &made = pending.at(i);
            if (made.groupId == call->groupId && made.hasNumber(call->partyNumber)) {
                pending.removeAt(i);
                break;
            }
        }
        if (pending.isEmpty()) {
            stop();
            return;
        }
    }
}

void CallRequestHandlerPrivate::stop()
{
    timer.stop();
    pending.clear();
    listener->setEnabled(false);
}

CallRequestHandler::CallRequestHandler(SoftPhone *softPhone, CstaSession *session,
                                       CallModel *callModel, QObject *parent)
    : QObject(parent)
    , d(new CallRequestHandlerPrivate)
{
    d->q = this;
    d->softPhone = softPhone;
    d->session = session;
    d->callModel = callModel;
    d->initialize();
}

CallRequestHandler::~CallRequestHandler()
{
    d->timer.stop();
}

void CallRequestHandler::makeCall(const MakeCall &request)
{
    if (!d->allowMakeCall(request))
        return;
    d->addPendingCall(request);
    if (d->softPhone && d->softPhone->isActive())
        d->softPhone->makeCall(request.number, request.groupId);
    else if (d->session)
        d->session->makeCall(request.number, request.groupId);
}

void CallRequestHandler::makeVideoCall(const MakeCall &request)
{
    if (!d->allowMakeCall(request))
        return;
    d->addPendingCall(request);
    if (d->softPhone && d->softPhone->isActive())
        d->softPhone->makeVideoCall(request.number, request.groupId);
    else if (d->session)
        d->session->makeVideoCall(request.number, request.groupId);
}

void CallRequestHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    d->stop();
}
