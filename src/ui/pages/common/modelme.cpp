#include "ui/pages/common/modelme.h"

#include "models/party/partyid.h"
#include "ui/pages/page/partypages.h"

#include <QAbstractItemModel>

namespace {

bool isOwnText(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<QString>())
        return false;
    const QString me = PartyPageServices::currentUserId();
    return !me.isEmpty() && value.toString() == me;
}

bool isOwnParty(const QVariant &value)
{
    if (!value.isValid() || !value.canConvert<PartyId>())
        return false;
    const PartyId party = value.value<PartyId>();
    const QString me = PartyPageServices::currentUserId();
    return !me.isEmpty() && party.type == PartyType::User && party.id == me;
}

} // namespace

int ModelMeBasicCompareObject::compareData(const QVariant &left, const QVariant &right, Qt::CaseSensitivity) const
{
    const bool a = compareValue(left);
    const bool b = compareValue(right);
    if (a == b)
        return 0;
    return b ? -1 : 1;
}

bool ModelMeCompareObject::compareValue(const QVariant &value) const
{
    return isOwnText(value);
}

bool ModelMePartyCompareObject::compareValue(const QVariant &value) const
{
    return isOwnParty(value);
}

bool ModelMeBasicFilter::empty() const
{
    return PartyPageServices::currentUserId().isEmpty();
}

bool ModelMeFilter::acceptData(const QVariant &value, Qt::CaseSensitivity) const
{
    return !isOwnText(value);
}

bool ModelMePartyFilter::acceptData(const QVariant &value, Qt::CaseSensitivity) const
{
    return !isOwnParty(value);
}

ModelRowDataTracker::ModelRowDataTracker(QObject *parent)
    : QObject(parent)
    , m_extractor([](const QModelIndex &index) { return index.model() ? index.data(Qt::UserRole) : QVariant(); })
{
}

void ModelRowDataTracker::setModel(QAbstractItemModel *model)
{
    if (model == m_model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &ModelRowDataTracker::updateData);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ModelRowDataTracker::updateData);
        connect(model, &QAbstractItemModel::modelReset, this, &ModelRowDataTracker::updateData);
        connect(model, &QAbstractItemModel::dataChanged, this, &ModelRowDataTracker::modelDataChanged);
        connect(model, &QObject::destroyed, this, [this] { m_model = nullptr; });
    }
    updateData();
}

void ModelRowDataTracker::setKeyColumns(const QList<int> &columns)
{
    if (columns == m_keyColumns)
        return;
    m_keyColumns = columns;
    updateData();
}

void ModelRowDataTracker::setExtractor(std::function<QVariant(const QModelIndex &)> extractor)
{
    if (!extractor)
        return;
    m_extractor = std::move(extractor);
    updateData();
}

QList<QVariant> ModelRowDataTracker::data() const
{
    QList<QVariant> result;
    if (!m_model)
        return result;
    const int column = m_keyColumns.isEmpty() ? 0 : m_keyColumns.first();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QVariant value = m_extractor(m_model->index(row, column));
        if (value.isValid())
            result.append(value);
    }
    return result;
}

void ModelRowDataTracker::updateData()
{
    if (m_model)
        emit dataChanged(data());
}

void ModelRowDataTracker::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    for (int column : m_keyColumns) {
        if (column >= topLeft.column() && column <= bottomRight.column()) {
            updateData();
            return;
        }
    }
}
