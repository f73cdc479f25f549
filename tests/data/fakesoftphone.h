#pragma once

// A softphone that records what it is asked to do.

#include "data/calls/softphone.h"

#include <QStringList>

class FakeSoftPhone : public SoftPhone
{
public:
    bool isActive() const override { return active; }
    void makeCall(const QString &number, const QString &groupId) override
    {
        requests.append(QStringLiteral("makeCall(%1,%2)").arg(number, groupId));
    }
    void makeVideoCall(const QString &number, const QString &groupId) override
    {
        requests.append(QStringLiteral("makeVideoCall(%1,%2)").arg(number, groupId));
    }
    void answerCall(const QString &callId) override { requests.append(QStringLiteral("answer(%1)").arg(callId)); }
    void answerVideoCall(const QString &callId) override
    {
        requests.append(QStringLiteral("answerVideo(%1)").arg(callId));
    }
    void holdCall(const QString &callId) override { requests.append(QStringLiteral("hold(%1)").arg(callId)); }
    void retrieveCall(const QString &callId) override
    {
        requests.append(QStringLiteral("retrieve(%1)").arg(callId));
    }

    int outputVolume() const override { return volume; }
    int linearVolume() const override { return 100; }
    int minVolume() const override { return 0; }
    int maxVolume() const override { return 1500; }
    void setOutputVolume(int value) override { requests.append(QStringLiteral("volume(%1)").arg(value)); }
    bool isMuted(const QString &callId) const override { return muted.contains(callId); }
    void setMute(const QString &callId, bool on) override
    {
        requests.append(QStringLiteral("mute(%1,%2)").arg(callId).arg(on));
    }

    bool active = true;
    int volume = 100;
    QStringList muted;
    QStringList requests;
};
