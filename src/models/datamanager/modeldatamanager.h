#pragma once

#include "core/datacachebasicobject.h"
#include "core/error.h"
#include "core/readyqobject.h"

#include <QList>
#include <QObject>

#include <memory>

class QAbstractItemModel;
class QEventLoop;
class QTimer;
class DatabaseManager;
class ModelDataSynchronizer;

class ModelDataManagerPrivate
{
public:
    virtual ~ModelDataManagerPrivate();

    QAbstractItemModel *model = nullptr;
    DatabaseManager *databaseManager = nullptr; // Not owned.
    ModelDataSynchronizer *synchronizer = nullptr;
};

// Owns one model whose data the user edits locally, and can load (restore)
// or clear (reset) it. Not ready at construction. GUI thread.
class ModelDataManager : public ReadyQObject
{
    Q_OBJECT

public:
    ModelDataManager(DatabaseManager *databaseManager, QObject *parent = nullptr);
    ~ModelDataManager() override;

    QAbstractItemModel *model() const;
    ModelDataSynchronizer *synchronizer() const;
    DatabaseManager *databaseManager() const;

    virtual void restore() = 0;
    virtual void reset() = 0;

protected:
    // Takes ownership of d.
    ModelDataManager(ModelDataManagerPrivate *d, DatabaseManager *databaseManager, QObject *parent);

    ModelDataManagerPrivate *d_ptr() const { return d.get(); }
    using ReadyQObject::setReady;

private:
    std::unique_ptr<ModelDataManagerPrivate> d;
};

// Knows whether a manager's data has unsaved changes and saves, restores or
// resets them, reporting the end of each save and restore. The error is the
// user-visible error, its code being the error category. A child of its
// manager; not ready at construction. GUI thread.
class ModelDataSynchronizer : public ReadyQObject, public DataCacheBasicObject
{
    Q_OBJECT

public:
    explicit ModelDataSynchronizer(ModelDataManager *manager);
    ~ModelDataSynchronizer() override;

signals:
    void saved(bool successful, const Error &error);
    void restored(bool successful, const Error &error);

protected:
    using ReadyQObject::setReady;
};

// Saves all changed data of its synchronizers at once and waits, in a local
// event loop without user input, until every save has ended or 15000 ms
// have passed. The session runs it before a logout. GUI thread.
class ModelDataSynchronization : public QObject
{
    Q_OBJECT

public:
    explicit ModelDataSynchronization(QObject *parent = nullptr);
    ModelDataSynchronization(const QList<ModelDataSynchronizer *> &synchronizers, QObject *parent = nullptr);
    ~ModelDataSynchronization() override;

    void setSynchronizers(const QList<ModelDataSynchronizer *> &synchronizers);
    void synchronize();
    bool isRunning() const;

    static constexpr int TimeLimitMs = 15000;

public slots:
    void cancel();

private:
    void saveEnded(ModelDataSynchronizer *synchronizer);

    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QEventLoop> m_loop;
    QList<ModelDataSynchronizer *> m_synchronizers; // Not owned.
    QList<ModelDataSynchronizer *> m_pending;
};
