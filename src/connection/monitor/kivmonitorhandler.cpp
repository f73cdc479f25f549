#include "connection/monitor/kivmonitorhandler.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/cstaresponsetools.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/callcontrolrequests.h"

#include <QDebug>

namespace {

void registerMonitorTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<KivMonitorStartResult>("KivMonitorStartResult");
        qRegisterMetaType<KivMonitorStopResult>("KivMonitorStopResult");
        qRegisterMetaType<BasicError>("BasicError");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

// ---- Protocol side ----

class KivMonitorCSTAHandler::Private
{
public:
    CstaWrapper *wrapper = nullptr; // not owned
    CallbackGuard guard;
};

KivMonitorCSTAHandler::KivMonitorCSTAHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->wrapper = wrapper;
}

KivMonitorCSTAHandler::~KivMonitorCSTAHandler()
{
    d->guard.close();
}

void KivMonitorCSTAHandler::startMonitor(const QString &extension)
{
    // Worker thread.
    AsyncResponseCallback callback = d->guard.guarded([this](_AsyncResponseParams &params) {
        const auto details = CSTAResponseTools::getResponseDetails<MonitorStartResponse>(params.response);
        if (details.error || !details.response) {
            emit monitorStarted(BasicError(details.error ? details.error->text : QString()));
            return;
        }
        emit monitorStarted(QString::fromStdString(details.response->monitorCrossRefID));
    });
    if (d->wrapper->CstaAsyncMonitorStart(extension.toUtf8().toStdString(), callback, true) < 0)
        emit monitorStarted(BasicError());
}

void KivMonitorCSTAHandler::stopMonitor(const QString &id)
{
    // Worker thread.
    AsyncResponseCallback callback = d->guard.guarded([this](_AsyncResponseParams &params) {
        const auto error = CSTAResponseTools::getResponseError(params.response);
        if (error && error->kind != CSTAResponseTools::ResponseErrorKind::NoResponse)
            emit monitorStopped(BasicError(error->text));
        else
            emit monitorStopped(KivMonitorStopResult());
    });
    if (d->wrapper->CstaAsyncMonitorStop(id.toUtf8().toStdString(), callback) < 0)
        emit monitorStopped(KivMonitorStopResult());
}

// ---- Handler ----

class KivMonitorHandler::Private
{
public:
    void setStatus(KivMonitorStatus value);
    void monitorStarted(const KivMonitorStartResult &result);
    void monitorStopped(const KivMonitorStopResult &result);

    QString id;
    KivMonitorStatus status = KivMonitorStatus::Idle;
    KivMonitorCSTAHandler *cstaHandler = nullptr; // child of the owner
    KivMonitorHandler *owner = nullptr;
};

void KivMonitorHandler::Private::setStatus(KivMonitorStatus value)
{
    if (status == value)
        return;
    status = value;
    owner->setReady(value == KivMonitorStatus::Started || value == KivMonitorStatus::Stopping);
}

void KivMonitorHandler::Private::monitorStarted(const KivMonitorStartResult &result)
{
    qDebug("KivMonitorHandlerPrivate::monitorStarted: id(%s), error(%s)",
           qUtf8Printable(result.hasValue() ? result.value() : QString()),
           qUtf8Printable(result.hasError() ? result.error().text() : QString()));
    if (status != KivMonitorStatus::Starting)
        return;
    if (result.hasError()) {
        setStatus(KivMonitorStatus::Idle);
        emit owner->errorOccurred(result.error());
        return;
    }
    id = result.value();
    setStatus(KivMonitorStatus::Started);
}

void KivMonitorHandler::Private::monitorStopped(const KivMonitorStopResult &result)
{
    qDebug("KivMonitorHandlerPrivate::monitorStopped: id(%s), error(%s)", qUtf8Printable(id),
           qUtf8Printable(result.hasError() ? result.error().text() : QString()));
    if (!owner->isReady())
        return;
    id.clear();
    setStatus(KivMonitorStatus::Idle);
    if (result.hasError())
        emit owner->errorOccurred(result.error());
}

KivMonitorHandler::KivMonitorHandler(CstaWrapper *wrapper, QObject *parent)
    : ReadyQObject(parent)
    , d(new Private)
{
    registerMonitorTypes();
    d->owner = this;
    d->cstaHandler = new KivMonitorCSTAHandler(wrapper, this);
    connect(d->cstaHandler, &KivMonitorCSTAHandler::monitorStarted, this,
            [this](const KivMonitorStartResult &result) { d->monitorStarted(result); });
    connect(d->cstaHandler, &KivMonitorCSTAHandler::monitorStopped, this,
            [this](const KivMonitorStopResult &result) { d->monitorStopped(result); });
}

KivMonitorHandler::~KivMonitorHandler() = default;

void KivMonitorHandler::startMonitor(const QString &extension)
{
    if (extension.isEmpty()) {
        qWarning("KivMonitorHandler::startMonitor: extension is empty");
        return;
    }
    if (d->status != KivMonitorStatus::Idle)
        return;
    qDebug("KivMonitorHandler::startMonitor: extension(%s)", qUtf8Printable(extension));
    d->setStatus(KivMonitorStatus::Starting);
    d->cstaHandler->startMonitor(extension);
}

void KivMonitorHandler::stopMonitor()
{
    if (d->status != KivMonitorStatus::Started)
        return;
    qDebug("KivMonitorHandler::stopMonitor: id(%s)", qUtf8Printable(d->id));
    d->setStatus(KivMonitorStatus::Stopping);
    d->cstaHandler->stopMonitor(d->id);
}

void KivMonitorHandler::abort()
{
    stopMonitor();
    d->id.clear();
    d->setStatus(KivMonitorStatus::Idle);
}

void KivMonitorHandler::invalidate()
{
    d->id.clear();
    d->setStatus(KivMonitorStatus::Idle);
}

KivMonitorStatus KivMonitorHandler::status() const
{
    return d->status;
}

QString KivMonitorHandler::monitorId() const
{
    return d->id;
}
