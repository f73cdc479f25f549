#pragma once

#include "core/basiccounttrackerv2.h"
#include "core/minimumcounttrackerv2.h"
#include "core/objectavailabilityv2.h"
#include "models/events/itemmodelconstraint.h"
#include "models/modelindexacceptor.h"

#include <QList>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>

class QAbstractItemModel;
class ModelItemIdentity;

// What a model count tracker counts.
enum class ModelTrackBehavior : int {
    Rows = 0,
    Columns = 1,
    Cells = 2,
};

// Follows the top-level row, column or cell count of a model. While
// disabled it stays as it was (or drops to 0 when the count depends on
// being enabled). GUI thread.
class ModelCountTracker : public BasicCountTrackerV2
{
    Q_OBJECT

public:
    explicit ModelCountTracker(ModelTrackBehavior behavior, QObject *parent = nullptr);
    ~ModelCountTracker() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool countDependsOnEnabled() const { return m_countDependsOnEnabled; }
    void setCountDependsOnEnabled(bool on);
    ModelTrackBehavior trackBehavior() const { return m_behavior; }
    void setTrackBehavior(ModelTrackBehavior behavior);
    QAbstractItemModel *model() const { return m_model; }
    void setModel(QAbstractItemModel *model);

    std::size_t getCount() const override;

signals:
    void enabledChanged(bool enabled);

private:
    void connectModel();
    void disconnectModel();

    bool m_enabled = true;
    bool m_countDependsOnEnabled = false;
    ModelTrackBehavior m_behavior;
    QAbstractItemModel *m_model = nullptr; // Not owned.
    QMetaObject::Connection m_destroyed;
    QList<QMetaObject::Connection> m_connections;
};

class ModelRowCountTracker : public ModelCountTracker
{
    Q_OBJECT

public:
    explicit ModelRowCountTracker(QObject *parent = nullptr);
};

class ModelColumnCountTracker : public ModelCountTracker
{
    Q_OBJECT

public:
    explicit ModelColumnCountTracker(QObject *parent = nullptr);
};

// Ready while a model holds at least the minimum count (1 by default).
class ModelMinimumCountTracker : public MinimumCountTrackerV2
{
    Q_OBJECT

public:
    explicit ModelMinimumCountTracker(QObject *parent = nullptr);
    explicit ModelMinimumCountTracker(ModelTrackBehavior behavior, QObject *parent = nullptr);
    ~ModelMinimumCountTracker() override;

    ModelCountTracker *countTracker() const { return m_tracker; }
    bool isEnabled() const { return m_tracker->isEnabled(); }
    void setEnabled(bool enabled) { m_tracker->setEnabled(enabled); }
    ModelTrackBehavior trackBehavior() const { return m_tracker->trackBehavior(); }
    void setTrackBehavior(ModelTrackBehavior behavior) { m_tracker->setTrackBehavior(behavior); }
    QAbstractItemModel *model() const { return m_tracker->model(); }
    void setModel(QAbstractItemModel *model);

private:
    ModelCountTracker *m_tracker; // Child.
    QMetaObject::Connection m_destroyed;
};

// Available while one followed row exists and its index is accepted.
class ModelItemAvailability : public ObjectAvailabilityV2, public ModelIndexProxyAcceptor
{
    Q_OBJECT

public:
    explicit ModelItemAvailability(QObject *parent = nullptr);
    ~ModelItemAvailability() override;

    ModelItemIdentity *identity() const { return m_identity; }
    void setIdentity(ModelItemIdentity *identity);
    // Data changes count only for the columns the constraint contains; none
    // count without one.
    void setColumnConstraint(const ItemModelConstraint &constraint) { m_columnConstraint = constraint; }
    QModelIndex getIndex() const;

    bool acceptIndex(const QModelIndex &index) const override;
    void invalidate() override;

protected:
    bool getAvailable() const override;
    virtual void indexChanged(const QModelIndex &index);
    virtual void indexDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    ModelItemIdentity *m_identity = nullptr; // Not owned.
    ItemModelConstraint m_columnConstraint;
    QList<QMetaObject::Connection> m_connections;
};

// A condition whose result a subclass recomputes in update(). The view
// utilities build their watchers on it.
class ConditionWatcher : public QObject
{
    Q_OBJECT

public:
    explicit ConditionWatcher(QObject *parent = nullptr);
    ConditionWatcher(bool result, QObject *parent);
    ~ConditionWatcher() override;

    bool result() const { return m_result; }
    void setResult(bool result);

public slots:
    virtual void update() = 0;

signals:
    void succeeded();
    void failed();
    void changed(bool result);

private:
    bool m_result = false;
};

// True while a model has at least one row.
class ModelConditionWatcher : public ConditionWatcher
{
    Q_OBJECT

public:
    explicit ModelConditionWatcher(QAbstractItemModel *model, QObject *parent = nullptr);
    ~ModelConditionWatcher() override;

public slots:
    void update() override;

private:
    ModelRowCountTracker *m_tracker; // Child.
};
