#pragma once

#include "core/accessibleidentifierhandler.h"
#include "core/indexranges.h"
#include "models/events/itemmodeleventtype.h"

#include <QModelIndexList>
#include <QPersistentModelIndex>
#include <QStack>

#include <memory>

class ItemModelListener;
class ItemModelEventHandlerV2;
class ModelAccessibleIdentifierHandler;

class ModelAccessibleIdentifierHandlerPrivate
{
public:
    virtual ~ModelAccessibleIdentifierHandlerPrivate();

    int column = 0;
    int role = Qt::UserRole;
    QStack<QStringSet> pending; // identifiers of rows announced to change
    ItemModelListener *listener = nullptr; // Child of the handler.
    ModelAccessibleIdentifierHandler *q = nullptr;
};

// The identifiers of a model: the texts of one column and role of every
// top-level row, kept up to date from the model's change events. GUI thread.
class ModelAccessibleIdentifierHandler : public AccessibleIdentifierCommonHandler
{
    Q_OBJECT

public:
    explicit ModelAccessibleIdentifierHandler(QObject *parent = nullptr);
    ~ModelAccessibleIdentifierHandler() override;

    QAbstractItemModel *model() const;
    void setModel(QAbstractItemModel *model);
    int column() const;
    void setColumn(int column);
    int role() const;
    void setRole(int role);

    QStringSet getIdentifiers() const override;

protected:
    // Takes ownership of d.
    ModelAccessibleIdentifierHandler(ModelAccessibleIdentifierHandlerPrivate *d, QObject *parent);

private:
    void initialize();
    void modelEvent(ItemModelEventType type, const QModelIndexList &indexList);
    QString getIdentifier(const QModelIndex &index) const;
    QStringSet getIdentifiers(const QModelIndexList &indexes) const;
    QStringSet getIdentifiers(const IndexRange &rows) const;
    QStringSet getIdentifiers(const IndexRanges &ranges) const;
    QStringSet getIdentifiersExcept(const IndexRange &range) const;
    QStringSet getIdentifiersExcept(const QModelIndexList &list) const;
    void ensureIdentifiersExcept(QStringSet &set, const QModelIndexList &list) const;
    bool removeIdentifiers(QStringSet &set, const QModelIndexList &list) const;

    std::unique_ptr<ModelAccessibleIdentifierHandlerPrivate> d;
};

class ItemModelListener;

// Narrows an item listener to one row: its events that name the current
// row are relayed with that row's index.
class ModelItemListener : public QObject
{
    Q_OBJECT

public:
    explicit ModelItemListener(QObject *parent = nullptr);
    ModelItemListener(ItemModelListener *source, QObject *parent);
    ~ModelItemListener() override;

    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QModelIndex currentIndex() const { return m_currentIndex; }
    void setCurrentIndex(const QModelIndex &index);
    ItemModelListener *sourceListener() const { return m_sourceListener; }
    void setSourceListener(ItemModelListener *source);

signals:
    void eventTriggered(ItemModelEventType type, const QModelIndex &index);

private:
    void setCurrentIndex();

    bool m_enabled = true;
    QPersistentModelIndex m_currentIndex;
    ItemModelListener *m_sourceListener = nullptr; // Not owned.
    QList<QMetaObject::Connection> m_connections;
};
