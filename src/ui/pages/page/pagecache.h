#pragma once

#include "ui/pages/page/pagetype.h"

#include <QObject>

#include <cstddef>

class Page;

// Keeps freed pages (hidden, without parent, reset) for reuse per kind, up
// to a total limit. Pages of one kind are kept together; a page joining its
// kind goes to the front of the kind's run, a new kind starts a run at the
// end; eviction takes the first page overall, take() the first of a kind.
// The cache owns the pages it holds. GUI thread.
class PageCacheObject : public QObject
{
    Q_OBJECT
public:
    explicit PageCacheObject(QObject *parent = nullptr);
    PageCacheObject(std::size_t limit, QObject *parent = nullptr);
    PageCacheObject(std::size_t limit, std::size_t typeLimit, QObject *parent = nullptr);
    ~PageCacheObject() override;

    std::size_t limit() const { return m_limit; }
    void setLimit(std::size_t limit);
    std::size_t typeLimit() const { return m_typeLimit; }
    void setTypeLimit(std::size_t typeLimit);

    std::size_t size() const;
    std::size_t size(PageType type) const;
    bool contains(PageType type) const { return size(type) != 0; }
    // The cached pages in their order, for inspection.
    QList<Page *> pages() const;

    void reserve(Page *page);
    Page *take(PageType type);
    void clear();

private:
    struct Run
    {
        PageType type;
        QList<Page *> pages; // Owned.
    };

    void disposeFirst();
    static void dispose(Page *page);

    std::size_t m_limit = 10;
    std::size_t m_typeLimit = 1;
    QList<Run> m_runs;
};
