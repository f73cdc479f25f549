#pragma once

#include "ui/pages/page/pageflags.h"
#include "ui/pages/page/pagetype.h"
#include "ui/pages/page/uiobjectinterface.h"

#include <QWidget>

#include <memory>

class Page;
class PageData;
class PageExpandGroup;
class PageHeader;
class PageLayout;
class PageListener;
class WidgetCoreActivationHandler;

class PagePrivate
{
public:
    explicit PagePrivate(PageType type);
    // Takes a layout of a subclass of PageLayout (owned from here on).
    PagePrivate(PageType type, PageLayout *layout);
    virtual ~PagePrivate();

    virtual void flagChanged(PageFlag flag, bool on);
    virtual void stateFlagChanged(PageStateFlag flag, bool on);
    virtual void activatableChanged(bool on);
    virtual void expandableChanged(bool on);
    virtual void pinnableChanged(bool on);
    virtual void closePolicyChanged(PageClosePolicy policy);
    virtual void setupContentWidget(QWidget *widget);
    virtual void contentWidgetChanged(QWidget *widget);

    void initialize();
    void setActivationEnabled(bool enabled);

    const PageType type;
    PageFlags flags;
    PageStateFlags state = Expanded;
    bool activatable = false;
    bool expandable = false;
    bool pinnable = false;
    PageClosePolicy closePolicy;
    QList<PageListener *> listeners;                          // Not owned.
    PageExpandGroup *expandGroup = nullptr;                   // Not owned.
    WidgetCoreActivationHandler *activationHandler = nullptr; // Child of the page.
    PageHeader *header = nullptr;                             // Not owned by the page.
    QWidget *contentWidget = nullptr;                         // Not owned by the page.
    PageLayout *layout;                                       // Child of the page once built.
    Page *q = nullptr;                                        // Back pointer.
};

// The base of every page: a widget of one fixed kind that carries flags,
// states and the switches that permit them, a close policy, a header above
// one content widget, and tells its listeners and signals about every
// change. A page never closes or deletes itself: close() asks the host.
// Note: close(reason) and layout() hide QWidget::close() and
// QWidget::layout() on purpose. GUI thread.
class Page : public QWidget, public UIObjectInterface, public DataObjectInterface
{
    Q_OBJECT
public:
    // The tag of the signals only pages emit: only pages can make one
    // (internalSignal()).
    class InternalSignal
    {
        friend class Page;
        InternalSignal() = default;
    };

    ~Page() override;

    PageType type() const;
    PageLayout *layout() const;
    PageHeader *header() const;
    void setHeader(PageHeader *header);
    QWidget *contentWidget() const;
    void setContentWidget(QWidget *widget);
    PageExpandGroup *expandGroup() const;
    void setExpandGroup(PageExpandGroup *group);

    PageFlags flags() const;
    bool flagOn(PageFlag flag) const;
    void setFlag(PageFlag flag, bool on);
    void setFlags(PageFlags flags);

    PageStateFlags state() const;
    bool stateFlagOn(PageStateFlag flag) const;
    bool isActivatable() const;
    void setActivatable(bool on);
    void setActivated(bool on);
    bool isExpandable() const;
    void setExpandable(bool on);
    void setExpanded(bool on);
    bool isPinnable() const;
    void setPinnable(bool on);
    void setPinned(bool on);
    void setModified(bool on);
    PageClosePolicy closePolicy() const;
    void setClosePolicy(PageClosePolicy policy);

    virtual void close(PageCloseReason reason);
    QVariant data() const override;
    void setData(const QVariant &data) override;
    void reset() override;
    void setDataManager(DataManager *manager) override;
    void save() override;
    void restore() override;

signals:
    void flagsChanged(PageFlags flags, PageFlags exclusiveFlags);
    void activatedChanged(bool activated);
    void expandedChanged(bool expanded);
    void pinnedChanged(bool pinned);
    void modifiedChanged(bool modified);
    void dataChanged(const QVariant &data, Page::InternalSignal);
    void replaceRequested(const PageData &data, Page::InternalSignal);
    void closeRequested(PageCloseReason reason, Page::InternalSignal);

protected:
    Page(PagePrivate *d, QWidget *parent);
    static InternalSignal internalSignal() { return InternalSignal(); }

    // Whether the expand group lets the page collapse.
    virtual bool canCollapse() const;

    std::unique_ptr<PagePrivate> d_ptr;

private:
    friend class PageListener;
    friend class PagePrivate;
    void changeState(PageStateFlag flag, bool on);
};

