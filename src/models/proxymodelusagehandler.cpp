#include "models/proxymodelusagehandler.h"

#include <QAbstractProxyModel>
#include <QBasicTimer>
#include <QPointer>
#include <QTimerEvent>

class ProxyModelUsageHandlerPrivate
{
public:
    explicit ProxyModelUsageHandlerPrivate(ProxyModelUsageHandler *q)
        : q(q)
    {
    }

    QAbstractItemModel *effectiveSource() const { return usageEnabled ? sourceModel.data() : nullptr; }
    void apply()
    {
        if (model && model->sourceModel() != effectiveSource())
            model->setSourceModel(effectiveSource());
    }
    void leaveUsage()
    {
        usageEnabled = false;
        if (model && model->sourceModel())
            model->setSourceModel(nullptr);
    }

    ProxyModelUsageHandler *q;
    bool usageEnabled = false;
    QBasicTimer stopTimer;
    QPointer<QAbstractProxyModel> model;      // Not owned.
    QPointer<QAbstractItemModel> sourceModel; // Not owned.
    QMetaObject::Connection sourceChangedConnection;
};

ProxyModelUsageHandler::ProxyModelUsageHandler(QObject *parent)
    : QObject(parent)
    , d(new ProxyModelUsageHandlerPrivate(this))
{
}

ProxyModelUsageHandler::~ProxyModelUsageHandler()
{
    QObject::disconnect(d->sourceChangedConnection);
    if (d->stopTimer.isActive()) {
        d->stopTimer.stop();
        d->leaveUsage();
    }
}

QAbstractProxyModel *ProxyModelUsageHandler::model() const
{
    return d->model.data();
}

void ProxyModelUsageHandler::setModel(QAbstractProxyModel *model)
{
    if (model == d->model)
        return;
    if (d->model) {
        QObject::disconnect(d->sourceChangedConnection);
        d->model->setSourceModel(nullptr);
    }
    d->model = model;
    if (!model)
        return;
    d->sourceChangedConnection = connect(model, &QAbstractProxyModel::sourceModelChanged, this,
                                         [this] { d->apply(); });
    d->apply();
}

QAbstractItemModel *ProxyModelUsageHandler::sourceModel() const
{
    return d->sourceModel.data();
}

void ProxyModelUsageHandler::setSourceModel(QAbstractItemModel *model)
{
    if (model == d->sourceModel)
        return;
    d->sourceModel = model;
    d->apply();
}

bool ProxyModelUsageHandler::isUsageEnabled() const
{
    return d->usageEnabled;
}

void ProxyModelUsageHandler::startUsage()
{
    d->stopTimer.stop();
    if (d->usageEnabled)
        return;
    d->usageEnabled = true;
    d->apply();
}

void ProxyModelUsageHandler::stopUsage()
{
    d->stopTimer.stop();
    if (!d->usageEnabled)
        return;
    d->leaveUsage();
}

void ProxyModelUsageHandler::stopUsageWithTimeout(int msec)
{
    if (msec >= 1 && d->model) {
        if (d->usageEnabled && !d->stopTimer.isActive())
            d->stopTimer.start(msec, this);
        return;
    }
    stopUsage();
}

void ProxyModelUsageHandler::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != d->stopTimer.timerId()) {
        QObject::timerEvent(event);
        return;
    }
    d->stopTimer.stop();
    if (d->usageEnabled)
        d->leaveUsage();
}
