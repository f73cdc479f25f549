#pragma once

#include "ui/pages/page/pagedata.h"

#include <QObject>

#include <functional>
#include <memory>

class DataManager;
class Page;
class PageCacheObject;

// Builds the page class of each kind. Page classes belong to the features
// above this library, so each feature registers its classes by name when it
// starts; a kind whose class is not registered yet gives null and a warning.
class PageFactory
{
public:
    using Creator = std::function<Page *()>;

    virtual ~PageFactory() = default;
    virtual Page *createPage(PageType type) const;

    // The name of the class built for a kind; empty for kinds without one.
    static QString pageClassName(PageType type);
    // Registers (or, with an empty creator, removes) the builder of a class.
    static void registerPageClass(const QString &className, Creator creator);
    static bool isPageClassRegistered(const QString &className);

protected:
    // Builds a registered class; null and a warning when it is missing.
    static Page *createRegisteredPage(const QString &className, PageType type);
};

// Wraps the chat pages in their proxy page and builds the second form of
// the user call log; everything else as the base.
class PageFactoryV2 : public PageFactory
{
public:
    Page *createPage(PageType type) const override;
};

class PageProviderFactory
{
public:
    virtual ~PageProviderFactory() = default;
    virtual Page *createPage(const PageData &data) const = 0;
};

class PageProviderFilter
{
public:
    virtual ~PageProviderFilter() = default;
    virtual bool acceptPage(const PageData &data) const = 0;
};

class PageProviderExpressionFactory : public PageProviderFactory
{
public:
    explicit PageProviderExpressionFactory(std::function<Page *(const PageData &)> function)
        : m_function(std::move(function))
    {
    }
    Page *createPage(const PageData &data) const override { return m_function ? m_function(data) : nullptr; }

private:
    std::function<Page *(const PageData &)> m_function;
};

class PageProviderExpressionFilter : public PageProviderFilter
{
public:
    explicit PageProviderExpressionFilter(std::function<bool(const PageData &)> function)
        : m_function(std::move(function))
    {
    }
    bool acceptPage(const PageData &data) const override { return !m_function || m_function(data); }

private:
    std::function<bool(const PageData &)> m_function;
};

class PageProviderPrivate;

// Hands out pages by request: the page already serving the same cache key,
// else a cached page of the kind, else a new one; keeps up to a limit per
// kind for reuse. Never owns the pages it hands out. GUI thread.
class PageProvider : public QObject
{
    Q_OBJECT
public:
    explicit PageProvider(QObject *parent = nullptr);
    PageProvider(unsigned long typeLimit, QObject *parent);
    ~PageProvider() override;

    unsigned long typeLimit() const;
    void setTypeLimit(unsigned long limit);
    PageProviderFactory *factory() const;
    void setFactory(PageProviderFactory *factory);
    PageProviderFilter *filter() const;
    void setFilter(PageProviderFilter *filter);
    PageCacheObject *cacheObject() const;
    void setCacheObject(PageCacheObject *cache);
    DataManager *dataManager() const;
    void setDataManager(DataManager *manager);

    Page *getPage(const PageData &data) const;
    void blockPage(Page *page);
    void freePage(Page *page);

    virtual bool acceptPage(const PageData &data) const;
    virtual Page *createPage(const PageData &data);

protected:
    PageProvider(PageProviderPrivate *d, QObject *parent);

private:
    std::unique_ptr<PageProviderPrivate> d;
};
