#include "calls/video/callvideorecordmanager.h"

#include "calls/video/callvideoavailability.h"

#include <QDebug>

CallVideoManagerPrivate::CallVideoManagerPrivate(CallVideoSide side, SoftPhone *softPhone)
    : side(side)
    , softPhone(softPhone)
{
}

CallVideoManagerPrivate::~CallVideoManagerPrivate()
{
    for (const CallVideo &record : qAsConst(records))
        if (record.provider)
            record.provider->deleteLater();
}

void CallVideoManagerPrivate::initialize()
{
    availability = new CallVideoAvailability(softPhone, q);
    QObject::connect(availability, &AbstractObjectAvailability::availableChanged, q,
                     [this](bool available) { setAvailable(available); });
    QObject::connect(q, &CallVideoRecordManager::availableChanged, q,
                     [this](bool available) { availableChanged(available); });
    setAvailable(availability->isAvailable());
}

void CallVideoManagerPrivate::setAvailable(bool available)
{
    q->setAvailableFlag(available);
}

CallVideoStatus CallVideoManagerPrivate::status(const QString &globalId) const
{
    const auto it = records.constFind(globalId);
    return it != records.cend() ? it->status : q->defaultStatus();
}

void CallVideoManagerPrivate::setStatus(const QString &globalId, CallVideoStatus newStatus)
{
    const CallVideoStatus previous = status(globalId);
    if (previous == newStatus)
        return;
    qDebug().noquote() << QStringLiteral("CallVideoManagerPrivate::setStatus: globalId(%1), status(%2), "
                                         "previousStatus(%3), side(%4)")
                              .arg(globalId, toString(newStatus), toString(previous), toString(side));
    CommonVideoProvider *released = nullptr;
    auto it = records.find(globalId);
    if (newStatus == CallVideoStatus::NotAvailable) {
        if (it == records.end())
            return;
        released = it->provider;
        records.erase(it);
    } else {
        CommonVideoProvider *provider = newStatus == CallVideoStatus::Active ? createProvider() : nullptr;
        if (it == records.end()) {
            records.insert(globalId, CallVideo{globalId, newStatus, provider});
        } else {
            released = it->provider;
            it->status = newStatus;
            it->provider = provider;
        }
    }
    emit q->statusChanged(globalId, q->status(globalId));
    if (released)
        released->deleteLater();
}

void CallVideoManagerPrivate::availableChanged(bool available)
{
    if (available)
        return;
    while (!records.isEmpty())
        setStatus(records.cbegin().key(), CallVideoStatus::NotAvailable);
}

void CallVideoManagerPrivate::setOther(CallVideoManager *other)
{
    if (q->other() == other)
        return;
    if (CallVideoManager *previous = q->other())
        previous->setOther(nullptr);
    q->setOther(other);
    if (other)
        other->setOther(q);
}

CallVideoRecordManager::CallVideoRecordManager(CallVideoManagerPrivate *d, QObject *parent)
    : CallVideoManager(d->side, parent)
    , d(d)
{
    d->q = this;
    d->initialize();
}

CallVideoRecordManager::~CallVideoRecordManager() = default;

CallVideoStatus CallVideoRecordManager::status(const QString &globalId) const
{
    return m_available ? d->status(globalId) : CallVideoStatus::NotAvailable;
}

bool CallVideoRecordManager::isActive(const QString &globalId) const
{
    return status(globalId) == CallVideoStatus::Active;
}

CommonVideoProvider *CallVideoRecordManager::provider(const QString &globalId) const
{
    return d->records.value(globalId).provider;
}

QSet<QString> CallVideoRecordManager::activeGlobalIds() const
{
    QSet<QString> ids;
    for (auto it = d->records.cbegin(); it != d->records.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

CallVideoAvailability *CallVideoRecordManager::availability() const
{
    return d->availability;
}

void CallVideoRecordManager::setAvailableFlag(bool available)
{
    if (available == m_available)
        return;
    m_available = available;
    emit availableChanged(available);
}
