#include "session/abstractitemmanager.h"

AbstractItemManager::~AbstractItemManager() = default;

void AbstractItemManager::setReadyType(ReadyType type)
{
    if (m_readyType == type)
        return;
    m_readyType = type;
    emit readyChanged(type);
}
