#pragma once

#include "core/indexrange.h"
#include "models/flat/flatproxymodel.h"
#include "models/modelcolumndata.h"
#include "models/search/modelsearchfilter.h"
#include "models/search/searchid.h"

#include <QTextLayout>

// A flat proxy that does not filter: it offers the search text and the
// coloured hits of its searched columns through SearchTextRole and
// SearchFormatsRole, and announces those roles as changed whenever the
// search text, the searched columns or the searched source data change.
// GUI thread.
class SearchTextProxyModel : public FlatProxyModel
{
    Q_OBJECT

public:
    explicit SearchTextProxyModel(QObject *parent = nullptr);
    ~SearchTextProxyModel() override;

    const QList<ModelCommonObjectData> &searchColumns() const { return m_searchColumns; }
    void setSearchColumns(const QList<ModelCommonObjectData> &columns);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);

    // Announces the search roles of all rows in all searched columns (only
    // while there is a search text), in the given columns, or in the given
    // rows and columns.
    void searchDataChanged();
    void searchDataChanged(const QList<ModelCommonObjectData> &columns);
    void searchDataChanged(const IndexRange &rows, const QList<ModelCommonObjectData> &columns);

signals:
    void searchTextChanged(const QString &text);

protected:
    // The searched column entry of column, or null.
    const ModelCommonObjectData *searchColumn(int column) const;
    // The source text of the index's row in its column, read under the
    // entry's role.
    QString searchedText(const QModelIndex &index, const ModelCommonObjectData &entry) const;

    void sourceDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QVector<int> &roles, const QAbstractItemModel *source) override;

private:
    QList<ModelCommonObjectData> m_searchColumns;
    QString m_searchText;
};

// Colours every hit of every searched cell as a current hit.
class SimpleSearchTextProxyModel : public SearchTextProxyModel
{
    Q_OBJECT

public:
    using SearchTextProxyModel::SearchTextProxyModel;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

// Marks one hit as the current one (find next and previous): the row whose
// identifier column shows the current id, at its position and length.
class ExtendedSearchTextProxyModel : public SearchTextProxyModel
{
    Q_OBJECT

public:
    using SearchTextProxyModel::SearchTextProxyModel;

    int idColumn() const { return m_idColumn; }
    void setIdColumn(int column);
    SearchId currentId() const { return m_currentId; }
    void setCurrentId(const SearchId &id);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVector<QTextLayout::FormatRange> coloredFormats(const QModelIndex &index) const;
    QVector<QTextLayout::FormatRange> coloredCurrentFormats(const QString &text) const;

signals:
    void currentIdChanged(const SearchId &id);

private:
    int m_idColumn = 0;
    SearchId m_currentId;
};

Q_DECLARE_METATYPE(QVector<QTextLayout::FormatRange>)
