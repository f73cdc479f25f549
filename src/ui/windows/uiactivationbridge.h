#pragma once

#include "ui/windows/pagerequest.h"

#include <QObject>

class PageData;

#include <functional>

class QWidget;

// The compact page on screen: its kind, its data and the key of its selected
// tab (invalid without a tab bar). Type 0 means none.
struct CompactPageData
{
    int type = 0;
    QVariant data;
    QVariant tabType;

    bool operator==(const CompactPageData &other) const
    {
        return type == other.type && data == other.data && tabType == other.tabType;
    }
    bool operator!=(const CompactPageData &other) const { return !(*this == other); }
};
Q_DECLARE_METATYPE(CompactPageData)

// Where any part of the user interface asks for a page. Requests only emit
// their signals; the main widget's compact view and, in full mode, the tab
// page manager answer them. One per process. GUI thread.
class UiActivationBridge : public QObject
{
    Q_OBJECT
public:
    using AllowOpenPage = std::function<bool(const PageRequest &request)>;

    static UiActivationBridge *instance();

public slots:
    // A request of page type 0 is dropped.
    void showPage(const PageRequest &request, const QWidget *widget = nullptr);
    // The same for the page framework's page data.
    void showPageData(const PageData &data, const QWidget *widget = nullptr);
    void showCompactPage(int pageType);
    void showCompactPageData(const CompactPageData &data);
    void allowOpenTabPage(AllowOpenPage allowOpenPage);

signals:
    void showPageRequested(const PageRequest &request, const QWidget *widget);
    void showCompactPageRequested(int pageType);
    void showCompactPageDataRequested(const CompactPageData &data);
    void allowOpenTabPageRequested(AllowOpenPage allowOpenPage);

private:
    UiActivationBridge();
};

// Records which compact page (with its tab and data) the active main window
// shows; it counts as active only while the main window is the active
// window. The compact views write it. GUI thread.
class UiActivationCenter : public QObject
{
    Q_OBJECT
public:
    explicit UiActivationCenter(QObject *parent = nullptr);
    ~UiActivationCenter() override;

    // The page while the main window is active, else the empty value.
    CompactPageData activePage() const;
    bool isActivePage(int pageType) const;
    bool isActivePage(const CompactPageData &data) const;
    bool isActivePageTab(int pageType, const QVariant &tabType) const;
    bool isActivePageData(int pageType, const QVariant &data) const;

    void setActivePage(const CompactPageData &data);
    void setActivePageTab(int pageType, const QVariant &tabType);
    void setActivePageData(int pageType, const QVariant &data);
    // Connected to the window bridge's windowActiveChanged.
    void setActiveWindow(int windowType, bool active);

signals:
    void activePageChanged(const CompactPageData &data);
    void activePageTabChanged(int pageType, const QVariant &tabType);
    void activePageDataChanged(int pageType, const QVariant &data);

private:
    bool windowActive = false;
    CompactPageData page;
};
