#include "data/calls/callothervideomanager.h"

#include "app/base/error/errorbridge.h"
#include "data/calls/softphonevideo.h"
#include "data/users/userprofile.h"

CallOtherVideoManager::CallOtherVideoManager(SoftPhoneVideo *softPhone, QObject *parent)
    : CallVideoSideManager(CallVideoSide::Other, softPhone, parent)
{
    if (!softPhone)
        return;
    connect(softPhone, &SoftPhoneVideo::newVideoFrame, this, [this](const QString &id, const QImage &frame) {
        // Frames of calls without video are dropped.
        if (VideoProvider *provider = entryProvider(id))
            provider->present(frame);
    });
    connect(softPhone, &SoftPhoneVideo::videoStateChanged, this, &CallOtherVideoManager::videoStateChanged);
    connect(softPhone, &SoftPhoneVideo::videoAvailableChanged, this, &CallOtherVideoManager::setAvailable);
    setAvailable(softPhone->isVideoAvailable());
}

CallVideoStatus CallOtherVideoManager::defaultStatus() const
{
    return CallVideoStatus::NotAvailable;
}

bool CallOtherVideoManager::start(const QString &)
{
    return false;
}

bool CallOtherVideoManager::stop(const QString &)
{
    return false;
}

void CallOtherVideoManager::stopAll()
{
}

VideoProvider *CallOtherVideoManager::createProvider()
{
    return new VideoProvider;
}

void CallOtherVideoManager::videoStateChanged(const QString &globalCallId, VideoState flags)
{
    CallVideoStatus status = defaultStatus();
    if (UserProfileFeatureTest::isEnabled(UserProfileFeature::Video)) {
        if (flags.testFlag(VideoStateFlag::Receive))
            status = CallVideoStatus::Active;
        else if (flags.testFlag(VideoStateFlag::ReceiveAvailable))
            status = CallVideoStatus::Available;
    } else if (flags.testFlag(VideoStateFlag::Receive)) {
        ErrorBridge::instance()->cause(CategoryError(
            tr("Other call party is trying to show their video to you, but you have video permission disabled "
               "in User Profile.\nPlease contact system administrator"),
            CategoryErrorType::Call));
    }
    setStatus(globalCallId, status);
}
