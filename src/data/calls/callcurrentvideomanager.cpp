#include "data/calls/callcurrentvideomanager.h"

#include "data/calls/callothervideomanager.h"
#include "data/calls/softphonevideo.h"

#include <QSet>

CallCurrentVideoManager::CallCurrentVideoManager(SoftPhoneVideo *softPhone, QObject *parent)
    : CallVideoSideManager(CallVideoSide::Current, softPhone, parent)
    , m_current(new VideoProvider(this))
{
    m_current->setReady(true);
    m_otherManager = new CallOtherVideoManager(softPhone, this);
    linkOther(m_otherManager);
    if (!softPhone)
        return;
    // The preview shows whatever call it is for.
    connect(softPhone, &SoftPhoneVideo::newPreviewVideoFrame, m_current,
            [this](const QString &, const QImage &frame) { m_current->present(frame); });
    connect(softPhone, &SoftPhoneVideo::videoStateChanged, this, [this](const QString &id, VideoState flags) {
        setStatus(id, flags.testFlag(VideoStateFlag::Send) ? CallVideoStatus::Active : defaultStatus());
    });
    connect(softPhone, &SoftPhoneVideo::videoAvailableChanged, this, &CallCurrentVideoManager::updateAvailable);
    connect(softPhone, &SoftPhoneVideo::cameraAvailableChanged, this, &CallCurrentVideoManager::updateAvailable);
    connect(softPhone, &SoftPhoneVideo::activeCameraDeviceChanged, this, [this](const QString &device) {
        // A camera chosen while unavailable is applied when the manager
        // becomes available.
        if (isAvailable() && this->softPhone())
            this->softPhone()->setCaptureVideoDevice(device);
    });
    updateAvailable();
}

CallCurrentVideoManager::~CallCurrentVideoManager()
{
    // Calls with video on both sides end their video with the manager.
    SoftPhoneVideo *phone = softPhone();
    if (!phone || !m_otherManager)
        return;
    const QStringList own = activeGlobalIds();
    const QStringList other = m_otherManager->activeGlobalIds();
    for (const QString &id : own) {
        if (other.contains(id))
            phone->changeVideoState(id, VideoState());
    }
}

CallVideoStatus CallCurrentVideoManager::defaultStatus() const
{
    return CallVideoStatus::Available;
}

bool CallCurrentVideoManager::start(const QString &globalCallId)
{
    if (globalCallId.isEmpty() || !isAvailable() || !softPhone())
        return false;
    if (isActive(globalCallId))
        return true;
    return softPhone()->changeVideoState(globalCallId, VideoStateFlag::Send | VideoStateFlag::Receive
                                                           | VideoStateFlag::ReceiveAvailable);
}

bool CallCurrentVideoManager::stop(const QString &globalCallId)
{
    if (!isActive(globalCallId))
        return false;
    return stopSending(globalCallId);
}

void CallCurrentVideoManager::stopAll()
{
    for (const QString &id : activeGlobalIds())
        stopSending(id);
}

bool CallCurrentVideoManager::stopSending(const QString &globalCallId)
{
    SoftPhoneVideo *phone = softPhone();
    if (!phone)
        return false;
    VideoState state = phone->currentVideoState(globalCallId);
    state.setFlag(VideoStateFlag::Send, false);
    return phone->changeVideoState(globalCallId, state);
}

VideoProvider *CallCurrentVideoManager::createProvider()
{
    auto *chain = new ChainVideoProvider(m_current);
    chain->setMirrored(true);
    return chain;
}

void CallCurrentVideoManager::availableDidChange(bool available)
{
    if (available && softPhone())
        softPhone()->setCaptureVideoDevice(softPhone()->activeCameraDevice());
}

void CallCurrentVideoManager::updateAvailable()
{
    SoftPhoneVideo *phone = softPhone();
    setAvailable(phone && phone->isVideoAvailable() && phone->isCameraAvailable());
}
