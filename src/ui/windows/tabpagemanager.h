#pragma once

#include "ui/windows/abstracttabpage.h"

#include <QMap>
#include <QModelIndexList>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>

class PageActivationAdapter;
class PageData;
class QTabWidget;
class WindowContext;

// Owns the tab pages of the full mode's tab widget and decides, for each
// page request, whether an existing tab is shown again, an unpinned idle tab
// is reused or a new tab is inserted. Keeps the tabs in step with their
// pages, pins and closes from the tab bar, returns to the opener when a tab
// opened from another is closed, saves the tabs when the data hub stops
// being ready and reopens them when it is ready again. GUI thread.
class TabPageManager : public QObject, public TabPageDelegate
{
    Q_OBJECT
public:
    using AllowOpenPage = std::function<bool(const PageRequest &request)>;
    using ModifiersSource = std::function<Qt::KeyboardModifiers()>;
    using CallIndexes = std::function<QModelIndexList(int pageType, const QString &partyKey)>;

    // tabWidget: not owned.
    explicit TabPageManager(QTabWidget *tabWidget, QObject *parent = nullptr);
    ~TabPageManager() override;

    // Only the first non-null context is taken; its readiness is followed.
    void setContext(WindowContext *context);
    // Stores and removes the tabs while ready.
    void save();
    // Reopens the stored tabs while ready.
    void restore();

    // The id of a tab: the kind's persisted name + "TabId" + the data id.
    static QString pageId(int pageType, const QVariant &data);
    static QString dataId(const QVariant &data);

    // A request from anywhere; widget: the widget it came from (may be null).
    // With Shift held a new tab is always inserted.
    AbstractTabPage *showTabPage(const PageRequest &request, const QWidget *widget = nullptr,
                                 const QVariant &extraData = QVariant());
    AbstractTabPage *openPage(const PageRequest &request, const QVariant &extraData, const QWidget *widget);
    void setAllowOpenPage(AllowOpenPage filter);
    // The call page activation (taken from the context too): the
    // activator's requests bring a call's page forward or hand an open page
    // its call; `indexes` gives the calls of a page opened by any other
    // request. Only the first non-null activator is taken; not owned.
    void setCallActivation(PageActivationAdapter *activator, CallIndexes indexes);
    // Where the Shift state is read (the application's by default).
    void setModifiersSource(ModifiersSource source);

    QTabWidget *tabWidget() const { return tabs; }
    AbstractTabPage *page(const QString &id) const { return pages.value(id); }
    QStringList pageIds() const { return pages.keys(); }
    AbstractTabPage *pageAt(int index) const;
    int indexOf(const AbstractTabPage *page) const;
    AbstractTabPage *selectedPage() const;
    bool isReady() const { return ready; }

    // Tab bar actions.
    void pinPageByTab(int index, bool pinned);
    void closePageByTab(int index);
    void closeOtherPagesByTab(int index);
    void closePages();
    void removePages();
    void savePages();
    void restorePages();

    // TabPageDelegate
    void tabPageIconChanged(AbstractTabPage *page, const QIcon &icon) override;
    void tabPageTitleChanged(AbstractTabPage *page, const QString &title) override;
    void tabPageBadgeTextChanged(AbstractTabPage *page, const QString &text) override;
    void tabPinChanged(AbstractTabPage *page, bool pinned) override;
    void closeTabPage(AbstractTabPage *page) override;
    void replaceTabPage(AbstractTabPage *page, const PageRequest &request) override;

public slots:
    void readyChanged(bool ready);

signals:
    void selectedPageChanged(AbstractTabPage *page);

private:
    // The calls of the page as a page's extra data; invalid when it has none.
    QVariant callExtraData(int pageType, const QVariant &data) const;
    void activateCallPage(const PageData &data, const QVariant &extraData);
    void updateCallPage(const PageData &data, const QVariant &extraData);
    AbstractTabPage *associatedPage(const QWidget *widget) const;
    AbstractTabPage *findUnpinnedPage() const;
    AbstractTabPage *buildPage(int pageType, const QVariant &data, const QVariant &extraData);
    int insertTab(int index, AbstractTabPage *page);
    void updateTab(int index, AbstractTabPage *page);
    int replacePage(AbstractTabPage *oldPage, AbstractTabPage *newPage);
    void removePage(AbstractTabPage *page);
    void activeTabChanged();
    void showTabMenu(const QPoint &position);

    QPointer<QTabWidget> tabs; // Not owned.
    QPointer<WindowContext> context;
    bool contextTaken = false;
    QMap<QString, AbstractTabPage *> pages; // Owned.
    QVector<AbstractTabPage *> history;
    AllowOpenPage openFilter;
    ModifiersSource modifiers;
    QPointer<PageActivationAdapter> callActivator;
    CallIndexes callIndexes;
    bool ready = false;
    bool updating = false;
};
