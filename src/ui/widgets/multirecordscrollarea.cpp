#include "multirecordscrollarea.h"

#include "multirecordwidget.h"
#include "widgetwrapper.h"

#include <QEvent>
#include <QLayout>
#include <QResizeEvent>
#include <QScrollBar>

MultiRecordScrollArea::MultiRecordScrollArea(QWidget *parent)
    : TabFocusSkipWidget<QScrollArea>(Qt::TabFocus, parent)
{
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
}

MultiRecordScrollArea::MultiRecordScrollArea(MultiRecordWidget *widget, QWidget *parent)
    : MultiRecordScrollArea(parent)
{
    setMultiRecord(widget);
}

MultiRecordWidget *MultiRecordScrollArea::multiRecord() const
{
    return m_widget;
}

void MultiRecordScrollArea::setMultiRecord(MultiRecordWidget *widget)
{
    if (widget == m_widget)
        return;
    const int barWidth = verticalScrollBar()->sizeHint().width();
    if (MultiRecordWidget *previous = m_widget) {
        disconnect(previous, nullptr, this, nullptr);
        previous->removeEventFilter(this);
        takeWidget();
        previous->setAutoUpdateOnFocused(true);
        if (QLayout *layout = previous->layout()) {
            QMargins margins = layout->contentsMargins();
            margins.setRight(margins.right() - barWidth);
            layout->setContentsMargins(margins);
        }
    }
    m_widget = widget;
    if (!widget)
        return;
    if (QLayout *layout = widget->layout()) {
        // Room for the scroll bar.
        QMargins margins = layout->contentsMargins();
        margins.setRight(margins.right() + barWidth);
        layout->setContentsMargins(margins);
    }
    widget->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    widget->setAutoUpdateOnFocused(false);
    setWidget(widget);
    widget->installEventFilter(this);
    connect(widget, &MultiRecordWidget::focusChanged, this, &MultiRecordScrollArea::focusChanged);
    connect(widget, &MultiRecordWidget::currentChanged, this, &MultiRecordScrollArea::currentChanged,
            Qt::QueuedConnection);
}

void MultiRecordScrollArea::setVisibleRowCount(int count)
{
    m_visibleRowCount = count;
    updateGeometry();
}

int MultiRecordScrollArea::heightForRowCount(int count) const
{
    const QMargins margins = contentsMargins();
    const int base = margins.top() + margins.bottom();
    if (count < 1 || !m_widget)
        return base;
    const int first = base + m_widget->heightForWidth(m_widget->sizeHint().width());
    if (count == 1)
        return first;
    const int spacing = m_widget->layout() ? qMax(0, m_widget->layout()->spacing()) : 0;
    return first + (count - 1) * (spacing + m_widget->editor()->sizeHint().height());
}

QSize MultiRecordScrollArea::sizeHint() const
{
    const QMargins margins = contentsMargins();
    const QSize extra(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (!m_widget)
        return extra;
    QSize hint = m_widget->sizeHint().expandedTo(m_widget->minimumSizeHint());
    // A wrapping widget reports one line in its size hint; the rows it
    // needs at the width it is shown with count.
    const int shownWidth = viewport()->width();
    if (shownWidth > 0 && m_widget->hasHeightForWidth())
        hint.setHeight(qMax(hint.height(), m_widget->heightForWidth(shownWidth)));
    hint += extra;
    if (m_visibleRowCount >= 1)
        return QSize(hint.width(), qMin(hint.height(), heightForRowCount(m_visibleRowCount)));
    return hint;
}

QSize MultiRecordScrollArea::minimumSizeHint() const
{
    return QSize(QScrollArea::minimumSizeHint().width(), heightForRowCount(1));
}

bool MultiRecordScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && event->type() == QEvent::Resize) {
        auto *resize = static_cast<QResizeEvent *>(event);
        if (resize->size() != resize->oldSize()) {
            updateGeometry();
            QMetaObject::invokeMethod(this, &MultiRecordScrollArea::moveToCurrent, Qt::QueuedConnection);
            // The scroll area still follows the new size of its widget.
            QScrollArea::eventFilter(watched, event);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

void MultiRecordScrollArea::moveToCurrent()
{
    if (!m_widget || !m_widget->isFocused())
        return;
    if (RecordItem *item = m_widget->currentItem())
        moveTo(item);
    else
        moveTo(m_widget->editor());
}

void MultiRecordScrollArea::currentChanged(RecordItem *item)
{
    if (!m_widget || !m_widget->isFocused())
        return;
    moveTo(item ? static_cast<QWidget *>(item) : m_widget->editor());
}

void MultiRecordScrollArea::moveTo(QWidget *view)
{
    QScrollBar *bar = verticalScrollBar();
    if (!view || !m_widget || bar->minimum() == bar->maximum())
        return;
    const QRect rect(view->mapTo(m_widget, QPoint(0, 0)), view->size());
    const int top = rect.top();
    const int bottom = rect.bottom();
    const int height = viewport()->height();
    const int value = bar->value();
    if (bottom - (height - 1) <= value && value <= top)
        return;
    bar->setValue(value > top ? top : bottom - (height - 1));
}

void MultiRecordScrollArea::focusChanged(bool focused)
{
    WidgetWrapper(this).setStyleProperty("focused", focused);
    if (!focused) {
        QMetaObject::invokeMethod(
            this, [this] { verticalScrollBar()->setValue(0); }, Qt::QueuedConnection);
    }
}
