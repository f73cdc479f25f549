#pragma once

#include "core/currentindexrangehandler.h"
#include "core/indexrange.h"

#include <QFlags>
#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QObject>
#include <QPersistentModelIndex>

#include <memory>
#include <optional>

class ModelRowCountTracker;
class RangeFlatProxyModel;

// Keeps a sensible current cell of a model through inserts, removals and
// resets, as its flags choose; the current index may be pinned to one row
// or one column. GUI thread.
class ModelCurrentIndexHandler : public QObject
{
    Q_OBJECT

public:
    enum class CurrentChangeFlag : int {
        SetOnRowsInserted = 1,
        SetOnColumnsInserted = 2,
        SetOnReset = 4,
        ClearOnRowsRemoved = 16,
        ClearOnColumnsRemoved = 32,
        ClearOnReset = 64,
    };
    Q_DECLARE_FLAGS(CurrentChangeFlags, CurrentChangeFlag)

    explicit ModelCurrentIndexHandler(QObject *parent = nullptr);
    ~ModelCurrentIndexHandler() override;

    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

    CurrentChangeFlags currentChangeFlags() const { return m_flags; }
    void setCurrentChangeFlags(CurrentChangeFlags flags) { m_flags = flags; }
    void setCurrentChangeFlag(CurrentChangeFlag flag, bool on) { m_flags.setFlag(flag, on); }

    QModelIndex currentIndex() const { return m_current; }
    void setCurrentIndex(const QModelIndex &index);
    int currentRow() const { return m_pinnedRow.value_or(-1); }
    void setCurrentRow(int row);
    int currentColumn() const { return m_pinnedColumn.value_or(-1); }
    void setCurrentColumn(int column);

signals:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous);

private:
    void store(const QModelIndex &index);
    void setFirst();
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void columnsInserted(const QModelIndex &parent, int first, int last);
    void rowsAboutToBeRemoved(const QModelIndex &parent, int first, int last);
    void columnsAboutToBeRemoved(const QModelIndex &parent, int first, int last);

    QAbstractItemModel *m_model = nullptr; // Not owned.
    CurrentChangeFlags m_flags;
    QPersistentModelIndex m_current;
    std::optional<int> m_pinnedRow;
    std::optional<int> m_pinnedColumn;
    QList<QMetaObject::Connection> m_connections;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ModelCurrentIndexHandler::CurrentChangeFlags)

class ModelCurrentRangeHandler;

class ModelCurrentRangeHandlerPrivate
{
public:
    virtual ~ModelCurrentRangeHandlerPrivate();

    RangeFlatProxyModel *rangeModel = nullptr; // Not owned.
    ModelRowCountTracker *countTracker = nullptr; // Child of the handler.
    QList<QMetaObject::Connection> connections;
    ModelCurrentRangeHandler *q = nullptr;
};

// The current range of a paged or windowed list: the window of a range
// proxy, among the rows of the proxy's source.
class ModelCurrentRangeHandler : public CurrentIndexRangeHandler
{
    Q_OBJECT

public:
    explicit ModelCurrentRangeHandler(QObject *parent = nullptr);
    explicit ModelCurrentRangeHandler(RangeFlatProxyModel *model, QObject *parent = nullptr);
    ~ModelCurrentRangeHandler() override;

    RangeFlatProxyModel *rangeModel() const;
    void setRangeModel(RangeFlatProxyModel *model);

    std::size_t count() const override;
    IndexRange currentRange() const override;
    void setCurrentRange(const IndexRange &range) override;

protected:
    // Takes ownership of d.
    ModelCurrentRangeHandler(ModelCurrentRangeHandlerPrivate *d, QObject *parent);

    ModelCurrentRangeHandlerPrivate *d_ptr() const { return d.get(); }

private:
    void initialize();

    std::unique_ptr<ModelCurrentRangeHandlerPrivate> d;
};

// Sets the window as a hint, which the proxy re-applies after changes.
class ModelCurrentRangeHintHandler : public ModelCurrentRangeHandler
{
    Q_OBJECT

public:
    using ModelCurrentRangeHandler::ModelCurrentRangeHandler;
    void setCurrentRange(const IndexRange &range) override;
};
