#pragma once

#include "core/gridrect.h"
#include "models/events/itemmodeleventhandler.h"
#include "models/events/itemmodeleventtype.h"

#include <QModelIndexList>
#include <QObject>
#include <QSet>

#include <memory>

class QAbstractItemModel;
class ItemModelListener;

// The state of an item listener; other listeners derive their own state
// from it.
class ItemModelListenerPrivate
{
public:
    virtual ~ItemModelListenerPrivate();

    void modelEvent(ItemModelEventType type, const GridRect &rect, const QVector<int> &roles);
    void startListenModel(const QSet<ItemModelEventType> &types);
    void stopListenModel(const QSet<ItemModelEventType> &types);

    bool enabled = true;
    QSet<ItemModelEventType> listenTypes;
    QAbstractItemModel *model = nullptr; // Not owned; not watched.
    ItemModelListener *q = nullptr;
};

// Follows eight change signals of a flat model and reports each accepted
// change with the rows (column 0) it concerns and its rectangle. A linked
// handler may choose the rows. The model must be replaced before it is
// destroyed. GUI thread.
class ItemModelListener : public QObject, public ItemModelLinkedEventHandler
{
    Q_OBJECT

public:
    explicit ItemModelListener(QObject *parent = nullptr);
    ~ItemModelListener() override;

    bool isEnabled() const;
    void setEnabled(bool enabled);

    QSet<ItemModelEventType> listenTypes() const;
    void setListenTypes(const QSet<ItemModelEventType> &types);
    void setListenType(ItemModelEventType type, bool on);

    QAbstractItemModel *model() const;
    virtual void setModel(QAbstractItemModel *model);

    ItemModelEventResult acceptLinkedEvent(ItemModelEventType type, const QAbstractItemModel *model,
                                           const GridRect &rect,
                                           const QVector<int> &roles) const override;

signals:
    void eventTriggered(ItemModelEventType type, const QModelIndexList &indexList,
                        const GridRect &rect);

protected:
    // Takes ownership of d.
    ItemModelListener(ItemModelListenerPrivate *d, QObject *parent);

    ItemModelListenerPrivate *d_ptr() const { return d.get(); }

private:
    friend class ItemModelListenerPrivate;
    std::unique_ptr<ItemModelListenerPrivate> d;
};
