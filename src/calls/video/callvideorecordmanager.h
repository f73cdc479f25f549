#pragma once

#include "data/calls/callvideomanager.h"

#include <QHash>
#include <QSet>

#include <memory>

class CallVideoAvailability;
class CallVideoRecordManager;
class SoftPhone;

// The records of one side of the call video and the status rules; each side
// (own camera, remote video) derives from it and supplies its default
// status, its providers and the start and stop of its video. GUI thread.
class CallVideoManagerPrivate
{
public:
    // One call whose status differs from the default: Available or Active,
    // with a provider exactly while Active (owned; released with
    // deleteLater, never at once).
    struct CallVideo
    {
        QString globalId;
        CallVideoStatus status = CallVideoStatus::Available;
        CommonVideoProvider *provider = nullptr;
    };

    CallVideoManagerPrivate(CallVideoSide side, SoftPhone *softPhone);
    virtual ~CallVideoManagerPrivate();

    // Follows the softphone's availability; called by the public object.
    void initialize();
    // Sets the public object's availability; a side may narrow it.
    virtual void setAvailable(bool available);
    // The only way records change; called by the sides when the softphone
    // reports a call's video state.
    virtual void setStatus(const QString &globalId, CallVideoStatus status);
    // The record's status or the default, without the availability test.
    CallVideoStatus status(const QString &globalId) const;
    // Losing the availability returns every call to NotAvailable.
    virtual void availableChanged(bool available);
    // Links the two sides both ways.
    void setOther(CallVideoManager *other);
    // A new provider for a call whose status turns Active.
    virtual CommonVideoProvider *createProvider() = 0;

    const CallVideoSide side;
    SoftPhone *softPhone;                          // Not owned.
    QHash<QString, CallVideo> records;             // By global call id.
    CallVideoAvailability *availability = nullptr; // Child of the public object.
    CallVideoRecordManager *q = nullptr;           // Back pointer.
};

// The call video manager of one side of softphone calls: keeps the video
// status of every call and the provider of the side's frames while the
// video is active. While the softphone is not active every call reports
// NotAvailable. GUI thread.
class CallVideoRecordManager : public CallVideoManager
{
    Q_OBJECT

public:
    // Takes ownership of the private part.
    explicit CallVideoRecordManager(CallVideoManagerPrivate *d, QObject *parent = nullptr);
    ~CallVideoRecordManager() override;

    bool isAvailable() const { return m_available; }
    // NotAvailable while unavailable; else the record's or the default status.
    CallVideoStatus status(const QString &globalId) const override;
    bool isActive(const QString &globalId) const;
    // The record's provider, or null.
    CommonVideoProvider *provider(const QString &globalId) const override;
    // The ids of all records, Available or Active.
    QSet<QString> activeGlobalIds() const;
    CallVideoAvailability *availability() const;

    virtual CallVideoStatus defaultStatus() const = 0;
    virtual bool start(const QString &globalId) = 0;
    virtual bool stop(const QString &globalId) = 0;
    virtual void stopAll() = 0;

signals:
    void availableChanged(bool available);

protected:
    CallVideoManagerPrivate *d_func() const { return d.get(); }

private:
    friend class CallVideoManagerPrivate;
    void setAvailableFlag(bool available);

    std::unique_ptr<CallVideoManagerPrivate> d;
    bool m_available = false;
};
