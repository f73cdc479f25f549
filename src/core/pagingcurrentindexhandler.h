#pragma once

#include "core/currentindexhandler.h"
#include "core/indexrange.h"

#include <memory>

class CurrentIndexRangeHandler;
class PagingCurrentIndexHandlerPrivate;

// Turns a range handler over a long list into a handler of pages: its count
// is the number of pages and its current index the current page. Pages hold
// countPerIndex rows (0: one page holds everything) and start stepSize rows
// apart (0, or more than countPerIndex: countPerIndex).
class PagingCurrentIndexHandler : public CurrentIndexHandler
{
    Q_OBJECT

public:
    explicit PagingCurrentIndexHandler(QObject *parent = nullptr);
    explicit PagingCurrentIndexHandler(CurrentIndexRangeHandler *rangeHandler, QObject *parent = nullptr);
    ~PagingCurrentIndexHandler() override;

    CurrentIndexRangeHandler *rangeHandler() const;
    void setRangeHandler(CurrentIndexRangeHandler *handler);

    std::size_t count() const override;
    optional_size_t currentIndex() const override;
    // Asks the range handler for the page's rows; the current page changes
    // when the range handler reports its new range. Ignored for the current
    // page and for pages that do not exist.
    void setCurrentIndex(std::size_t page) override;

    std::size_t countPerIndex() const;
    void setCountPerIndex(std::size_t count);
    std::size_t stepSize() const;
    void setStepSize(std::size_t step);

    // The rows of a page (the empty range for none).
    IndexRange pageRange(optional_size_t page) const;
    // The page of a window of rows (none for an empty range); a window that
    // starts inside a page counts as the next page.
    optional_size_t pageOfRange(const IndexRange &range) const;
    // The number of pages for a number of rows.
    std::size_t pageCount(std::size_t rows) const;

protected:
    PagingCurrentIndexHandler(std::unique_ptr<PagingCurrentIndexHandlerPrivate> d, QObject *parent);

    std::unique_ptr<PagingCurrentIndexHandlerPrivate> d;

private:
    void initialize();
    std::size_t effectiveStep() const;
    void setCurrentPage(optional_size_t page, bool spontaneous);
    void rangeCountChanged(std::size_t rows);
    void reevaluate();
};
