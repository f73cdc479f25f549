#include "data/users/useritemmanager.h"

#include "data/users/usermanager.h"
#include "data/users/usermodel.h"

namespace {

ReadyType itemReadyType(UserManager::ReadyType type)
{
    switch (type) {
    case UserManager::NotReady: return ReadyType::NotReady;
    case UserManager::LocalReady: return ReadyType::Local;
    case UserManager::KivReady: return ReadyType::Loaded;
    }
    return ReadyType::NotReady;
}

} // namespace

UserItemManager::UserItemManager(CstaWrapper *cstaWrapper, WebRequestManager *webRequestManager,
                                 SQLite::Database *database, SQLite::Database *oldDatabase, QObject *parent)
    : AbstractItemManager(parent)
    , m_manager(new UserManager(cstaWrapper, webRequestManager, database, oldDatabase, this))
{
    qRegisterMetaType<ReadyType>("ReadyType");
    m_connectors.connectors.append(m_manager->callbacksConnector());
    connect(m_manager, &UserManager::readyChanged, this, &UserItemManager::followManager);
    connect(this, &AbstractItemManager::readyChanged, this, &UserItemManager::readyTypeSet);
    followManager();
}

UserItemManager::~UserItemManager() = default;

void UserItemManager::addCallbacksConnector(CSTACallbacksConnector *connector)
{
    if (connector && !m_connectors.connectors.contains(connector))
        m_connectors.connectors.append(connector);
}

void UserItemManager::Connectors::connectCallbacks(_CSTACallbacks &callbacks)
{
    for (CSTACallbacksConnector *connector : qAsConst(connectors)) {
        if (connector)
            connector->connectCallbacks(callbacks);
    }
}

CSTACallbacksConnector *UserItemManager::callbacksConnector() const
{
    return const_cast<Connectors *>(&m_connectors);
}

QAbstractItemModel *UserItemManager::model() const
{
    return m_manager->model();
}

void UserItemManager::restoreLocal()
{
    m_manager->restoreLocal();
}

void UserItemManager::restore()
{
    m_manager->restore();
}

void UserItemManager::resetOnConnectionLost()
{
    m_manager->resetOnConnectionLost();
}

void UserItemManager::reset()
{
    m_manager->reset();
}

void UserItemManager::followManager()
{
    setReadyType(itemReadyType(m_manager->readyType()));
}

void UserItemManager::readyTypeSet(ReadyType type)
{
    // Set from outside (the session's data-load timer gave up): the
    // directory shows what it has. A type that follows the manager changes
    // nothing here.
    if (type == ReadyType::Local && m_manager->readyType() == UserManager::NotReady)
        m_manager->markLocalReady();
}
