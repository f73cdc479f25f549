#include "data/calls/callvideomanager.h"

#include <QPixmap>

CallVideoManager::CallVideoManager(CallVideoSide side, QObject *parent)
    : QObject(parent)
    , m_side(side)
{
}

CallVideoManager *CallVideoManager::other(CallVideoSide side)
{
    return side == m_side ? this : m_other;
}
