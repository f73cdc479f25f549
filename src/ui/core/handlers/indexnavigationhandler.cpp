#include "ui/core/handlers/indexnavigationhandler.h"

IndexNavigationHandler::IndexNavigationHandler(QObject *parent)
    : CurrentIndexProxyHandler(parent)
{
}

void IndexNavigationHandler::setRecursiveEnabled(bool enabled)
{
    if (m_recursive == enabled)
        return;
    m_recursive = enabled;
    const optional_size_t current = currentIndex();
    if (current)
        setPreviousAndNextIndexes(current, count());
}

void IndexNavigationHandler::setPreviousAndNextIndexes(optional_size_t current, std::size_t count)
{
    optional_size_t previous;
    optional_size_t next;
    if (count >= 2 && current && *current < count) {
        if (*current > 0)
            previous = *current - 1;
        else if (m_recursive)
            previous = count - 1;
        if (*current + 1 < count)
            next = *current + 1;
        else if (m_recursive)
            next = 0;
    }
    setPreviousIndex(previous);
    setNextIndex(next);
}

void IndexNavigationHandler::setPreviousIndex(optional_size_t index)
{
    if (m_previous == index)
        return;
    const bool had = m_previous.has_value();
    m_previous = index;
    emit previousIndexChanged(index);
    if (had != index.has_value())
        emit canGoToPreviousIndexChanged(index.has_value());
}

void IndexNavigationHandler::setNextIndex(optional_size_t index)
{
    if (m_next == index)
        return;
    const bool had = m_next.has_value();
    m_next = index;
    emit nextIndexChanged(index);
    if (had != index.has_value())
        emit canGoToNextIndexChanged(index.has_value());
}

void IndexNavigationHandler::goToPreviousIndex()
{
    if (m_previous)
        setCurrentIndex(*m_previous);
}

void IndexNavigationHandler::goToNextIndex()
{
    if (m_next)
        setCurrentIndex(*m_next);
}

void IndexNavigationHandler::sourceDestroyed()
{
    CurrentIndexProxyHandler::sourceDestroyed();
    const QSignalBlocker blocker(this);
    setPreviousIndex(std::nullopt);
    setNextIndex(std::nullopt);
}

void IndexNavigationHandler::sourceCountChanged(std::size_t count, std::size_t previousCount)
{
    setPreviousAndNextIndexes(currentIndex(), count);
    CurrentIndexProxyHandler::sourceCountChanged(count, previousCount);
}

void IndexNavigationHandler::sourceCurrentIndexChanged(optional_size_t index, bool spontaneous)
{
    CurrentIndexProxyHandler::sourceCurrentIndexChanged(index, spontaneous);
    setPreviousAndNextIndexes(index, count());
}
