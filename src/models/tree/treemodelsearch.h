#pragma once

#include "models/modelitemdata.h"
#include "models/party/partyid.h"
#include "models/search/modelsearchfilter.h"
#include "models/modelsharedevent.h"

#include <QBasicTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <unordered_map>
#include <unordered_set>

class ExtendedProxyModel;
class ModelEventListener;
class TreeModel;
class TreeModelIndex;
class TreeModelItem;
struct IndexRange;

// The search filter of a tree: names in column 2 under Qt::UserRole,
// case-insensitive.
class TreeModelCoreSearchFilter : public ModelSearchFilter
{
public:
    TreeModelCoreSearchFilter();
};

// Finds groups by their name only; other rows by name or number.
class TreeModelSearchFilter : public TreeModelCoreSearchFilter
{
public:
    bool accept(int row, const QAbstractItemModel *model) const override;
    virtual bool hasGroupType(const QModelIndex &index) const;

private:
    // The answer of name->filter(row, model), reading a tree's kept values.
    bool filterName(const ModelNameFilter &name, int row, const QAbstractItemModel *model) const;

    // The model last asked about and the same as a tree (null when it is
    // none); guarded, so that a new model at a freed address is looked at.
    mutable QPointer<QAbstractItemModel> m_lastModel;
    mutable const TreeModel *m_lastTree = nullptr; // Not owned.
};

// Reads a tree row's identity.
class TreeModelItemData : public ModelItemData
{
public:
    using ModelItemData::ModelItemData;
    // Column 0 under the display role.
    QString id() const;
    // Column 0 and the party type in column 1 under Qt::UserRole.
    PartyId uniqueID() const;
};

// Works out which rows of a tree model belong to a search result: a found
// row shows with all its ancestors, a found group with its whole subtree. A
// presentation proxy over the tree asks acceptIndex() from its row filter and
// re-filters on searchChanged(). GUI thread.
class TreeModelSearchHandler : public QObject
{
    Q_OBJECT

public:
    explicit TreeModelSearchHandler(QObject *parent = nullptr);
    // Takes ownership of the filter.
    TreeModelSearchHandler(ModelSearchFilter *filter, QObject *parent);
    ~TreeModelSearchHandler() override;

    TreeModel *model() const;
    void setModel(QAbstractItemModel *model);

    void setNameFilterData(const QList<ModelCommonObjectData> &data);
    void setPhoneNumberFilterData(const QList<ModelCommonObjectData> &data);

    QString searchText() const { return m_searchText; }
    void search(const QString &text);
    bool acceptIndex(const QModelIndex &index) const;
    void invalidate();

    void searchAdded(const QModelIndex &proxyIndex);
    void searchAdded(const IndexRange &proxyRows);
    void searchRemoved(const QModelIndex &proxyIndex);
    void searchRemoved(const IndexRange &proxyRows);

    bool hasSearchID(const PartyId &superId, const QModelIndex &index) const;
    bool isSearchGroupMember(const PartyId &superId, const TreeModelIndex &superIndex) const;

    virtual bool isGroup(const PartyId &id) const;

    // The rows the filter found (for inspection).
    ExtendedProxyModel *searchProxy() const { return m_proxy; }

signals:
    void searchChanged();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void setupSearch() const;
    void proxyModelEvent(const ModelSharedEvent &event);
    PartyId rowId(const QModelIndex &index) const;
    PartyId superId(const TreeModelIndex &index) const;
    void forgetSuperId() const;

    QString m_searchText;
    QPointer<TreeModel> m_model; // Not owned.
    ModelSearchFilter *m_filter; // Owned by the proxy.
    ExtendedProxyModel *m_proxy; // Child.
    ModelEventListener *m_listener; // Child.
    mutable bool m_searchReady = false;
    bool m_removalPending = false;
    mutable std::unordered_map<PartyId, std::unordered_set<PartyId>> m_foundSubitems;
    mutable std::unordered_set<PartyId> m_foundGroups;
    QBasicTimer m_timer;
    mutable const TreeModelItem *m_lastSuperItem = nullptr; // Not owned.
    mutable const std::unordered_set<PartyId> *m_lastSuperFound = nullptr; // into m_foundSubitems
    mutable bool m_lastSuperGroupMember = false;
};
