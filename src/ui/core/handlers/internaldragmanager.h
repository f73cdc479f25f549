#pragma once

#include <QDrag>
#include <QObject>
#include <QPixmap>
#include <QPointer>

class QMimeData;

// What a drag started inside the application shows and carries.
struct DragData
{
    QPixmap pixmap;
    QMimeData *mimeData = nullptr; // Handed over to the drag.
    QPoint hotSpot;
    Qt::DropActions supportedActions = Qt::CopyAction;
};

// A drag that remembers the object that started it.
class InternalDrag : public QDrag
{
    Q_OBJECT
public:
    InternalDrag(QObject *source, QObject *parent);
    QObject *dragSourceObject() const { return m_source; }

private:
    QPointer<QObject> m_source; // Not owned.
};

// Runs the drags that start inside this process and remembers the running
// one, so drop targets can tell an own drag from one of another program and
// the drag ends when its source goes away. One per process. GUI thread.
class InternalDragManager : public QObject
{
    Q_OBJECT
public:
    static InternalDragManager *instance();
    ~InternalDragManager() override;

    // Blocks until the drag ends; returns the action taken.
    Qt::DropAction startDrag(const DragData &data, QObject *source);
    InternalDrag *drag() const { return m_drag; }
    const QMimeData *dragMimeData() const;
    // True while the running drag carries this mime data object.
    bool isInternalDrag(const QMimeData *mimeData) const;
    void cancelDrag();

private:
    InternalDragManager() = default;

    QPointer<InternalDrag> m_drag;
};
