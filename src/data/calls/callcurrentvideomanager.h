#pragma once

#include "data/calls/callvideomanager.h"

class CallOtherVideoManager;
#include "data/calls/softphonevideo.h"

// The user's own video of the softphone's calls: turns the camera on and
// off for a call through the softphone, reports the own status from the
// softphone's video state, shows the local camera's preview (mirrored) on
// every call whose own video is active, keeps the softphone's capture
// camera in line with the user's choice, and owns the other side's manager.
// Available while the softphone offers video and a camera exists. Created
// by the data hub. GUI thread.
class CallCurrentVideoManager : public CallVideoSideManager
{
    Q_OBJECT

public:
    // The softphone video is not owned and may be null (no video then).
    explicit CallCurrentVideoManager(SoftPhoneVideo *softPhone, QObject *parent = nullptr);
    ~CallCurrentVideoManager() override;

    CallOtherVideoManager *otherManager() const { return m_otherManager; }
    // Receives the local camera's preview.
    VideoProvider *currentProvider() const { return m_current; }

    // Available: the own status of a call whose video is not being sent.
    CallVideoStatus defaultStatus() const override;
    // False for an empty id or while not available; true when already
    // active; otherwise the softphone's answer to sending, receiving and
    // offering video. The status changes when the softphone confirms.
    bool start(const QString &globalCallId) override;
    // False when the call's own video is not active; otherwise the
    // softphone's answer to the call's state without sending.
    bool stop(const QString &globalCallId) override;
    void stopAll() override;

protected:
    VideoProvider *createProvider() override;
    void availableDidChange(bool available) override;

private:
    bool stopSending(const QString &globalCallId);
    void updateAvailable();

    VideoProvider *m_current;                        // child
    CallOtherVideoManager *m_otherManager = nullptr; // child
};
