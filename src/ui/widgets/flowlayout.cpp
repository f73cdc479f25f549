#include "flowlayout.h"

#include <QWidget>
#include <QWidgetItem>

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::setResizeMode(int mode)
{
    m_resizeMode = mode;
    invalidate();
}

void FlowLayout::setFlexibleHeight(bool on)
{
    m_flexibleHeight = on;
    invalidate();
}

void FlowLayout::setMinimumItemSize(const QSize &size)
{
    m_minimumItemSize = size;
    invalidate();
}

void FlowLayout::insertWidget(int index, QWidget *widget)
{
    addChildWidget(widget);
    if (index < 0 || index > m_items.size())
        index = m_items.size();
    m_items.insert(index, new QWidgetItem(widget));
    invalidate();
}

void FlowLayout::moveWidget(int from, int to)
{
    if (from < 0 || from >= m_items.size() || from == to)
        return;
    QLayoutItem *item = m_items.takeAt(from);
    if (to < 0 || to > m_items.size())
        m_items.append(item);
    else
        m_items.insert(to > from ? to - 1 : to, item);
    invalidate();
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int FlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return doLayout(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const
{
    // The widest single item on a line of its own.
    QSize size;
    const QSize common = commonSize();
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            size = size.expandedTo(QSize(item->minimumSize().width(), itemSize(item, common).height()));
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize FlowLayout::sizeHint() const
{
    // One line holding every item.
    const QSize common = commonSize();
    int width = 0;
    int height = 0;
    int shown = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize s = itemSize(item, common);
        width += s.width();
        height = qMax(height, s.height());
        ++shown;
    }
    if (shown > 1)
        width += (shown - 1) * qMax(0, spacing());
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

QSize FlowLayout::commonSize() const
{
    QSize common;
    for (QLayoutItem *item : m_items) {
        if (!item->isEmpty())
            common = common.expandedTo(item->sizeHint());
    }
    return common;
}

QSize FlowLayout::itemSize(QLayoutItem *item, const QSize &common) const
{
    QSize size = item->sizeHint().expandedTo(m_minimumItemSize);
    if (m_resizeMode & EqualWidth)
        size.setWidth(qMax(size.width(), common.width()));
    if (m_resizeMode & EqualHeight)
        size.setHeight(qMax(size.height(), common.height()));
    return size.boundedTo(item->maximumSize());
}

int FlowLayout::doLayout(const QRect &rect, bool apply) const
{
    const QMargins m = contentsMargins();
    const QRect area = rect.marginsRemoved(m);
    const int gap = qMax(0, spacing());
    const QSize common = commonSize();
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = itemSize(item, common);
        size.setWidth(qMin(size.width(), qMax(0, area.width())));
        if (x > area.x() && x + size.width() > area.x() + area.width()) {
            x = area.x();
            y += lineHeight + gap;
            lineHeight = 0;
        }
        if (apply)
            item->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + gap;
        lineHeight = qMax(lineHeight, size.height());
    }
    return y + lineHeight - rect.y() + m.bottom();
}
