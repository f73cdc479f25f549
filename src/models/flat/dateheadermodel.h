#pragma once

#include "models/flat/flatproxymodel.h"
#include "models/modelcolumndata.h"
#include "models/sortfilterproxymodel.h"

#include <memory>

class DateHeaderModelPrivate;

// Passes its source rows through and appends one header row per local day
// found in the date column (seconds since the epoch under Qt::UserRole).
// GUI thread.
class DateHeaderModel : public FlatProxyModel
{
    Q_OBJECT

public:
    explicit DateHeaderModel(int dateColumn, QObject *parent = nullptr);
    ~DateHeaderModel() override;

    // The headers of the new source's days are announced after its reset.
    void setSourceModel(QAbstractItemModel *model) override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    void sourceRowsInserted(const QModelIndex &parent, int first, int last,
                            const QAbstractItemModel *source) override;
    void sourceRowsAboutToBeRemoved(const QModelIndex &parent, int first, int last,
                                    const QAbstractItemModel *source) override;
    void sourceRowsRemoved(const QModelIndex &parent, int first, int last,
                           const QAbstractItemModel *source) override;
    void sourceModelAboutToBeReset(const QAbstractItemModel *source) override;
    void sourceModelReset(const QAbstractItemModel *source) override;

private:
    friend class DateHeaderModelPrivate;
    std::unique_ptr<DateHeaderModelPrivate> d;
};

// The sort-filter proxy over a date header model that views use: sorted
// descending, each day's header comes right before the rows of that day.
class DateHeaderProxyModel : public SortFilterProxyModel
{
    Q_OBJECT

public:
    DateHeaderProxyModel(const ModelCommonObjectData &textData, const ModelCommonObjectData &dateData,
                         QObject *parent = nullptr);
    ~DateHeaderProxyModel() override;

    DateHeaderModel *headerModel() const { return m_headerModel; }
    // The list's real model, behind the header model.
    void setSourceModel(QAbstractItemModel *model) override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    ModelCommonObjectData m_textObjectData;
    ModelCommonObjectData m_dateObjectData;
    DateHeaderModel *m_headerModel; // Child.
};
