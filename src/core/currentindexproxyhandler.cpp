#include "core/currentindexproxyhandler.h"

CurrentIndexProxyHandler::CurrentIndexProxyHandler(QObject *parent)
    : CurrentIndexHandler(parent)
{
}

CurrentIndexProxyHandler::~CurrentIndexProxyHandler() = default;

std::size_t CurrentIndexProxyHandler::count() const
{
    return m_source ? m_source->count() : 0;
}

optional_size_t CurrentIndexProxyHandler::currentIndex() const
{
    return m_source ? m_source->currentIndex() : optional_size_t();
}

void CurrentIndexProxyHandler::setCurrentIndex(std::size_t index)
{
    if (m_source)
        m_source->setCurrentIndex(index);
}

CurrentIndexHandler *CurrentIndexProxyHandler::sourceHandler() const
{
    return m_source;
}

void CurrentIndexProxyHandler::setSourceHandler(CurrentIndexHandler *handler)
{
    if (handler == m_source)
        return;
    std::size_t oldCount = 0;
    optional_size_t oldIndex;
    if (m_source) {
        disconnect(m_source, nullptr, this, nullptr);
        oldCount = m_source->count();
        oldIndex = m_source->currentIndex();
    }
    m_source = handler;
    std::size_t newCount = 0;
    optional_size_t newIndex;
    if (handler) {
        newCount = handler->count();
        newIndex = handler->currentIndex();
        connect(handler, &QObject::destroyed, this, [this] { sourceDestroyed(); });
        connect(handler, &AbstractCountTracker::countChanged, this,
                [this](std::size_t count, std::size_t previous) { sourceCountChanged(count, previous); });
        connect(handler, &CurrentIndexHandler::currentIndexChanged, this,
                [this](optional_size_t index, bool spontaneous) { sourceCurrentIndexChanged(index, spontaneous); });
    }
    if (newCount != oldCount)
        sourceCountChanged(newCount, oldCount);
    if (newIndex != oldIndex)
        sourceCurrentIndexChanged(newIndex, true);
}

void CurrentIndexProxyHandler::sourceDestroyed()
{
    m_source = nullptr;
}

void CurrentIndexProxyHandler::sourceCountChanged(std::size_t count, std::size_t previousCount)
{
    emit countChanged(count, previousCount, internalSignal());
}

void CurrentIndexProxyHandler::sourceCurrentIndexChanged(optional_size_t index, bool spontaneous)
{
    emit currentIndexChanged(index, spontaneous, internalSignal());
}
