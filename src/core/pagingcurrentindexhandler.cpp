#include "core/pagingcurrentindexhandler.h"

#include "core/currentindexrangeproxyhandler.h"
#include "core/pagingcurrentindexhandlerprivate.h"

PagingCurrentIndexHandler::PagingCurrentIndexHandler(QObject *parent)
    : PagingCurrentIndexHandler(std::make_unique<PagingCurrentIndexHandlerPrivate>(), parent)
{
}

PagingCurrentIndexHandler::PagingCurrentIndexHandler(CurrentIndexRangeHandler *rangeHandler, QObject *parent)
    : PagingCurrentIndexHandler(parent)
{
    setRangeHandler(rangeHandler);
}

PagingCurrentIndexHandler::PagingCurrentIndexHandler(std::unique_ptr<PagingCurrentIndexHandlerPrivate> d,
                                                     QObject *parent)
    : CurrentIndexHandler(parent)
    , d(std::move(d))
{
    initialize();
}

PagingCurrentIndexHandler::~PagingCurrentIndexHandler() = default;

void PagingCurrentIndexHandler::initialize()
{
    d->rangeProxy = new CurrentIndexRangeProxyHandler(this);
    connect(d->rangeProxy, &AbstractCountTracker::countChanged, this,
            [this](std::size_t rows) { rangeCountChanged(rows); });
    connect(d->rangeProxy, &CurrentIndexRangeHandler::currentRangeChanged, this,
            [this](const IndexRange &range, bool spontaneous) { setCurrentPage(pageOfRange(range), spontaneous); });
}

CurrentIndexRangeHandler *PagingCurrentIndexHandler::rangeHandler() const
{
    return d->rangeProxy->sourceHandler();
}

void PagingCurrentIndexHandler::setRangeHandler(CurrentIndexRangeHandler *handler)
{
    d->rangeProxy->setSourceHandler(handler);
}

std::size_t PagingCurrentIndexHandler::count() const
{
    return d->count;
}

optional_size_t PagingCurrentIndexHandler::currentIndex() const
{
    return d->current;
}

void PagingCurrentIndexHandler::setCurrentIndex(std::size_t page)
{
    if ((d->current && *d->current == page) || page >= d->count)
        return;
    d->rangeProxy->setCurrentRange(pageRange(page));
}

std::size_t PagingCurrentIndexHandler::countPerIndex() const
{
    return d->countPerIndex;
}

void PagingCurrentIndexHandler::setCountPerIndex(std::size_t count)
{
    if (count == d->countPerIndex)
        return;
    d->countPerIndex = count;
    reevaluate();
}

std::size_t PagingCurrentIndexHandler::stepSize() const
{
    return d->stepSize;
}

void PagingCurrentIndexHandler::setStepSize(std::size_t step)
{
    if (step == d->stepSize)
        return;
    d->stepSize = step;
    reevaluate();
}

std::size_t PagingCurrentIndexHandler::effectiveStep() const
{
    if (d->stepSize != 0 && d->stepSize <= d->countPerIndex)
        return d->stepSize;
    return d->countPerIndex;
}

std::size_t PagingCurrentIndexHandler::pageCount(std::size_t rows) const
{
    const std::size_t perPage = d->countPerIndex;
    const std::size_t step = d->stepSize;
    if (step != 0 && step < perPage && perPage < rows)
        return (rows - perPage - 1) / step + 2; // overlapping pages
    if (rows == 0)
        return 0;
    if (perPage == 0)
        return 1;
    return (rows - 1) / perPage + 1;
}

IndexRange PagingCurrentIndexHandler::pageRange(optional_size_t page) const
{
    if (!page)
        return IndexRange();
    if (d->countPerIndex == 0)
        return IndexRange(0, int(d->rangeProxy->count()) - 1);
    const qint64 first = qint64(effectiveStep()) * qint64(*page);
    const qint64 last = first + qint64(d->countPerIndex) - 1;
    return IndexRange(int(qMin<qint64>(first, std::numeric_limits<int>::max())),
                      int(qMin<qint64>(last, std::numeric_limits<int>::max())));
}

optional_size_t PagingCurrentIndexHandler::pageOfRange(const IndexRange &range) const
{
    if (range.isEmpty())
        return optional_size_t();
    if (d->countPerIndex == 0)
        return std::size_t(0);
    const std::size_t step = effectiveStep();
    const std::size_t first = range.first < 0 ? 0 : std::size_t(range.first);
    return (first + step - 1) / step;
}

void PagingCurrentIndexHandler::setCurrentPage(optional_size_t page, bool spontaneous)
{
    if (page && *page >= d->count)
        return;
    if (page == d->current)
        return;
    d->current = page;
    emit currentIndexChanged(page, spontaneous, internalSignal());
    if (spontaneous)
        d->rangeProxy->setCurrentRange(pageRange(page));
}

void PagingCurrentIndexHandler::rangeCountChanged(std::size_t rows)
{
    const std::size_t pages = pageCount(rows);
    if (pages == d->count)
        return;
    const std::size_t previous = d->count;
    d->count = pages;
    emit countChanged(pages, previous, internalSignal());
    setCurrentPage(pageOfRange(d->rangeProxy->currentRange()), true);
}

void PagingCurrentIndexHandler::reevaluate()
{
    const optional_size_t before = d->current;
    rangeCountChanged(d->rangeProxy->count());
    if (before && d->current == before)
        d->rangeProxy->setCurrentRange(pageRange(d->current));
}
