#pragma once

#include <QPointer>
#include <QWidget>

class QDropEvent;

// Drop state of a widget that takes drops; its constructor switches drops
// on. The subclass decides in canDrop and drop.
template<typename Base>
class BasicDropWidget : public Base
{
public:
    enum DropState {
        NotDragging = 0,
        DragEntered = 1,
        DragRejected = 2,
        DragAccepted = 3,
    };

    template<typename... Args>
    explicit BasicDropWidget(Args &&...args)
        : Base(std::forward<Args>(args)...)
    {
        this->setAcceptDrops(true);
    }

    DropState dropState() const { return m_dropState; }

protected:
    virtual bool canDrop(QDropEvent *event) const = 0;
    virtual bool drop(QDropEvent *event) = 0;
    virtual void dropStateChanged(DropState state) = 0;

    // Stores a changed state and announces it.
    void changeDropState(DropState state)
    {
        if (m_dropState == state)
            return;
        m_dropState = state;
        dropStateChanged(state);
    }

private:
    DropState m_dropState = NotDragging;
};

// Adds the overlay shown while a drag can drop.
template<typename Base>
class DropWidget : public BasicDropWidget<Base>
{
public:
    using BasicDropWidget<Base>::BasicDropWidget;
    using DropState = typename BasicDropWidget<Base>::DropState;

    QWidget *dropOverlap() const { return m_overlap; }

protected:
    virtual QWidget *createDropOverlap() = 0;

    void dropStateChanged(DropState state) override
    {
        if (state == BasicDropWidget<Base>::DragEntered || state == BasicDropWidget<Base>::DragAccepted) {
            if (!m_overlap) {
                m_overlap = createDropOverlap();
                if (m_overlap)
                    m_overlap->show();
            }
            return;
        }
        removeDropOverlap();
    }

    void removeDropOverlap()
    {
        if (!m_overlap)
            return;
        m_overlap->hide();
        m_overlap->deleteLater();
        m_overlap = nullptr;
    }

    QPointer<QWidget> m_overlap;
};
