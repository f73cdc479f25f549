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

    bool active = true;
    QStringList requests;
};
