#include "ui/pages/page/pagecache.h"

#include "core/deletelater.h"
#include "ui/pages/page/page.h"

#include <QSet>

PageCacheObject::PageCacheObject(QObject *parent)
    : QObject(parent)
{
}

PageCacheObject::PageCacheObject(std::size_t limit, QObject *parent)
    : QObject(parent)
{
    setLimit(limit);
}

PageCacheObject::PageCacheObject(std::size_t limit, std::size_t typeLimit, QObject *parent)
    : PageCacheObject(limit, parent)
{
    setTypeLimit(typeLimit);
}

PageCacheObject::~PageCacheObject()
{
    clear();
}

void PageCacheObject::dispose(Page *page)
{
    DeleteLater()(page);
}

std::size_t PageCacheObject::size() const
{
    std::size_t count = 0;
    for (const Run &run : m_runs)
        count += std::size_t(run.pages.size());
    return count;
}

std::size_t PageCacheObject::size(PageType type) const
{
    for (const Run &run : m_runs) {
        if (run.type == type)
            return std::size_t(run.pages.size());
    }
    return 0;
}

QList<Page *> PageCacheObject::pages() const
{
    QList<Page *> result;
    for (const Run &run : m_runs)
        result += run.pages;
    return result;
}

void PageCacheObject::disposeFirst()
{
    if (m_runs.isEmpty())
        return;
    Page *page = m_runs.first().pages.takeFirst();
    if (m_runs.first().pages.isEmpty())
        m_runs.removeFirst();
    dispose(page);
}

void PageCacheObject::reserve(Page *page)
{
    if (!page)
        return;
    if (page->isVisible())
        page->hide();
    page->setParent(nullptr);
    page->reset();
    if (m_typeLimit == 0) {
        dispose(page);
        return;
    }
    page->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    const PageType type = page->type();
    bool placed = false;
    for (Run &run : m_runs) {
        if (run.type == type) {
            run.pages.prepend(page);
            placed = true;
            break;
        }
    }
    if (!placed)
        m_runs.append(Run{type, {page}});
    if (size() > m_limit)
        disposeFirst();
}

Page *PageCacheObject::take(PageType type)
{
    for (int i = 0; i < m_runs.size(); ++i) {
        if (m_runs.at(i).type != type)
            continue;
        Page *page = m_runs[i].pages.takeFirst();
        if (m_runs.at(i).pages.isEmpty())
            m_runs.removeAt(i);
        return page;
    }
    return nullptr;
}

void PageCacheObject::clear()
{
    const QList<Run> runs = std::exchange(m_runs, {});
    for (const Run &run : runs) {
        for (Page *page : run.pages)
            dispose(page);
    }
}

void PageCacheObject::setLimit(std::size_t limit)
{
    if (limit == m_limit)
        return;
    const std::size_t previous = m_limit;
    m_limit = limit;
    if (limit != 0 && limit < previous) {
        while (size() > limit)
            disposeFirst();
    }
}

void PageCacheObject::setTypeLimit(std::size_t typeLimit)
{
    if (typeLimit == m_typeLimit)
        return;
    const std::size_t previous = m_typeLimit;
    m_typeLimit = typeLimit;
    if (typeLimit == 0 || typeLimit >= previous || m_runs.isEmpty())
        return;
    for (int i = m_runs.size() - 1; i >= 0; --i) {
        Run &run = m_runs[i];
        while (std::size_t(run.pages.size()) > typeLimit)
            dispose(run.pages.takeFirst());
    }
}
