#include "core/currentindexrangeproxyhandler.h"

CurrentIndexRangeProxyHandler::CurrentIndexRangeProxyHandler(QObject *parent)
    : CurrentIndexRangeHandler(parent)
{
}

CurrentIndexRangeProxyHandler::~CurrentIndexRangeProxyHandler() = default;

std::size_t CurrentIndexRangeProxyHandler::count() const
{
    return m_source ? m_source->count() : 0;
}

IndexRange CurrentIndexRangeProxyHandler::currentRange() const
{
    return m_source ? m_source->currentRange() : IndexRange();
}

void CurrentIndexRangeProxyHandler::setCurrentRange(const IndexRange &range)
{
    if (m_source)
        m_source->setCurrentRange(range);
}

CurrentIndexRangeHandler *CurrentIndexRangeProxyHandler::sourceHandler() const
{
    return m_source;
}

void CurrentIndexRangeProxyHandler::setSourceHandler(CurrentIndexRangeHandler *handler)
{
    if (handler == m_source)
        return;
    std::size_t oldCount = 0;
    IndexRange oldRange;
    if (m_source) {
        disconnect(m_source, nullptr, this, nullptr);
        oldCount = m_source->count();
        oldRange = m_source->currentRange();
    }
    m_source = handler;
    std::size_t newCount = 0;
    IndexRange newRange;
    if (handler) {
        newCount = handler->count();
        newRange = handler->currentRange();
        connect(handler, &QObject::destroyed, this, [this] { sourceDestroyed(); });
        connect(handler, &AbstractCountTracker::countChanged, this,
                [this](std::size_t count, std::size_t previous) { sourceCountChanged(count, previous); });
        connect(handler, &CurrentIndexRangeHandler::currentRangeChanged, this,
                [this](const IndexRange &range, bool spontaneous) { sourceCurrentRangeChanged(range, spontaneous); });
    }
    if (newCount != oldCount)
        sourceCountChanged(newCount, oldCount);
    if (newRange != oldRange)
        sourceCurrentRangeChanged(newRange, true);
}

void CurrentIndexRangeProxyHandler::sourceDestroyed()
{
    m_source = nullptr;
}

void CurrentIndexRangeProxyHandler::sourceCountChanged(std::size_t count, std::size_t previousCount)
{
    emit countChanged(count, previousCount, internalSignal());
}

void CurrentIndexRangeProxyHandler::sourceCurrentRangeChanged(const IndexRange &range, bool spontaneous)
{
    emit currentRangeChanged(range, spontaneous, internalSignal());
}
