#pragma once

#include <QString>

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
    // maxVolume().
    virtual int outputVolume() const = 0;
    virtual int linearVolume() const = 0;
    virtual int minVolume() const = 0;
    virtual int maxVolume() const = 0;
    virtual void setOutputVolume(int volume) = 0;
    virtual bool isMuted(const QString &callId) const = 0;
    virtual void setMute(const QString &callId, bool muted) = 0;
};
