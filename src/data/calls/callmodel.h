#pragma once

#include "data/calls/callvalues.h"
#include "models/dragdropmodel.h"
#include "models/extendeditemmodel.h"

#include <QPointer>

class CallVideoManager;
class ConferenceCallLookup;
class PartyVideoAvailability;

struct CallInfoIdKey
{
    using result_type = QString;
    const QString &operator()(const CallInfo &call) const { return call.id; }
};

using CallModelBase = ExtendedItemModel<CallInfo, CallInfoIdKey>;

// The one list model of the user's current calls: one row per call, keyed
// by call id, 25 columns. The data hub creates it and feeds it from the
// session's call signals. GUI thread.
class CallModel : public DragDropModel<CallModelBase>
{
    Q_OBJECT

public:
    enum Column {
        IdColumn = 0,
        GlobalIdColumn = 1,
        DirectionColumn = 2,
        StateColumn = 3,
        StateFlagsColumn = 4,
        AudioStateColumn = 5,
        RecordingIdColumn = 6,
        RecordingStateColumn = 7,
        CurrentVideoColumn = 8,
        OtherVideoColumn = 9,
        SpecialTypeColumn = 10,
        ActionsColumn = 11,
        PartyColumn = 12,
        PartyIdColumn = 13,
        PartyTypeColumn = 14,
        PartyNumberColumn = 15,
        PartyNameColumn = 16,
        ConferenceColumn = 17,
        ConferenceMuteColumn = 18,
        TimeColumn = 19,
        GroupIdColumn = 20,
        GroupNameColumn = 21,
        CadAccessIdColumn = 22,
        CadTemplateColumn = 23,
        OnMyDeviceColumn = 24,
        ColumnCount = 25,
    };
    enum Role {
        RawRole = Qt::UserRole,            // 256
        TextRole = Qt::UserRole + 1,       // 257
        VideoProviderRole = Qt::UserRole + 4, // 260
    };

    // None of the three is owned; each may be null (no video, no
    // conference data).
    CallModel(CallVideoManager *videoManager, PartyVideoAvailability *videoAvailability,
              ConferenceCallLookup *conferences, QObject *parent = nullptr);
    ~CallModel() override;

    static CallModel *instance();

    const CallInfo *getItemByConferenceId(const QString &conferenceId) const;
    const CallInfo *getItem(const QString &callId) const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant getItemData(const CallInfo &call, int column, int role) const override;
    // Merges into the stored record, or appends a new one.
    void changeItem(const CallInfo &call) override;

    void changeItemState(const QString &id, CallState state, CallStateFlags stateFlags,
                         quint64 callFlags, const AvailableCallActions &actions,
                         const CallActionsVia &via);
    void changeItemAudioState(const QString &id, CallAudioState audioState);
    void changeItemRecordingState(const QString &id, int recordingId,
                                  CallRecordingState recordingState);
    void changeItemConferenceId(const QString &id, const QString &conferenceId);
    void changeItemConferenceMute(const QString &id, bool mute);

    void videoStatusChanged(const QString &globalCallId, CallVideoSide side);
    void videoAvailableChanged(const PartyId &party, bool available);

private:
    // Stores a changed copy of a row's record, reporting the columns that
    // differ (nothing when none does; the record is stored all the same).
    void replaceItem(const CallInfo &changed);
    CallVideoStatus videoStatus(const CallInfo &call, CallVideoSide side) const;
    CallVideoManager *videoManager(CallVideoSide side) const;
    bool partyCanHaveVideo(const CallInfo &call) const;

    QPointer<CallVideoManager> m_videoManager;
    QPointer<PartyVideoAvailability> m_videoAvailability;
    ConferenceCallLookup *m_conferences; // Not owned.
};
