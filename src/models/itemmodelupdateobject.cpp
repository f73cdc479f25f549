#include "models/itemmodelupdateobject.h"

#include "models/itemmodel.h"

#include <QBasicTimer>
#include <QPointer>
#include <QTimerEvent>

using std::chrono::milliseconds;

class ItemModelUpdateObjectPrivate
{
public:
    explicit ItemModelUpdateObjectPrivate(ItemModelUpdateObject *q, ItemModel *model)
        : q(q)
        , model(model)
    {
    }

    void initialize() { connectModel(); syncTimer(); }
    void connectModel();
    void disconnectModel();
    bool isReady() const;
    void syncTimer();

    ItemModelUpdateObject *q;
    bool enabled = true;
    ModelDataChange change;
    milliseconds timeout{1000};
    QBasicTimer timer;
    QPointer<ItemModel> model; // Not owned: it is the parent.
    QList<QMetaObject::Connection> connections;
};

void ItemModelUpdateObjectPrivate::connectModel()
{
    if (!model)
        return;
    const auto sync = [this] { syncTimer(); };
    connections << QObject::connect(model, &QAbstractItemModel::rowsInserted, q, sync)
                << QObject::connect(model, &QAbstractItemModel::rowsRemoved, q, sync)
                << QObject::connect(model, &QAbstractItemModel::columnsInserted, q, sync)
                << QObject::connect(model, &QAbstractItemModel::columnsRemoved, q, sync)
                << QObject::connect(model, &QAbstractItemModel::modelReset, q, sync)
                << QObject::connect(model, &ItemModel::readyDidChange, q, sync);
}

void ItemModelUpdateObjectPrivate::disconnectModel()
{
    for (const auto &connection : qAsConst(connections))
        QObject::disconnect(connection);
    connections.clear();
}

bool ItemModelUpdateObjectPrivate::isReady() const
{
    if (timeout.count() <= 0 || change.region.isEmpty() || !model || !model->isReady())
        return false;
    const GridRect bound(0, 0, model->rowCount() - 1, model->columnCount() - 1);
    return !change.region.bounded(bound).isEmpty();
}

void ItemModelUpdateObjectPrivate::syncTimer()
{
    if (!enabled)
        return;
    const bool ready = isReady();
    if (timer.isActive() == ready)
        return;
    if (ready)
        timer.start(int(timeout.count()), q);
    else
        timer.stop();
}

ItemModelUpdateObject::ItemModelUpdateObject(ItemModel *model)
    : QObject(model)
    , d(new ItemModelUpdateObjectPrivate(this, model))
{
    d->initialize();
}

ItemModelUpdateObject::~ItemModelUpdateObject()
{
    d->timer.stop();
}

bool ItemModelUpdateObject::isEnabled() const
{
    return d->enabled;
}

void ItemModelUpdateObject::setEnabled(bool enabled)
{
    if (enabled == d->enabled)
        return;
    d->enabled = enabled;
    if (enabled) {
        d->connectModel();
        d->syncTimer();
    } else {
        d->disconnectModel();
        d->timer.stop();
    }
}

ModelDataChange ItemModelUpdateObject::change() const
{
    return d->change;
}

void ItemModelUpdateObject::setChange(const ModelDataChange &change)
{
    if (change == d->change)
        return;
    d->change = change;
    d->syncTimer();
}

milliseconds ItemModelUpdateObject::timeout() const
{
    return d->timeout;
}

void ItemModelUpdateObject::setTimeout(milliseconds timeout)
{
    if (timeout == d->timeout)
        return;
    d->timeout = timeout;
    if (timeout.count() > 0 && d->timer.isActive())
        d->timer.start(int(timeout.count()), this);
    else
        d->syncTimer();
}

bool ItemModelUpdateObject::isReady() const
{
    return d->isReady();
}

bool ItemModelUpdateObject::isActive() const
{
    return d->timer.isActive();
}

void ItemModelUpdateObject::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->timer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    if (!d->model)
        return;
    d->model->beginChangeData(d->change);
    d->model->endChangeData();
}
