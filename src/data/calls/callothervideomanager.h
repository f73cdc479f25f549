#pragma once

#include "data/calls/callvideomanager.h"

#include "data/calls/softphonevideo.h"

// The other party's video of the softphone's calls: its status follows
// what the softphone reports (the user cannot start or stop it), and the
// frames the party sends reach the call's provider. Made by the current-call
// video manager. GUI thread.
class CallOtherVideoManager : public CallVideoSideManager
{
    Q_OBJECT

public:
    // The softphone video is not owned and may be null (no video then).
    explicit CallOtherVideoManager(SoftPhoneVideo *softPhone, QObject *parent = nullptr);

    CallVideoStatus defaultStatus() const override;
    // The other party's video cannot be started or stopped from here.
    bool start(const QString &globalCallId) override;
    bool stop(const QString &globalCallId) override;
    void stopAll() override;

protected:
    VideoProvider *createProvider() override;

private:
    void videoStateChanged(const QString &globalCallId, VideoState flags);
};
