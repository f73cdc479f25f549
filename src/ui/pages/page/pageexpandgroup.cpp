#include "ui/pages/page/pageexpandgroup.h"

#include "ui/pages/page/page.h"

PageExpandGroup::PageExpandGroup(QObject *parent)
    : QObject(parent)
{
}

PageExpandGroup::~PageExpandGroup()
{
    const bool blocked = blockSignals(true);
    removePages();
    blockSignals(blocked);
}

int PageExpandGroup::indexOf(Page *page) const
{
    for (int i = 0; i < m_members.size(); ++i) {
        if (m_members.at(i).page == page)
            return i;
    }
    return -1;
}

unsigned long PageExpandGroup::limitInForce() const
{
    return m_mode == Multiple ? m_limit : 1;
}

void PageExpandGroup::limitStep(unsigned long limit)
{
    while (limit > 0 && static_cast<unsigned long>(m_expanded.size()) > limit) {
        Page *oldest = nullptr;
        for (Page *page : qAsConst(m_expanded)) {
            if (page->isExpandable()) {
                oldest = page;
                break;
            }
        }
        if (!oldest)
            return;
        const int before = m_expanded.size();
        oldest->setExpanded(false);
        if (m_expanded.size() == before)
            return; // The page refused; do not loop.
    }
}

void PageExpandGroup::exclusiveStep()
{
    if (m_mode == Exclusive && m_expanded.isEmpty() && !m_members.isEmpty())
        m_members.first().page->setExpanded(true);
}

void PageExpandGroup::setExpandMode(PageExpandMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (mode == Multiple)
        return;
    limitStep(1);
    exclusiveStep();
}

void PageExpandGroup::setExpandLimit(unsigned long limit)
{
    if (limit == m_limit)
        return;
    const unsigned long previous = m_limit;
    m_limit = limit;
    if (limit != 0 && previous != 0 && limit < previous)
        limitStep(limit);
}

void PageExpandGroup::addPage(const QVariant &key, Page *page)
{
    if (!page || indexOf(page) >= 0)
        return;
    if (PageExpandGroup *other = page->expandGroup())
        other->removePage(page);
    page->setExpandGroup(this);
    m_members.append({key, page});
    exclusiveStep();
    connect(page, &Page::expandedChanged, this, [this, page](bool expanded) {
        const int index = indexOf(page);
        if (index >= 0)
            applyRule(m_members.at(index).key, page, expanded);
    });
    applyRule(key, page, page->stateFlagOn(Expanded));
}

void PageExpandGroup::applyRule(const QVariant &key, Page *page, bool expanded)
{
    if (m_expanded.contains(page) == expanded)
        return;
    if (!expanded) {
        m_expanded.removeOne(page);
        emit expandedChanged(key, page, false);
        return;
    }
    m_expanded.append(page);
    emit expandedChanged(key, page, true);
    limitStep(limitInForce());
}

void PageExpandGroup::removePage(Page *page)
{
    const int index = indexOf(page);
    if (index < 0)
        return;
    disconnect(page, &Page::expandedChanged, this, nullptr);
    m_members.removeAt(index);
    page->setExpandGroup(nullptr);
    if (m_expanded.removeOne(page))
        exclusiveStep();
}

Page *PageExpandGroup::removePage(const QVariant &key)
{
    Page *found = page(key);
    if (found)
        removePage(found);
    return found;
}

void PageExpandGroup::removePages()
{
    while (!m_members.isEmpty())
        removePage(m_members.last().page);
}

QList<Page *> PageExpandGroup::pages() const
{
    QList<Page *> result;
    for (const PagePair &pair : m_members)
        result.append(pair.page);
    return result;
}

QList<QVariant> PageExpandGroup::pageKeys() const
{
    QList<QVariant> result;
    for (const PagePair &pair : m_members)
        result.append(pair.key);
    return result;
}

Page *PageExpandGroup::page(const QVariant &key) const
{
    for (const PagePair &pair : m_members) {
        if (pair.key == key)
            return pair.page;
    }
    return nullptr;
}

QVariant PageExpandGroup::pageKey(Page *page) const
{
    const int index = indexOf(page);
    return index >= 0 ? m_members.at(index).key : QVariant();
}

bool PageExpandGroup::isExclusiveExpanded(Page *page) const
{
    return m_mode == Exclusive && m_expanded.size() == 1 && m_expanded.first() == page;
}

QList<QVariant> PageExpandGroup::expandedKeys() const
{
    QList<QVariant> result;
    for (Page *page : m_expanded)
        result.append(pageKey(page));
    return result;
}

QVariant PageExpandGroup::expandedKey() const
{
    return m_expanded.isEmpty() ? QVariant() : pageKey(m_expanded.first());
}
