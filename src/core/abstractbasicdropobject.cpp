#include "core/abstractbasicdropobject.h"

#include <QMimeData>

AbstractBasicDropObject::AbstractBasicDropObject() = default;

AbstractBasicDropObject::~AbstractBasicDropObject() = default;

Qt::DropActions AbstractBasicDropObject::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool AbstractBasicDropObject::canDrop(const QMimeData *data, Qt::DropAction action) const
{
    if (!m_dropEnabled || !data)
        return false;
    if (!supportedDropActions().testFlag(action))
        return false;
    const QStringList types = mimeTypes();
    for (const QString &type : types) {
        if (data->hasFormat(type))
            return true;
    }
    return false;
}

bool AbstractBasicDropObject::isDropEnabled() const
{
    return m_dropEnabled;
}

void AbstractBasicDropObject::setDropEnabled(bool enabled)
{
    m_dropEnabled = enabled;
}
