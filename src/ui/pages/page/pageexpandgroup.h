#pragma once

#include <QObject>
#include <QVariant>

class Page;

enum PageExpandMode {
    Single = 0,
    Exclusive = 1,
    Multiple = 2,
};

// Keeps a set of pages to an expansion policy: at most one, exactly one or
// up to a limit expanded at a time, collapsing the oldest expandable page
// first. Members are kept in the order they were added. Never owns pages.
// GUI thread.
class PageExpandGroup : public QObject
{
    Q_OBJECT
public:
    explicit PageExpandGroup(QObject *parent = nullptr);
    ~PageExpandGroup() override;

    PageExpandMode expandMode() const { return m_mode; }
    void setExpandMode(PageExpandMode mode);
    unsigned long expandLimit() const { return m_limit; }
    void setExpandLimit(unsigned long limit);

    void addPage(const QVariant &key, Page *page);
    void addPage(Page *page) { addPage(QVariant(), page); }
    void removePage(Page *page);
    Page *removePage(const QVariant &key);
    void removePages();

    int count() const { return m_members.size(); }
    QList<Page *> pages() const;
    QList<QVariant> pageKeys() const;
    Page *page(const QVariant &key) const;
    QVariant pageKey(Page *page) const;
    bool isExpanded(Page *page) const { return m_expanded.contains(page); }
    bool isAnyExpanded() const { return !m_expanded.isEmpty(); }
    bool isExclusiveExpanded(Page *page) const;
    QList<Page *> expandedPages() const { return m_expanded; }
    QList<QVariant> expandedKeys() const;
    Page *expandedPage() const { return m_expanded.value(0); }
    QVariant expandedKey() const;

    // Whether the page may collapse now (the only open page of an
    // exclusive group may not).
    bool canCollapse(Page *page) const { return !isExclusiveExpanded(page); }

signals:
    void expandedChanged(const QVariant &key, Page *page, bool expanded);

private:
    struct PagePair
    {
        QVariant key;
        Page *page; // Not owned.
    };

    int indexOf(Page *page) const;
    void applyRule(const QVariant &key, Page *page, bool expanded);
    void limitStep(unsigned long limit);
    void exclusiveStep();
    unsigned long limitInForce() const;

    PageExpandMode m_mode = Multiple;
    unsigned long m_limit = 0;
    QList<Page *> m_expanded; // Oldest first.
    QList<PagePair> m_members;
};
