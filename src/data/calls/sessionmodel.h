#pragma once

#include "data/hub/hubtypes.h"
#include "models/extendedproxymodel.h"
#include "models/modelitemdata.h"

#include <QHash>
#include <QSortFilterProxyModel>

#include <memory>
#include <tuple>

class CompoundFlatProxyModel;
class ModelCompoundCompareObject;

// The kinds of row of the session list (column 12).
enum class SessionActivityType : int {
    Call = 1,
    ConferenceCall = 2,
    Fax = 3,
    Message = 4,
    File = 5,
};

// The current calls and the contact-centre chats being served, merged into
// one flat list of 15 columns: row id, party name, party id, party number,
// party type, time, state, recording state, kind, conference, group id,
// group name, activity type, call actions, audio state. Each source passes
// a column-mapping proxy first. Neither filters nor sorts. GUI thread.
class SessionModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Column {
        IdColumn = 0,
        NameColumn = 1,
        PartyIdColumn = 2,
        NumberColumn = 3,
        PartyTypeColumn = 4,
        TimeColumn = 5,
        StateColumn = 6,
        RecordingStateColumn = 7,
        KindColumn = 8,
        ConferenceColumn = 9,
        GroupIdColumn = 10,
        GroupNameColumn = 11,
        ActivityColumn = 12,
        ActionsColumn = 13,
        AudioStateColumn = 14,
        ColumnCount = 15,
    };

    explicit SessionModel(QObject *parent = nullptr);
    ~SessionModel() override;

    // Call (a CallModel) and AgentChat (an agent chat model) only, each
    // once; the agent chat model comes with the contact-centre chats.
    void setSourceModel(ModelType type, QAbstractItemModel *model);
    QAbstractItemModel *sourceModel(ModelType type) const;
    // The call model when registered, else any registered source.
    QAbstractItemModel *sourceModel() const;
    CompoundFlatProxyModel *flatModel() const { return m_flat; }

    QModelIndex mapFromSourceModel(const QModelIndex &index) const;
    QModelIndex mapToSourceModel(const QModelIndex &index) const;

private:
    using QSortFilterProxyModel::setSourceModel;
    using QSortFilterProxyModel::sourceModel;

    QHash<ModelType, QAbstractItemModel *> m_sources;        // Not owned.
    QHash<const QAbstractItemModel *, QAbstractItemModel *> m_mapped; // Children.
    CompoundFlatProxyModel *m_flat;                           // Child.
};

// Typed reading of one session row. GUI thread.
class SessionModelItemData : public ModelItemData
{
public:
    using ModelItemData::ModelItemData;

    // The running time's start, 0 for a call not yet answered.
    qint64 time() const;
    QString timeString() const;
    QString partyFullName() const;
    QString partyNumber() const;
    QString groupId() const;
};

// Orders the session list: ringing and waiting sessions first, then the
// newest first, then source order (calls before chats). Sorts on column 6
// (state), so a change of the time alone never reorders. Hides an SMS agent
// chat while an SMS-capable agent call from the same number into the same
// group is listed. GUI thread.
class SessionProxyModel : public ExtendedProxyModel
{
    Q_OBJECT

public:
    explicit SessionProxyModel(QObject *parent = nullptr);
    ~SessionProxyModel() override;

    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    void insertSmsCall(const QModelIndex &index);
    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sourceRowsInserted(const QModelIndex &parent, int first, int last);
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void sourceRowsRemoved();
    void sourceModelReset();

    std::unique_ptr<ModelCompoundCompareObject> m_compare;
    // Call row id -> (party number, group id) of the calls that allow an
    // agent SMS.
    QHash<QString, std::tuple<QString, QString>> m_smsCalls;
    bool m_smsCallRemoved = false;
};

// Whether the session row is an agent-group call that allows an agent SMS.
// False until the contact-centre configuration is there to say which
// groups may chat.
bool agentSmsAvailable(const QModelIndex &index);

Q_DECLARE_METATYPE(SessionActivityType)
