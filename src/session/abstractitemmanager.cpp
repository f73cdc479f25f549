#include "session/abstractitemmanager.h"

SessionItemManager::~SessionItemManager() = default;

void SessionItemManager::setReadyType(ReadyType type)
{
    if (m_readyType == type)
        return;
    m_readyType = type;
    emit readyChanged(type);
}
