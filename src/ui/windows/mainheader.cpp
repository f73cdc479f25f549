#include "ui/windows/mainheader.h"

#include "data/presence/currentuserrequesthandler.h"
#include "data/presence/widgets/presenceview.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/uiintegration.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/pages/quicksearch/quicksearchheaderwidget.h"
#include "ui/windows/applicationbridge.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVariantMap>

namespace {

struct OptionRow
{
    const char *name;
    const char *text;
    const char *icon;
};

const OptionRow cOptions[] = {
    {"Settings", QT_TRANSLATE_NOOP("QObject", "Settings"), ":/MainWindow/settings.svg"},
    {"About", QT_TRANSLATE_NOOP("QObject", "About"), ":/MainWindow/info.svg"},
    {"Help", QT_TRANSLATE_NOOP("QObject", "Help"), ":/MainWindow/help.svg"},
    {"ReportProblem", QT_TRANSLATE_NOOP("QObject", "Report an issue"), ""},
    {"LogOut", QT_TRANSLATE_NOOP("QObject", "Log Out"), ":/MainWindow/logoff.svg"},
    {"Open", QT_TRANSLATE_NOOP("QObject", "Open"), ""},
    {"Exit", QT_TRANSLATE_NOOP("QObject", "Exit"), ":/MainWindow/exit.svg"},
};

const OptionRow *row(AppOptionType type)
{
    const int index = int(type);
    return index >= 0 && index <= 6 ? &cOptions[index] : nullptr;
}

} // namespace

namespace AppOptionTools {

QString name(AppOptionType type)
{
    const OptionRow *option = row(type);
    return option ? QString::fromLatin1(option->name) : QString();
}

QString text(AppOptionType type)
{
    const OptionRow *option = row(type);
    return option ? QCoreApplication::translate("QObject", option->text) : QString();
}

QString iconPath(AppOptionType type)
{
    const OptionRow *option = row(type);
    return option ? QString::fromLatin1(option->icon) : QString();
}

} // namespace AppOptionTools

AppOptionMenu::AppOptionMenu(QWidget *parent)
    : QMenu(parent)
{
    qRegisterMetaType<AppOptionType>("AppOptionType");
    setObjectName(ObjectNameTools::getName(ObjectType::Menu, QStringLiteral("AppOption"), nullptr));
    setMinimumWidth(152);
    auto addEntry = [](QMenu *menu, AppOptionType type) {
        QAction *entry = menu->addAction(AppOptionTools::text(type));
        const QString icon = AppOptionTools::iconPath(type);
        if (!icon.isEmpty())
            entry->setIcon(UiIntegration::instance().icon(icon));
        entry->setObjectName(ObjectNameTools::getName(ObjectType::Action, AppOptionTools::name(type), nullptr));
        entry->setData(QVariant::fromValue(type));
        return entry;
    };
    addEntry(this, AppOptionType::Settings);
    addEntry(this, AppOptionType::About);
    QAction *help = addEntry(this, AppOptionType::Help);
    auto *helpMenu = new QMenu(this);
    addEntry(helpMenu, AppOptionType::ReportProblem);
    help->setMenu(helpMenu);
    addEntry(this, AppOptionType::LogOut);
    addEntry(this, AppOptionType::Exit);
    connect(this, &QMenu::triggered, this, [this](QAction *entry) {
        if (entry->data().canConvert<AppOptionType>())
            emit triggered(entry->data().value<AppOptionType>());
    });
}

QAction *AppOptionMenu::action(AppOptionType type)
{
    const auto entries = findChildren<QAction *>();
    for (QAction *entry : entries) {
        if (entry->data().canConvert<AppOptionType>() && entry->data().value<AppOptionType>() == type)
            return entry;
    }
    return nullptr;
}

MainHeader::MainHeader(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setMinimumHeight(60);
    setObjectName(ObjectNameTools::getName(ObjectType::Header, QStringLiteral("Main"), nullptr));
    menu = new AppOptionMenu;
    moreButton = new QToolButton(this);
    moreButton->setObjectName(ObjectNameTools::getName(ObjectType::Button, QStringLiteral("MoreOptions"), nullptr));
    moreButton->setToolTip(tr("More options"));
    moreButton->setAccessibleName(tr("More options"));
    moreButton->setIcon(UiIntegration::instance().icon(QStringLiteral(":/UIStyle/more.svg")));
    moreButton->setIconSize(QSize(32, 32));
    moreButton->setAutoRaise(true);
    moreButton->setPopupMode(QToolButton::InstantPopup);
    moreButton->setMenu(menu);

    presence = new PresenceView(this);
    presence->setObjectName(ObjectNameTools::getName(ObjectType::Frame, QStringLiteral("Presence"), this));
    presence->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    search = new QuickSearchHeaderWidget(this);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(10);
    middle->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(middle, false);
    middle->addWidget(presence, 0);
    middle->addWidget(search, 0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 6, 8, 6);
    layout->setSpacing(10);
    layout->addLayout(middle, 1);
    layout->addSpacing(8);
    layout->addWidget(moreButton, 0);
    setTextVisible(true);
    // While the user searches, the presence view keeps only its avatar.
    connect(search, &QuickSearchHeaderWidget::searchHidden, this, &MainHeader::setTextVisible);
    connect(menu, &AppOptionMenu::triggered, this, &MainHeader::optionTriggered);
}

MainHeader::~MainHeader()
{
    delete menu;
}

void MainHeader::setContext(WindowContext *hub)
{
    context = hub;
    if (!hub)
        return;
    presence->setCurrentUserBridge(hub->currentUserBridge);
    presence->setUserModel(hub->userModel);
    presence->setAnalytics(hub->analyticsSink);
    search->setServices(hub->quickSearchServices);
    if (hub->contactModel)
        search->setContactModel(hub->contactModel);
}

QAbstractItemModel *MainHeader::contactModel() const
{
    return search->contactModel();
}

void MainHeader::setContactModel(QAbstractItemModel *model)
{
    search->setContactModel(model);
}

void MainHeader::setTextVisible(bool visible)
{
    presence->setFixedSize(visible ? QSize(QWIDGETSIZE_MAX, 36) : QSize(40, 36));
    presence->setTextVisible(visible);
}

void MainHeader::save()
{
}

void MainHeader::restore()
{
    search->restore();
}

void MainHeader::optionTriggered(AppOptionType type)
{
    if (!context)
        return;
    if (int(type) >= int(AppOptionType::Help) && context->sendAnalyticsEvent) {
        context->sendAnalyticsEvent(QStringLiteral("app_menu"),
                                    QVariantMap{{QStringLiteral("menu_action"), AppOptionTools::name(type)}});
    }
    WindowBridge *windows = context->windowBridge;
    ApplicationBridge *application = context->applicationBridge;
    switch (type) {
    case AppOptionType::Settings:
        if (windows)
            windows->showWindow(WindowType::UserPreference);
        break;
    case AppOptionType::About:
        if (windows)
            windows->showWindow(WindowType::About);
        break;
    case AppOptionType::ReportProblem:
        if (windows)
            windows->showWindow(WindowType::ReportProblem);
        break;
    case AppOptionType::LogOut:
        if (application)
            application->logout();
        break;
    case AppOptionType::Exit:
        if (application)
            application->quit();
        break;
    default:
        break;
    }
}
