#pragma once

#include "core/activationobjectv2.h"
#include "core/indexranges.h"
#include "models/events/itemmodeleventhandler.h"
#include "models/events/itemmodeleventtype.h"
#include "models/modelindexacceptor.h"
#include "models/modelsharedevent.h"

#include <QFlags>
#include <QModelIndexList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

#include <memory>

class ItemModelListener;
class ModelEventListener;

enum class ItemModelActivationFlag : int {
    Activation = 1,   // report rows that become active
    Deactivation = 2, // report rows that become inactive
    IgnoreReset = 4,  // do not follow model resets
};
Q_DECLARE_FLAGS(ItemModelActivationFlags, ItemModelActivationFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ItemModelActivationFlags)

class ItemModelActivationListener;

class ItemModelActivationListenerPrivate
{
public:
    virtual ~ItemModelActivationListenerPrivate();

    ItemModelActivationFlags flags;
    ItemModelListener *listener = nullptr; // Child of the activation listener.
    ItemModelActivationListener *q = nullptr;
};

// Reports rows of a model that become active or inactive in a sense the
// caller states through acceptIndex. GUI thread.
class ItemModelActivationListener : public QObject, public ModelIndexAcceptor
{
    Q_OBJECT

public:
    explicit ItemModelActivationListener(QObject *parent = nullptr);
    ~ItemModelActivationListener() override;

    bool isEnabled() const;
    void setEnabled(bool enabled);
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

    ItemModelActivationFlags flags() const;
    void setFlags(ItemModelActivationFlags flags);
    void setFlag(ItemModelActivationFlag flag, bool on);

    // The accepted top-level rows, in column 0.
    QModelIndexList activatedIndexList() const;

signals:
    void activationChanged(const QModelIndexList &indexList, bool activated);

protected:
    // Takes ownership of d.
    ItemModelActivationListener(ItemModelActivationListenerPrivate *d, QObject *parent);

private:
    void initialize();
    void eventTriggered(ItemModelEventType type, const QModelIndexList &indexList);

    std::unique_ptr<ItemModelActivationListenerPrivate> d;
};

// Chooses the rows an activation listener hears of: every changed row of a
// data change, only accepted rows otherwise.
class ItemModelActivationHandler : public ItemModelEventHandlerV2
{
public:
    explicit ItemModelActivationHandler(const ItemModelActivationListener *listener);
    bool acceptEventItem(ItemModelEventType type, const QModelIndex &index,
                         const IndexRange &columns, const QVector<int> &roles) const override;

private:
    const ItemModelActivationListener *m_listener; // Not owned.
};

// Narrows an activation listener to one row, the current index.
class ModelItemActivationListener : public QObject
{
    Q_OBJECT

public:
    explicit ModelItemActivationListener(QObject *parent = nullptr);
    ModelItemActivationListener(ItemModelActivationListener *source, QObject *parent);
    ~ModelItemActivationListener() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActivated() const { return m_activated; }
    bool activationDependsOnEnabled() const { return m_activationDependsOnEnabled; }
    void setActivationDependsOnEnabled(bool on);
    QModelIndex currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(const QModelIndex &index);
    ItemModelActivationListener *sourceListener() const { return m_sourceListener; }
    void setSourceListener(ItemModelActivationListener *source);

signals:
    void activationChanged(bool activated);

private:
    void updateSource();
    bool sourceAnswer() const;
    void invalidate();
    void store(bool activated);

    bool m_enabled = true;
    bool m_activated = false;
    bool m_activationDependsOnEnabled = false;
    QPersistentModelIndex m_currentIndex;
    ItemModelActivationListener *m_sourceListener = nullptr; // Not owned.
    QList<QMetaObject::Connection> m_sourceConnections;
};

class ModelActiveIndexListener;

class ModelActiveIndexListenerPrivate
{
public:
    virtual ~ModelActiveIndexListenerPrivate();

    QPersistentModelIndex activeIndex;
    ItemModelActivationListener *activationListener = nullptr; // Not owned.
    ModelActiveIndexListener *q = nullptr;
};

// The one active index of a model: the row activated most recently.
class ModelActiveIndexListener : public QObject
{
    Q_OBJECT

public:
    explicit ModelActiveIndexListener(ItemModelActivationListener *listener,
                                      QObject *parent = nullptr);
    ~ModelActiveIndexListener() override;

    QModelIndex activeIndex() const;
    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);

signals:
    void activeIndexChanged(const QModelIndex &index);

protected:
    // Takes ownership of d.
    ModelActiveIndexListener(ModelActiveIndexListenerPrivate *d, QObject *parent);

private:
    void follow();
    QModelIndex getActiveIndex() const;
    void setActiveIndex(const QModelIndex &index);
    void setActiveIndex();

    std::unique_ptr<ModelActiveIndexListenerPrivate> d;
};

// Activated while at least one row of the model is accepted; rescans only
// when it must. Data changes are not followed. GUI thread.
class ModelActivationTracker : public ActivationObjectV2, public ModelIndexAcceptor
{
    Q_OBJECT

public:
    explicit ModelActivationTracker(QObject *parent = nullptr);
    ~ModelActivationTracker() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void setActivationDependsOnEnabled(bool on);
    QAbstractItemModel *model() const;
    virtual void setModel(QAbstractItemModel *model);

    bool getActivated() const override;
    bool getActivatedIn(const IndexRange &rows) const;
    bool getActivatedIn(const IndexRanges &ranges) const;

signals:
    void enabledChanged(bool enabled);

protected:
    virtual void modelEvent(const ModelSharedEvent &event);

    // The column in which rows are tested.
    quint8 column = 0;

private:
    bool m_enabled = true;
    bool m_activationDependsOnEnabled = false;
    ModelEventListener *m_listener; // Child.
};
