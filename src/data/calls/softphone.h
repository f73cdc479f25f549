#pragma once

#include <QString>
#include <QtGlobal>

// The built-in softphone as the call code sees it; the softphone manager
// owns the real one. GUI thread.
class SoftPhone
{
public:
    virtual ~SoftPhone() = default;

    // Running in its active state.
    virtual bool isActive() const = 0;
    // Each does nothing while the softphone is not active.
    virtual void makeCall(const QString &number, const QString &groupId) = 0;
    virtual void makeVideoCall(const QString &number, const QString &groupId) = 0;
    virtual void answerCall(const QString &callId) = 0;
    virtual void answerVideoCall(const QString &callId) = 0;
    virtual void holdCall(const QString &callId) = 0;
    virtual void retrieveCall(const QString &callId) = 0;

    // Output volume: linear up to linearVolume(), amplified above it up to
    // maxVolume(). A softphone without a volume control of its own keeps
    // these: a fixed linear volume that requests do not change.
    virtual int outputVolume() const { return linearVolume(); }
    virtual int linearVolume() const { return 100; }
    virtual int minVolume() const { return 0; }
    virtual int maxVolume() const { return 1500; }
    virtual void setOutputVolume(int volume) { Q_UNUSED(volume) }
    // Mute per call; a softphone without mute control never mutes.
    virtual bool isMuted(const QString &callId) const
    {
        Q_UNUSED(callId)
        return false;
    }
    virtual void setMute(const QString &callId, bool muted)
    {
        Q_UNUSED(callId)
        Q_UNUSED(muted)
    }
};
