#pragma once

#include "data/calls/calltypes.h"

#include <QObject>
#include <QString>

#include <QPixmap>

class CommonVideoProvider;

// The video of the current calls for one side (the user's own or the other
// party's). The two managers of a softphone know each other. GUI thread.
class CallVideoManager : public QObject
{
    Q_OBJECT

public:
    explicit CallVideoManager(CallVideoSide side, QObject *parent = nullptr);

    CallVideoSide side() const { return m_side; }
    // The manager of the other side (not owned), or null.
    CallVideoManager *other() const { return m_other; }
    void setOther(CallVideoManager *other) { m_other = other; }
    // This manager for its own side, else the other one (null when absent).
    CallVideoManager *other(CallVideoSide side);

    // NotAvailable while the manager itself is not; else what it holds for
    // the call, or its default status.
    virtual CallVideoStatus status(const QString &globalCallId) const = 0;
    // The video of the call, or null.
    virtual CommonVideoProvider *provider(const QString &globalCallId) const = 0;

signals:
    void statusChanged(const QString &globalCallId, CallVideoStatus status);

private:
    CallVideoSide m_side;
    CallVideoManager *m_other = nullptr;
};

// A video frame source that views attach to; the media layer implements it.
class CommonVideoProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The current picture.
    virtual QPixmap pixmap(bool scaled) const = 0;
};
