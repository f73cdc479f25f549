#include "models/tree/treemodelsearch.h"

#include "core/indexrange.h"
#include "models/events/modelevent.h"
#include "models/events/modeleventlistener.h"
#include "models/extendedproxymodel.h"
#include "models/tree/treemodel.h"

#include <QTimerEvent>

#include <typeinfo>

namespace {

bool isGroupType(PartyType type)
{
    return type == PartyType::ChatGroup || type == PartyType::ConferenceChatGroup
        || type == PartyType::BuddyGroup;
}

} // namespace

TreeModelCoreSearchFilter::TreeModelCoreSearchFilter()
{
    setNameObjectData({ModelCommonObjectData(2, Qt::UserRole, Qt::CaseInsensitive)});
}

bool TreeModelSearchFilter::accept(int row, const QAbstractItemModel *model) const
{
    if (!model)
        return false;
    // While no number column is searched, groups and other rows both pass
    // exactly when their name does: the group type need not be read.
    const ModelNameFilter *name = nameFilter();
    const ModelExtendedPhoneNumberFilter *number = phoneNumberFilter();
    const bool numbersSearched = number && number->isEnabled()
        && (number->objectData().column >= 0 || !number->extraObjectData().isEmpty());
    if (name && name->isEnabled() && !numbersSearched)
        return filterName(*name, row, model);
    if (hasGroupType(model->index(row, 1, QModelIndex()))) {
        const ModelNameFilter *name = nameFilter();
        return name && name->filter(row, model);
    }
    return TreeModelCoreSearchFilter::accept(row, model);
}

bool TreeModelSearchFilter::filterName(const ModelNameFilter &name, int row,
                                       const QAbstractItemModel *model) const
{
    if (model != m_lastModel || !m_lastModel) {
        m_lastModel = const_cast<QAbstractItemModel *>(model);
        m_lastTree = qobject_cast<const TreeModel *>(model);
    }
    // Only the plain name filter is known to read exactly one cell per entry.
    if (!m_lastTree || typeid(name) != typeid(ModelNameFilter))
        return name.filter(row, model);
    if (name.empty())
        return !name.filterFlags().testFlag(RejectWhenEmpty);
    const auto acceptEntry = [&](const ModelCommonObjectData &data) {
        if (data.column < 0 || row < 0)
            return false;
        // Invalid for a cell the model does not have, which no data filter
        // accepts.
        return name.acceptData(m_lastTree->cachedData(row, data.column, data.role),
                               data.caseSensitivity);
    };
    bool accepted = acceptEntry(name.objectData());
    if (!accepted) {
        for (const ModelCommonObjectData &data : name.extraObjectData()) {
            if (acceptEntry(data)) {
                accepted = true;
                break;
            }
        }
    }
    return name.filterFlags().testFlag(Inverted) ? !accepted : accepted;
}

bool TreeModelSearchFilter::hasGroupType(const QModelIndex &index) const
{
    return isGroupType(index.sibling(index.row(), 1).data(Qt::UserRole).value<PartyType>());
}

QString TreeModelItemData::id() const
{
    return data(0, Qt::DisplayRole).toString();
}

PartyId TreeModelItemData::uniqueID() const
{
    return PartyId(data(0, Qt::DisplayRole).toString(), data(1, Qt::UserRole).value<PartyType>());
}

TreeModelSearchHandler::TreeModelSearchHandler(QObject *parent)
    : TreeModelSearchHandler(new TreeModelSearchFilter, parent)
{
}

TreeModelSearchHandler::TreeModelSearchHandler(ModelSearchFilter *filter, QObject *parent)
    : QObject(parent)
    , m_filter(filter)
    , m_proxy(new ExtendedProxyModel(this))
    , m_listener(new ModelEventListener(this))
{
    m_filter->setFilterFlag(ModelFilterBase::RejectWhenEmpty);
    m_proxy->setFilterKeyColumn(2);
    m_proxy->setFilter(m_filter);
    m_listener->setListenTypes({ModelEventType::RowsInsert, ModelEventType::RowsAboutToRemove,
                                ModelEventType::RowsRemove, ModelEventType::Reset});
    m_listener->setModel(m_proxy);
    m_listener->setEnabled(false);
    connect(m_listener, &ModelEventListener::eventTriggered, this,
            &TreeModelSearchHandler::proxyModelEvent);
}

TreeModelSearchHandler::~TreeModelSearchHandler()
{
    m_timer.stop();
}

TreeModel *TreeModelSearchHandler::model() const
{
    return m_model;
}

void TreeModelSearchHandler::setModel(QAbstractItemModel *model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    forgetSuperId();
    m_model = qobject_cast<TreeModel *>(model);
    m_proxy->setSourceModel(m_model);
    if (!m_model)
        return;
    // Any change of the tree may free or rename the remembered super item.
    using M = QAbstractItemModel;
    connect(m_model, &M::dataChanged, this, &TreeModelSearchHandler::forgetSuperId);
    connect(m_model, &M::rowsAboutToBeRemoved, this, &TreeModelSearchHandler::forgetSuperId);
    connect(m_model, &M::rowsInserted, this, &TreeModelSearchHandler::forgetSuperId);
    connect(m_model, &M::modelAboutToBeReset, this, &TreeModelSearchHandler::forgetSuperId);
    connect(m_model, &M::layoutAboutToBeChanged, this, &TreeModelSearchHandler::forgetSuperId);
}

void TreeModelSearchHandler::setNameFilterData(const QList<ModelCommonObjectData> &data)
{
    m_filter->setNameObjectData(data);
}

void TreeModelSearchHandler::setPhoneNumberFilterData(const QList<ModelCommonObjectData> &data)
{
    m_filter->setPhoneNumberObjectData(data);
}

void TreeModelSearchHandler::search(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    invalidate();
    m_filter->search(text);
    m_listener->setEnabled(!text.isEmpty());
    emit searchChanged();
}

void TreeModelSearchHandler::invalidate()
{
    if (!m_searchReady)
        return;
    m_searchReady = false;
    m_removalPending = false;
    m_timer.stop();
    m_foundSubitems.clear();
    m_foundGroups.clear();
    forgetSuperId();
}

void TreeModelSearchHandler::setupSearch() const
{
    auto *self = const_cast<TreeModelSearchHandler *>(this);
    const int rows = m_proxy->rowCount();
    for (int row = 0; row < rows; ++row)
        self->searchAdded(m_proxy->index(row, 0));
    m_searchReady = true;
}

PartyId TreeModelSearchHandler::rowId(const QModelIndex &index) const
{
    // The same values as TreeModelItemData(index).uniqueID(), kept by the
    // tree between searches.
    if (m_model && index.model() == m_model && index.row() >= 0 && index.column() >= 0)
        return PartyId(m_model->cachedData(index.row(), 0, Qt::DisplayRole).toString(),
                       m_model->cachedData(index.row(), 1, Qt::UserRole).value<PartyType>());
    return TreeModelItemData(index).uniqueID();
}

PartyId TreeModelSearchHandler::superId(const TreeModelIndex &index) const
{
    return PartyId(index.data(0, Qt::DisplayRole).toString(),
                   index.data(1, Qt::DisplayRole).value<PartyType>());
}

void TreeModelSearchHandler::forgetSuperId() const
{
    m_lastSuperItem = nullptr;
    m_lastSuperFound = nullptr;
    m_lastSuperGroupMember = false;
}

void TreeModelSearchHandler::searchAdded(const QModelIndex &proxyIndex)
{
    if (!m_model)
        return;
    const QModelIndex index = m_proxy->mapToSource(proxyIndex);
    PartyId id = rowId(index);
    forgetSuperId();
    if (isGroup(id))
        m_foundGroups.insert(id);
    for (TreeModelIndex super = m_model->treeIndex(index).superitem(); !super.isEmpty();
         super = super.superitem()) {
        const PartyId key = superId(super);
        m_foundSubitems[key].insert(id);
        id = key;
    }
}

void TreeModelSearchHandler::searchAdded(const IndexRange &proxyRows)
{
    for (int row = proxyRows.first; row <= proxyRows.last; ++row)
        searchAdded(m_proxy->index(row, 0));
}

void TreeModelSearchHandler::searchRemoved(const QModelIndex &proxyIndex)
{
    if (!m_model)
        return;
    const QModelIndex index = m_proxy->mapToSource(proxyIndex);
    PartyId id = rowId(index);
    forgetSuperId();
    if (isGroup(id))
        m_foundGroups.erase(id);
    for (TreeModelIndex super = m_model->treeIndex(index).superitem(); !super.isEmpty();
         super = super.superitem()) {
        const PartyId key = superId(super);
        const auto entry = m_foundSubitems.find(key);
        if (entry == m_foundSubitems.end() || entry->second.erase(id) == 0
            || !entry->second.empty())
            return;
        m_foundSubitems.erase(entry);
        id = key;
    }
}

void TreeModelSearchHandler::searchRemoved(const IndexRange &proxyRows)
{
    for (int row = proxyRows.first; row <= proxyRows.last; ++row)
        searchRemoved(m_proxy->index(row, 0));
}

bool TreeModelSearchHandler::hasSearchID(const PartyId &superId, const QModelIndex &index) const
{
    const auto entry = m_foundSubitems.find(superId);
    return entry != m_foundSubitems.end()
        && entry->second.count(rowId(index)) > 0;
}

bool TreeModelSearchHandler::isSearchGroupMember(const PartyId &id,
                                                 const TreeModelIndex &superIndex) const
{
    if (m_foundGroups.empty())
        return false;
    if (m_foundGroups.count(id))
        return true;
    for (TreeModelIndex super = superIndex.superitem(); !super.isEmpty(); super = super.superitem())
        if (m_foundGroups.count(superId(super)))
            return true;
    return false;
}

bool TreeModelSearchHandler::acceptIndex(const QModelIndex &index) const
{
    // The tree index is empty for an index that is not a cell of the model.
    const TreeModelIndex item = m_model ? m_model->treeIndex(index) : TreeModelIndex();
    if (item.isEmpty())
        return false;
    if (m_searchText.isEmpty())
        return true;
    if (!m_searchReady)
        setupSearch();
    const TreeModelIndex super = item.superitem();
    if (!super.isEmpty()) {
        // Members of one group follow one another: what is known of their
        // group is looked up once.
        if (super.item() != m_lastSuperItem || !m_lastSuperItem) {
            const PartyId id = superId(super);
            const auto entry = m_foundSubitems.find(id);
            m_lastSuperFound = entry == m_foundSubitems.end() ? nullptr : &entry->second;
            m_lastSuperGroupMember = isSearchGroupMember(id, super);
            m_lastSuperItem = super.item();
        }
        if (m_lastSuperFound && m_lastSuperFound->count(rowId(index)))
            return true;
        return m_lastSuperGroupMember;
    }
    const PartyId id = rowId(index);
    return m_foundSubitems.count(id) > 0 || m_foundGroups.count(id) > 0;
}

bool TreeModelSearchHandler::isGroup(const PartyId &id) const
{
    return isGroupType(id.type);
}

void TreeModelSearchHandler::proxyModelEvent(const ModelSharedEvent &event)
{
    if (!m_searchReady)
        return;
    switch (event->type) {
    case ModelEventType::RowsInsert: {
        const auto *insert = static_cast<const ModelRangeEvent *>(event.get());
        const size_t before = m_foundSubitems.size() + m_foundGroups.size();
        searchAdded(insert->range);
        if (m_foundSubitems.size() + m_foundGroups.size() != before)
            m_timer.start(0, this);
        break;
    }
    case ModelEventType::RowsAboutToRemove:
        m_removalPending = true;
        break;
    case ModelEventType::RowsRemove:
        if (m_removalPending) {
            m_removalPending = false;
            invalidate();
            m_timer.start(0, this);
        }
        break;
    case ModelEventType::Reset:
        invalidate();
        break;
    default:
        break;
    }
}

void TreeModelSearchHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    m_timer.stop();
    emit searchChanged();
}
