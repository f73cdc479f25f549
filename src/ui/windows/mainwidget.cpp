#include "ui/windows/mainwidget.h"

#include "data/hub/datamanager.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/windows/bottompanel.h"
#include "ui/windows/compactnavigationpanel.h"
#include "ui/windows/compactview.h"
#include "ui/windows/connectionbridge.h"
#include "ui/windows/mainheader.h"
#include "ui/windows/noconnectionpanel.h"
#include "ui/windows/pagestackobject.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QBoxLayout>
#include <QToolButton>

MainWidget::MainWidget(QWidget *parent)
    : QWidget(parent)
{
}

MainWidget::~MainWidget() = default;

void MainWidget::initialize()
{
    setAttribute(Qt::WA_StyledBackground);

    switchButton = new QToolButton(this);
    switchButton->setObjectName(ObjectNameTools::getName(ObjectType::Button, QStringLiteral("SwitchMode"), nullptr));
    switchButton->setIconSize(QSize(20, 20));
    switchButton->setMinimumSize(70, 60);
    switchButton->setAutoRaise(true);
    connect(switchButton, &QToolButton::clicked, this, [this] { switchMode(); });

    navigation = createNavigationPanel();
    navigation->setObjectName(ObjectNameTools::getName(ObjectType::Panel, QStringLiteral("Navigation"), nullptr));
    mainHeader = new MainHeader(this);
    noConnection = new NoConnectionPanel(this);
    noConnection->setObjectName(ObjectNameTools::getName(ObjectType::Frame, QStringLiteral("NoConnection"), nullptr));
    noConnection->hide();
    bottom = new BottomPanel(this);
    bottom->setObjectName(ObjectNameTools::getName(ObjectType::Frame, QStringLiteral("Binding"), nullptr));
    view = createView();
    view->setObjectName(ObjectNameTools::getName(ObjectType::Widget, QStringLiteral("Compact"), nullptr));

    leftColumn = new QVBoxLayout;
    leftColumn->setSpacing(1);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(switchButton, 0);
    leftColumn->addWidget(navigation, 1);

    rightColumn = new QVBoxLayout;
    rightColumn->setSpacing(1);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(mainHeader, 0);
    rightColumn->addWidget(noConnection, 0);
    rightColumn->addWidget(view, 1);
    rightColumn->addWidget(bottom, 0);

    mainLayout = new QHBoxLayout(this);
    mainLayout->setSpacing(1);
    mainLayout->setContentsMargins(1, 1, 1, 1);
    mainLayout->addLayout(leftColumn, 0);
    mainLayout->addLayout(rightColumn, 1);

    connect(navigation, &CompactNavigationPanel::selectedTabChanged, view,
            [this](std::optional<NavigationTabType> tab) {
                if (tab)
                    view->showPage(NavigationTabTools::compactPageTypeFromNavigationTabType(*tab));
            });
}

QSize MainWidget::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    return QSize(hint.width(), qMax(hint.height(), 400));
}

void MainWidget::setContext(WindowContext *hub)
{
    context = hub;
    mainHeader->setContext(hub);
    if (!hub)
        return;
    if (ConnectionBridge *bridge = hub->connectionBridge) {
        connect(bridge, &ConnectionBridge::connectionChanged, noConnection,
                [this](bool connected) { noConnection->setVisible(!connected); });
        noConnection->setVisible(!bridge->isAvailable());
    }
    windowBridge = hub->windowBridge;
    bottom->setDataManager(hub->dataManager);
    view->pageStack()->setDataManager(hub->dataManager);
    if (UiActivationBridge *activation = hub->activationBridge) {
        connect(activation, &UiActivationBridge::showPageRequested, view, [this](const PageRequest &request) {
            if (NavigationTabTools::isCompactOnlyPageType(request.pageType))
                showCompactPage(request.pageType);
            else
                view->showPage(PageData(PageType(request.pageType), request.data));
        });
        connect(activation, &UiActivationBridge::showCompactPageRequested, navigation, [this](int pageType) {
            if (const auto tab = NavigationTabTools::compactPageTypeToNavigationTabType(pageType))
                navigation->selectTab(*tab);
        });
        connect(activation, &UiActivationBridge::showCompactPageDataRequested, navigation,
                [this](const CompactPageData &data) {
                    if (const auto tab = NavigationTabTools::compactPageTypeToNavigationTabType(data.type))
                        navigation->selectTab(*tab);
                },
                Qt::QueuedConnection);
    }
    if (UiActivationCenter *center = hub->activationCenter) {
        connect(view, &CompactView::currentPageChanged, center,
                [center](int pageType) { center->setActivePage(CompactPageData{pageType, QVariant(), QVariant()}); });
        // A stacked page covers the compact page: nothing compact is active.
        connect(view, &CompactView::coveredChanged, center, [this, center](bool covered) {
            center->setActivePage(covered ? CompactPageData() : CompactPageData{view->currentPageType(), {}, {}});
        });
        if (view->currentPageType() != 0 && !view->isCovered())
            center->setActivePage(CompactPageData{view->currentPageType(), QVariant(), QVariant()});
    }
}

void MainWidget::showCompactPage(int pageType)
{
    // Only the compact kinds have pages in the compact column; the other
    // kinds open in the tab area (full mode) once their pages are built.
    if (!NavigationTabTools::isCompactOnlyPageType(pageType))
        return;
    if (const auto tab = NavigationTabTools::compactPageTypeToNavigationTabType(pageType)) {
        if (navigation->selectTab(*tab))
            return;
    }
    view->showPage(pageType);
}

void MainWidget::save()
{
    mainHeader->save();
    navigation->save();
}

void MainWidget::restore()
{
    mainHeader->restore();
    navigation->restore();
}

void MainWidget::reset()
{
    view->reset();
}

void MainWidget::aboutToBeDeleted()
{
}
