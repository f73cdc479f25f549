#include "models/tree/treemodelsearch.h"

#include "core/indexrange.h"
#include "models/events/modelevent.h"
#include "models/events/modeleventlistener.h"
#include "models/extendedproxymodel.h"
#include "models/tree/treemodel.h"

#include <QTimerEvent>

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
    if (hasGroupType(model->index(row, 1, QModelIndex()))) {
        const ModelNameFilter *name = nameFilter();
        return name && name->filter(row, model);
    }
    return TreeModelCoreSearchFilter::accept(row, model);
}

bool TreeModelSearchFilter::hasGroupType(const QModelIndex &index) const
{
    return isGroupType(TreeModelItemData(index).data(1, Qt::UserRole).value<PartyType>());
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
    m_model = qobject_cast<TreeModel *>(model);
    m_proxy->setSourceModel(m_model);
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
}

void TreeModelSearchHandler::setupSearch() const
{
    auto *self = const_cast<TreeModelSearchHandler *>(this);
    const int rows = m_proxy->rowCount();
    for (int row = 0; row < rows; ++row)
        self->searchAdded(m_proxy->index(row, 0));
    m_searchReady = true;
}

PartyId TreeModelSearchHandler::superId(const TreeModelIndex &index)
{
    return PartyId(index.data(0, Qt::DisplayRole).toString(),
                   index.data(1, Qt::DisplayRole).value<PartyType>());
}

void TreeModelSearchHandler::searchAdded(const QModelIndex &proxyIndex)
{
    if (!m_model)
        return;
    const QModelIndex index = m_proxy->mapToSource(proxyIndex);
    PartyId id = TreeModelItemData(index).uniqueID();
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
    PartyId id = TreeModelItemData(index).uniqueID();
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
        && entry->second.count(TreeModelItemData(index).uniqueID()) > 0;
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
    if (!m_model || index.model() != m_model
        || !m_model->hasIndex(index.row(), index.column(), index.parent()))
        return false;
    if (m_searchText.isEmpty())
        return true;
    if (!m_searchReady)
        setupSearch();
    const TreeModelIndex super = m_model->treeIndex(index).superitem();
    if (!super.isEmpty()) {
        const PartyId id = superId(super);
        return hasSearchID(id, index) || isSearchGroupMember(id, super);
    }
    const PartyId id = TreeModelItemData(index).uniqueID();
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
