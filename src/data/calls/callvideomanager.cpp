#include "data/calls/callvideomanager.h"

#include "data/calls/softphonevideo.h"

#include <QTransform>

namespace {
// The width of a picture in a list row.
constexpr int ScaledWidth = 160;
} // namespace

void VideoProvider::present(const QImage &frame)
{
    m_frame = frame;
    emit frameChanged(frame);
}

QPixmap VideoProvider::pixmap(bool scaled) const
{
    if (m_frame.isNull())
        return QPixmap();
    QImage image = m_mirrored ? m_frame.mirrored(true, false) : m_frame;
    if (scaled && image.width() > ScaledWidth)
        image = image.scaledToWidth(ScaledWidth, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}

ChainVideoProvider::ChainVideoProvider(CommonVideoProvider *source, QObject *parent)
    : VideoProvider(parent)
{
    if (source)
        connect(source, &CommonVideoProvider::frameChanged, this, &VideoProvider::present);
}

CallVideoManager::CallVideoManager(CallVideoSide side, QObject *parent)
    : QObject(parent)
    , m_side(side)
{
}

CallVideoManager *CallVideoManager::other(CallVideoSide side)
{
    return side == m_side ? this : m_other;
}

CallVideoSideManager::CallVideoSideManager(CallVideoSide side, SoftPhoneVideo *softPhone, QObject *parent)
    : CallVideoManager(side, parent)
    , m_softPhone(softPhone)
{
    qRegisterMetaType<VideoState>("VideoState");
}

CallVideoSideManager::~CallVideoSideManager()
{
    if (other() && other()->other() == this)
        other()->setOther(nullptr);
}

void CallVideoSideManager::linkOther(CallVideoSideManager *other)
{
    setOther(other);
    if (other)
        other->setOther(this);
}

CallVideoStatus CallVideoSideManager::status(const QString &globalCallId) const
{
    if (!m_available)
        return CallVideoStatus::NotAvailable;
    const auto it = m_entries.constFind(globalCallId);
    return it == m_entries.constEnd() ? defaultStatus() : it->status;
}

CommonVideoProvider *CallVideoSideManager::provider(const QString &globalCallId) const
{
    return entryProvider(globalCallId);
}

VideoProvider *CallVideoSideManager::entryProvider(const QString &globalCallId) const
{
    const auto it = m_entries.constFind(globalCallId);
    return it == m_entries.constEnd() ? nullptr : it->provider;
}

bool CallVideoSideManager::isActive(const QString &globalCallId) const
{
    const auto it = m_entries.constFind(globalCallId);
    return it != m_entries.constEnd() && it->status == CallVideoStatus::Active;
}

QStringList CallVideoSideManager::activeGlobalIds() const
{
    QStringList ids;
    for (auto it = m_entries.constBegin(); it != m_entries.constEnd(); ++it) {
        if (it->status == CallVideoStatus::Active)
            ids.append(it.key());
    }
    return ids;
}

void CallVideoSideManager::setStatus(const QString &globalCallId, CallVideoStatus status)
{
    if (globalCallId.isEmpty())
        return;
    const CallVideoStatus before = this->status(globalCallId);
    Entry &entry = m_entries[globalCallId];
    entry.status = status;
    if (status == CallVideoStatus::Active && !entry.provider) {
        entry.provider = createProvider();
        if (entry.provider)
            entry.provider->setParent(this);
    } else if (status != CallVideoStatus::Active && entry.provider) {
        delete entry.provider;
        entry.provider = nullptr;
    }
    // A call back at the default keeps no entry.
    if (status == defaultStatus() && !entry.provider)
        m_entries.remove(globalCallId);
    const CallVideoStatus after = this->status(globalCallId);
    if (after != before)
        emit statusChanged(globalCallId, after);
}

void CallVideoSideManager::setAvailable(bool available)
{
    if (available == m_available)
        return;
    const QStringList ids = m_entries.keys();
    m_available = available;
    availableDidChange(available);
    emit availableChanged(available);
    // Every call's status reads differently now.
    for (const QString &id : ids)
        emit statusChanged(id, status(id));
}

void CallVideoSideManager::availableDidChange(bool)
{
}
