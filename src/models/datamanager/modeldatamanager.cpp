#include "models/datamanager/modeldatamanager.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

ModelDataManagerPrivate::~ModelDataManagerPrivate() = default;

ModelDataManager::ModelDataManager(DatabaseManager *databaseManager, QObject *parent)
    : ModelDataManager(new ModelDataManagerPrivate, databaseManager, parent)
{
}

ModelDataManager::ModelDataManager(ModelDataManagerPrivate *d, DatabaseManager *databaseManager,
                                   QObject *parent)
    : ReadyQObject(parent)
    , d(d)
{
    d->databaseManager = databaseManager;
}

ModelDataManager::~ModelDataManager() = default;

QAbstractItemModel *ModelDataManager::model() const
{
    return d->model;
}

ModelDataSynchronizer *ModelDataManager::synchronizer() const
{
    return d->synchronizer;
}

DatabaseManager *ModelDataManager::databaseManager() const
{
    return d->databaseManager;
}

ModelDataSynchronizer::ModelDataSynchronizer(ModelDataManager *manager)
    : ReadyQObject(manager)
{
    if (!manager)
        return;
    // One way only: a manager that stops being ready takes its synchronizer
    // along; becoming ready is the derived synchronizer's own business.
    connect(manager, &ReadyQObject::readyDidChange, this, [this](bool ready) {
        if (!ready && isReady())
            setReady(false);
    });
}

ModelDataSynchronizer::~ModelDataSynchronizer() = default;

ModelDataSynchronization::ModelDataSynchronization(QObject *parent)
    : QObject(parent)
{
}

ModelDataSynchronization::ModelDataSynchronization(const QList<ModelDataSynchronizer *> &synchronizers,
                                                   QObject *parent)
    : QObject(parent)
    , m_synchronizers(synchronizers)
{
}

ModelDataSynchronization::~ModelDataSynchronization()
{
    for (ModelDataSynchronizer *synchronizer : qAsConst(m_pending))
        disconnect(synchronizer, &ModelDataSynchronizer::saved, this, nullptr);
}

void ModelDataSynchronization::setSynchronizers(const QList<ModelDataSynchronizer *> &synchronizers)
{
    m_synchronizers = synchronizers;
}

bool ModelDataSynchronization::isRunning() const
{
    return m_loop && m_loop->isRunning();
}

void ModelDataSynchronization::synchronize()
{
    cancel();
    qDebug() << "ModelDataSynchronization::synchronize()";
    QList<ModelDataSynchronizer *> changed;
    for (ModelDataSynchronizer *synchronizer : qAsConst(m_synchronizers))
        if (synchronizer && synchronizer->isReady() && synchronizer->isDataChanged())
            changed.append(synchronizer);
    if (changed.isEmpty())
        return;
    m_pending = changed;
    for (ModelDataSynchronizer *synchronizer : qAsConst(changed)) {
        connect(synchronizer, &ModelDataSynchronizer::saved, this,
                [this, synchronizer] { saveEnded(synchronizer); });
        synchronizer->saveData();
    }
    if (m_pending.isEmpty())
        return;
    if (!m_loop) {
        m_loop.reset(new QEventLoop);
        m_timer.reset(new QTimer);
        m_timer->setSingleShot(true);
        m_timer->setInterval(TimeLimitMs);
        connect(m_timer.get(), &QTimer::timeout, this, &ModelDataSynchronization::cancel);
    }
    m_timer->start();
    m_loop->exec(QEventLoop::ExcludeUserInputEvents);
}

void ModelDataSynchronization::saveEnded(ModelDataSynchronizer *synchronizer)
{
    if (!m_pending.removeOne(synchronizer))
        return;
    disconnect(synchronizer, &ModelDataSynchronizer::saved, this, nullptr);
    if (isRunning() && m_pending.isEmpty())
        m_loop->quit();
}

void ModelDataSynchronization::cancel()
{
    if (!isRunning())
        return;
    qDebug() << "ModelDataSynchronization::cancel()";
    m_timer->stop();
    const QList<ModelDataSynchronizer *> pending = m_pending;
    for (ModelDataSynchronizer *synchronizer : pending)
        saveEnded(synchronizer);
}
