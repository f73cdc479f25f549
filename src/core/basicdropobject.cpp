#include "core/basicdropobject.h"

BasicDropObject::BasicDropObject(const QStringList &mimeTypes)
    : m_mimeTypes(mimeTypes)
{
}

BasicDropObject::~BasicDropObject() = default;

QStringList BasicDropObject::mimeTypes() const
{
    return m_mimeTypes;
}

void BasicDropObject::setMimeTypes(const QStringList &mimeTypes)
{
    m_mimeTypes = mimeTypes;
}
