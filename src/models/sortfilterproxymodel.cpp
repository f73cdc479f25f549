#include "models/sortfilterproxymodel.h"

#include <QRegExp>
#include <QRegularExpression>

SortFilterProxyModel::SortFilterProxyModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

SortFilterProxyModel::~SortFilterProxyModel() = default;

void SortFilterProxyModel::setFilterFlags(FilterFlags flags)
{
    if (flags == m_filterFlags)
        return;
    m_filterFlags = flags;
    invalidateFilter();
}

void SortFilterProxyModel::setFilterFlag(FilterFlag flag, bool on)
{
    if (m_filterFlags.testFlag(flag) == on)
        return;
    m_filterFlags.setFlag(flag, on);
    invalidateFilter();
}

void SortFilterProxyModel::invalidateFilter()
{
    emit filterAboutToBeInvalidated();
    QSortFilterProxyModel::invalidateFilter();
    emit filterInvalidated();
}

// Qt 5.15 keeps a pattern set through setFilterFixedString(),
// setFilterWildcard() or setFilterRegExp() as a QRegExp with its syntax, and
// one set through setFilterRegularExpression() apart from it.
QString SortFilterProxyModel::filterPattern() const
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QString pattern = filterRegExp().pattern();
    QT_WARNING_POP
    return pattern.isEmpty() ? filterRegularExpression().pattern() : pattern;
}

bool SortFilterProxyModel::isFixedStringFilter() const
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const QRegExp regExp = filterRegExp();
    QT_WARNING_POP
    return regExp.patternSyntax() == QRegExp::FixedString && !regExp.pattern().isEmpty();
}

bool SortFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (!m_filterFlags)
        return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
    const QString pattern = filterPattern();
    if (pattern.isEmpty())
        return !m_filterFlags.testFlag(RejectWhenEmpty);
    if (m_filterFlags.testFlag(ExactFixedString) && isFixedStringFilter()) {
        const QAbstractItemModel *source = sourceModel();
        if (!source || sourceRow < 0 || filterKeyColumn() < 0)
            return false;
        const QModelIndex index = source->index(sourceRow, filterKeyColumn(), sourceParent);
        if (!index.isValid())
            return false;
        return index.data(filterRole()).toString() == pattern;
    }
    return QSortFilterProxyModel::filterAcceptsRow(sourceRow, sourceParent);
}
