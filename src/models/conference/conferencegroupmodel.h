#pragma once

#include "core/commonreadyproxyobject.h"
#include "core/compoundreadyobject.h"
#include "core/readycoreqobject.h"
#include "models/flat/flatproxymodel.h"

#include <QPointer>

// What the conference list needs of the conference model; the conference
// model of the conference data implements it.
class ConferenceModelInterface
{
public:
    virtual ~ConferenceModelInterface();
    // The index (row, column 0) of the first conference with the access id,
    // or an invalid index.
    virtual QModelIndex getIndexByAccessId(const QString &accessId) const = 0;
};

// What the conference list needs of the chat group model; the chat group
// model of the chat group data implements it.
class ChatGroupModelInterface
{
public:
    virtual ~ChatGroupModelInterface();
    // The row of the chat group with the id (column 0), or an invalid index.
    virtual QModelIndex indexOfGroup(const QString &id) const = 0;
};

// The conference list of the conference pages: every column of the
// conference model plus the mute flag of each conference's chat group.
// Ready once both sources are installed and ready. GUI thread.
class ConferenceGroupModel : public FlatProxyModel,
                             public ReadyCoreQObject<CommonReadyProxyObject<CompoundReadyObject>>
{
    Q_OBJECT

public:
    // The shared model kind of the chat group model.
    static constexpr int ChatGroupModelType = 17;
    static constexpr int ConferenceColumns = 22;
    static constexpr int ChatGroupIdColumn = 18;     // in the conference model
    static constexpr int GroupMuteColumn = 4;        // in the chat group model
    static constexpr int GroupAccessIdColumn = 9;    // in the chat group model
    static constexpr int GroupColumn = 22;           // here

    explicit ConferenceGroupModel(QObject *parent = nullptr);
    ~ConferenceGroupModel() override;

    // Takes only a conference model.
    void setSourceModel(QAbstractItemModel *model) override;
    // The chat group model for its type (once), else as above.
    void setSourceModel(int modelType, QAbstractItemModel *model);
    QAbstractItemModel *sourceModel(int modelType) const;
    using FlatProxyModel::sourceModel;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void readyDidChange(bool ready, ReadyQObjectSignal);

private:
    void groupDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                          const QVector<int> &roles);

    QPointer<QAbstractItemModel> m_groupModel; // Not owned.
};
