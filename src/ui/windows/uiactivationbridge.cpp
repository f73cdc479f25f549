#include "ui/windows/uiactivationbridge.h"

#include "ui/pages/page/pagedata.h"
#include "ui/windows/windowtypes.h"

UiActivationBridge *UiActivationBridge::instance()
{
    static UiActivationBridge *bridge = new UiActivationBridge;
    return bridge;
}

UiActivationBridge::UiActivationBridge()
{
    qRegisterMetaType<PageRequest>("PageRequest");
    qRegisterMetaType<CompactPageData>("CompactPageData");
}

void UiActivationBridge::showPage(const PageRequest &request, const QWidget *widget)
{
    if (request.pageType == 0)
        return;
    emit showPageRequested(request, widget);
}

void UiActivationBridge::showPageData(const PageData &data, const QWidget *widget)
{
    showPage(PageRequest{int(data.type), data.data, {}}, widget);
}

void UiActivationBridge::showCompactPage(int pageType)
{
    emit showCompactPageRequested(pageType);
}

void UiActivationBridge::showCompactPageData(const CompactPageData &data)
{
    emit showCompactPageDataRequested(data);
}

void UiActivationBridge::allowOpenTabPage(AllowOpenPage allowOpenPage)
{
    emit allowOpenTabPageRequested(std::move(allowOpenPage));
}

UiActivationCenter::UiActivationCenter(QObject *parent)
    : QObject(parent)
{
}

UiActivationCenter::~UiActivationCenter() = default;

CompactPageData UiActivationCenter::activePage() const
{
    return windowActive ? page : CompactPageData();
}

bool UiActivationCenter::isActivePage(int pageType) const
{
    return windowActive && page.type == pageType;
}

bool UiActivationCenter::isActivePage(const CompactPageData &data) const
{
    return windowActive && page == data;
}

bool UiActivationCenter::isActivePageTab(int pageType, const QVariant &tabType) const
{
    return windowActive && page.type == pageType && page.tabType == tabType;
}

bool UiActivationCenter::isActivePageData(int pageType, const QVariant &data) const
{
    return windowActive && page.type == pageType && page.data == data;
}

void UiActivationCenter::setActivePage(const CompactPageData &data)
{
    if (page == data)
        return;
    if (windowActive && page.type == data.type) {
        if (data.type != 0 && page.tabType != data.tabType) {
            page.tabType = data.tabType;
            emit activePageTabChanged(data.type, data.tabType);
        }
        if (data.type != 0 && page.data != data.data) {
            page.data = data.data;
            emit activePageDataChanged(data.type, data.data);
        }
        return;
    }
    page = data;
    if (windowActive)
        emit activePageChanged(page);
}

void UiActivationCenter::setActivePageTab(int pageType, const QVariant &tabType)
{
    if (pageType == 0 || pageType != page.type || page.tabType == tabType)
        return;
    page.tabType = tabType;
    if (windowActive)
        emit activePageTabChanged(pageType, tabType);
}

void UiActivationCenter::setActivePageData(int pageType, const QVariant &data)
{
    if (pageType == 0 || pageType != page.type || page.data == data)
        return;
    page.data = data;
    if (windowActive)
        emit activePageDataChanged(pageType, data);
}

void UiActivationCenter::setActiveWindow(int windowType, bool active)
{
    if (windowType != int(WindowType::Main) || active == windowActive)
        return;
    windowActive = active;
    if (page.type != 0)
        emit activePageChanged(active ? page : CompactPageData());
}
