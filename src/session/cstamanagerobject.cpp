#include "session/cstamanagerobject.h"

#include "session/cstasession.h"

CstaManagerObject::CstaManagerObject(CstaSession *session)
    : QObject(session)
{
}

CstaManagerObject::~CstaManagerObject() = default;

CstaSession *CstaManagerObject::csta() const
{
    return static_cast<CstaSession *>(parent());
}

void CstaManagerObject::notify(bool ready)
{
    m_ready = ready;
}

void CstaManagerObject::loadServerInfo()
{
}
