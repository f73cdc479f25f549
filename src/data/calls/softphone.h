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
};
