#pragma once

#include "calls/callactiontype.h"
#include "calls/callpaneltype.h"
#include "ui/windows/extendedtabpage.h"

#include <QMap>
#include <QModelIndexList>
#include <QPersistentModelIndex>

class CallPanel;
class ExtendedCallPageWidget;

class CallTabPagePrivate : public ExtendedTabPagePrivate
{
public:
    // While false, pages leaving the stacked body leave the operation
    // buttons as they are.
    bool operationSync = true;
    QMap<CallPanelType, CallPanel *> panels;   // Children of the root page.
    ExtendedCallPageWidget *callWidget = nullptr; // Child of the root page.
    QPersistentModelIndex currentIndex;        // The call the page follows.
};

// The tab of a party's page together with the user's calls with that
// party: a call panel for the party's current call (and one for a call the
// user monitors) in the strip above the page, whose keypad and transfer
// buttons open and close those pages in the page's stacked body. GUI
// thread.
class CallTabPage : public ExtendedTabPage
{
public:
    explicit CallTabPage(int type);
    ~CallTabPage() override;

    // The extra data is the party's calls: a list of call model indexes or
    // one index.
    void setData(const QVariant &data, const QVariant &extraData) override;
    // The index of the call the page follows.
    QVariant extraData() const override;
    // The video and pending attached data pages are not pushed here.
    void pushPage(const PageData &data, bool asRoot) override;
    void synchronizeWithPage(Page *page, bool inserted) override;
    // Also hands the data hub to the call panels.
    void setDataManager(DataManager *manager);

    // The panel of a slot, or null.
    CallPanel *panel(CallPanelType type) const;
    QModelIndex currentIndex() const;

private:
    CallTabPagePrivate *callD() const { return static_cast<CallTabPagePrivate *>(d_ptr); }
    void initialize();
    void setExtraItemIndexes(const QModelIndexList &indexes);
    void setPanel(CallPanelType type, const QModelIndex &index);
    void removePanel(CallPanelType type);
    void operationRequested(CallActionType action, bool checked);
};

// Registers the call tab page as the tab of the party info pages that can
// hold calls (unknown number, local user, personal contact, speed dial
// entry: pinnable; current user, service). Called once at start-up.
void registerCallTabPages();
