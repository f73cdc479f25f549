#include "ui/core/handlers/internaldragmanager.h"

#include <QMimeData>

InternalDrag::InternalDrag(QObject *source, QObject *parent)
    : QDrag(parent)
    , m_source(source)
{
}

InternalDragManager *InternalDragManager::instance()
{
    static InternalDragManager *manager = new InternalDragManager;
    return manager;
}

InternalDragManager::~InternalDragManager()
{
    cancelDrag();
}

Qt::DropAction InternalDragManager::startDrag(const DragData &data, QObject *source)
{
    if (data.pixmap.isNull() || !data.mimeData)
        return Qt::IgnoreAction;
    cancelDrag();
    auto *drag = new InternalDrag(source, this);
    drag->setPixmap(data.pixmap);
    drag->setMimeData(data.mimeData);
    drag->setHotSpot(data.hotSpot);
    m_drag = drag;
    if (source) {
        connect(source, &QObject::destroyed, drag, [this, drag] {
            if (m_drag == drag)
                cancelDrag();
        });
    }
    const Qt::DropAction action = drag->exec(data.supportedActions, Qt::CopyAction);
    if (m_drag == drag) {
        m_drag = nullptr;
        drag->deleteLater();
    }
    return action;
}

const QMimeData *InternalDragManager::dragMimeData() const
{
    return m_drag ? m_drag->mimeData() : nullptr;
}

bool InternalDragManager::isInternalDrag(const QMimeData *mimeData) const
{
    return mimeData && m_drag && m_drag->mimeData() == mimeData;
}

void InternalDragManager::cancelDrag()
{
    InternalDrag *drag = m_drag;
    m_drag = nullptr;
    if (drag) {
        QDrag::cancel();
        drag->deleteLater();
    }
}
