#include "models/search/searchtextproxymodel.h"

#include "core/indexranges.h"
#include "models/modelchangedata.h"
#include "models/search/searchtexttools.h"

SearchTextProxyModel::SearchTextProxyModel(QObject *parent)
    : FlatProxyModel(parent)
{
}

SearchTextProxyModel::~SearchTextProxyModel() = default;

void SearchTextProxyModel::setSearchColumns(const QList<ModelCommonObjectData> &columns)
{
    if (columns == m_searchColumns)
        return;
    m_searchColumns = columns;
    if (!m_searchText.isEmpty() && !columns.isEmpty() && sourceModel())
        searchDataChanged(IndexRange(0, rowCount() - 1), columns);
}

void SearchTextProxyModel::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    // Also when the text is now empty, so that old highlights disappear.
    if (!m_searchColumns.isEmpty() && sourceModel())
        searchDataChanged(IndexRange(0, rowCount() - 1), m_searchColumns);
    emit searchTextChanged(text);
}

void SearchTextProxyModel::searchDataChanged()
{
    if (!m_searchText.isEmpty() && !m_searchColumns.isEmpty() && sourceModel())
        searchDataChanged(IndexRange(0, rowCount() - 1), m_searchColumns);
}

void SearchTextProxyModel::searchDataChanged(const QList<ModelCommonObjectData> &columns)
{
    searchDataChanged(IndexRange(0, rowCount() - 1), columns);
}

void SearchTextProxyModel::searchDataChanged(const IndexRange &rows,
                                             const QList<ModelCommonObjectData> &columns)
{
    if (rows.isEmpty() || columns.isEmpty())
        return;
    QList<int> numbers;
    for (const ModelCommonObjectData &entry : columns)
        numbers.append(entry.column);
    GridRegion region;
    for (const IndexRange &range : IndexRanges::fromUnsortedIndexes(numbers))
        region.append(GridRect(rows.first, range.first, rows.last, range.last));
    ModelChangeDataV2<QAbstractItemModel> change(
        this, ModelDataChange(QModelIndex(), region, {SearchTextRole, SearchFormatsRole}));
}

const ModelCommonObjectData *SearchTextProxyModel::searchColumn(int column) const
{
    for (const ModelCommonObjectData &entry : m_searchColumns)
        if (entry.column == column)
            return &entry;
    return nullptr;
}

QString SearchTextProxyModel::searchedText(const QModelIndex &index,
                                           const ModelCommonObjectData &entry) const
{
    const QModelIndex source = mapToSource(index);
    return source.isValid() ? source.sibling(source.row(), index.column()).data(entry.role).toString()
                            : QString();
}

void SearchTextProxyModel::sourceDataChanged(const QModelIndex &topLeft,
                                             const QModelIndex &bottomRight,
                                             const QVector<int> &roles,
                                             const QAbstractItemModel *source)
{
    if (!topLeft.isValid() || topLeft.parent().isValid())
        return;
    FlatProxyModel::sourceDataChanged(topLeft, bottomRight, roles, source);
    if (m_searchText.isEmpty() || m_searchColumns.isEmpty())
        return;
    QList<ModelCommonObjectData> collected;
    for (const ModelCommonObjectData &entry : qAsConst(m_searchColumns))
        if (entry.column >= topLeft.column() && entry.column <= bottomRight.column()
            && roles.contains(entry.role))
            collected.append(entry);
    if (!collected.isEmpty())
        searchDataChanged(IndexRange(topLeft.row(), bottomRight.row()), collected);
}

QVariant SimpleSearchTextProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this
        || !hasIndex(index.row(), index.column(), index.parent()))
        return {};
    if (role != SearchTextRole && role != SearchFormatsRole)
        return FlatProxyModel::data(index, role);
    if (searchText().isEmpty() || searchColumns().isEmpty())
        return {};
    const ModelCommonObjectData *entry = searchColumn(index.column());
    if (!entry)
        return {};
    if (role == SearchTextRole)
        return searchText();
    const QString text = searchedText(index, *entry);
    if (text.isEmpty())
        return {};
    return QVariant::fromValue(SearchTextTools::coloredSearchFormats(searchText(), text, true));
}

void ExtendedSearchTextProxyModel::setIdColumn(int column)
{
    if (column == m_idColumn)
        return;
    m_idColumn = column;
    searchDataChanged();
}

void ExtendedSearchTextProxyModel::setCurrentId(const SearchId &id)
{
    if (id == m_currentId)
        return;
    m_currentId = id;
    searchDataChanged();
    emit currentIdChanged(id);
}

QVariant ExtendedSearchTextProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this
        || !hasIndex(index.row(), index.column(), index.parent()))
        return {};
    if (role == SearchFormatsRole)
        return QVariant::fromValue(coloredFormats(index));
    if (role != SearchTextRole)
        return FlatProxyModel::data(index, role);
    if (index.column() == m_idColumn)
        return QVariant::fromValue(m_currentId);
    if (!searchText().isEmpty() && searchColumn(index.column()))
        return searchText();
    return {};
}

QVector<QTextLayout::FormatRange> ExtendedSearchTextProxyModel::coloredFormats(const QModelIndex &index) const
{
    if (searchText().isEmpty() || searchColumns().isEmpty())
        return {};
    const ModelCommonObjectData *entry = searchColumn(index.column());
    if (!entry)
        return {};
    const QString text = searchedText(index, *entry);
    if (text.isEmpty())
        return {};
    const QModelIndex source = mapToSource(index);
    const QString id = source.sibling(source.row(), m_idColumn).data(Qt::DisplayRole).toString();
    if (id == m_currentId.id && m_currentId.column == index.column())
        return coloredCurrentFormats(text);
    return SearchTextTools::coloredSearchFormats(searchText(), text, false);
}

QVector<QTextLayout::FormatRange> ExtendedSearchTextProxyModel::coloredCurrentFormats(const QString &text) const
{
    QVector<QTextLayout::FormatRange> ranges;
    const QString search = searchText();
    if (text.isEmpty() || search.isEmpty())
        return ranges;
    for (int at = text.indexOf(search, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(search, at + search.size(), Qt::CaseInsensitive)) {
        QTextLayout::FormatRange range;
        range.start = at;
        range.length = search.size();
        const bool current = at == m_currentId.position && search.size() == m_currentId.length;
        range.format = SearchTextTools::searchColoredFormat(current);
        ranges.append(range);
    }
    return ranges;
}
