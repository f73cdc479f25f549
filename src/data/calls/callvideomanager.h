#pragma once

#include "data/calls/calltypes.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "data/calls/softphonevideo.h"

// A video frame source that views attach to. GUI thread.
class CommonVideoProvider : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    // The current picture (scaled for a list row when asked).
    virtual QPixmap pixmap(bool scaled) const = 0;

signals:
    void frameChanged(const QImage &frame);
};

// A provider that shows the frames presented to it, mirrored when asked.
class VideoProvider : public CommonVideoProvider
{
    Q_OBJECT

public:
    using CommonVideoProvider::CommonVideoProvider;

    void present(const QImage &frame);
    QImage frame() const { return m_frame; }
    bool isMirrored() const { return m_mirrored; }
    void setMirrored(bool mirrored) { m_mirrored = mirrored; }
    bool isReady() const { return m_ready; }
    void setReady(bool ready) { m_ready = ready; }

    QPixmap pixmap(bool scaled) const override;

private:
    QImage m_frame;
    bool m_mirrored = false;
    bool m_ready = false;
};

// Presents again every frame of its source (not owned).
class ChainVideoProvider : public VideoProvider
{
    Q_OBJECT

public:
    explicit ChainVideoProvider(CommonVideoProvider *source, QObject *parent = nullptr);
};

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

// One side of the softphone's call video over the softphone video
// interface: per call (keyed by its global id) the side's status and, while
// it is Active, the provider views attach to. GUI thread.
class CallVideoSideManager : public CallVideoManager
{
    Q_OBJECT

public:
    // The softphone video is not owned and may be null (no video then).
    CallVideoSideManager(CallVideoSide side, SoftPhoneVideo *softPhone, QObject *parent = nullptr);
    ~CallVideoSideManager() override;

    SoftPhoneVideo *softPhone() const { return m_softPhone; }
    // Links the two sides both ways.
    void linkOther(CallVideoSideManager *other);

    bool isAvailable() const { return m_available; }

    CallVideoStatus status(const QString &globalCallId) const override;
    // The video of the call while it is Active, or null.
    CommonVideoProvider *provider(const QString &globalCallId) const override;
    bool isActive(const QString &globalCallId) const;
    QStringList activeGlobalIds() const;

    virtual CallVideoStatus defaultStatus() const = 0;
    virtual bool start(const QString &globalCallId) = 0;
    virtual bool stop(const QString &globalCallId) = 0;
    virtual void stopAll() = 0;

signals:
    void availableChanged(bool available);

protected:
    // Stores the call's status (an Active call gets its provider, any other
    // loses it) and reports a change.
    void setStatus(const QString &globalCallId, CallVideoStatus status);
    void setAvailable(bool available);
    // The provider of a call that becomes Active (the manager makes it its
    // child; views hold it through QPointer).
    virtual VideoProvider *createProvider() = 0;
    // Reacts to a change of availability (after it is stored).
    virtual void availableDidChange(bool available);
    VideoProvider *entryProvider(const QString &globalCallId) const;

private:
    struct Entry
    {
        CallVideoStatus status = CallVideoStatus::NotAvailable;
        VideoProvider *provider = nullptr; // child while the call is Active
    };

    QPointer<SoftPhoneVideo> m_softPhone; // not owned
    bool m_available = false;
    QHash<QString, Entry> m_entries;
};
