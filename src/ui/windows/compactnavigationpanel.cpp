#include "ui/windows/compactnavigationpanel.h"

#include "app/base/settings/settings.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/uiintegration.h"
#include "ui/windows/compactpagefactory.h"

#include <QButtonGroup>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString cCurrentTabKey = QStringLiteral("Navigation/currentTab");

QString badgeText(int count)
{
    return count < 1 ? QString() : QString::number(qMin(count, 99));
}

} // namespace

CompactNavigationPanel::CompactNavigationPanel(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    auto *bar = new QWidget(this);
    bar->setObjectName(ObjectNameTools::getName(ObjectType::Bar, QStringLiteral("Navigation"), nullptr));
    barLayout = new QVBoxLayout(bar);
    barLayout->setSpacing(0);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addStretch(1);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    connect(group, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *, bool checked) {
                if (checked)
                    emit selectedTabChanged(selectedTab());
            });

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(28);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addWidget(bar, 1);
}

CompactNavigationPanel::~CompactNavigationPanel() = default;

void CompactNavigationPanel::addTabList(std::initializer_list<NavigationTabType> types)
{
    QWidget *bar = barLayout->parentWidget();
    for (NavigationTabType type : types) {
        auto *button = new QToolButton(bar);
        button->setObjectName(bar->objectName() + StringConverter<NavigationTabType>::toString(type));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(20, 20));
        button->setIcon(UiIntegration::instance().icon(NavigationTabTools::iconPath(type)));
        button->setText(NavigationTabTools::text(type));
        button->setAccessibleName(NavigationTabTools::text(type));
        button->setMinimumSize(70, 50);
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        button->setProperty("navigationTab", int(type));
        barLayout->insertWidget(barLayout->count() - 1, button);
        connect(button, &QToolButton::clicked, this, [this, type] { emit tabClicked(type); });
        group->addButton(button, int(type));
        buttons.insert(int(type), button);
        order.append(type);
        applyVisibility(type);
    }
}

std::optional<NavigationTabType> CompactNavigationPanel::selectedTab() const
{
    const int id = group->checkedId();
    if (id < 0)
        return std::nullopt;
    return NavigationTabType(id);
}

bool CompactNavigationPanel::selectTab(NavigationTabType type)
{
    QAbstractButton *button = buttons.value(int(type));
    if (!button || button->isHidden())
        return false;
    button->setChecked(true);
    return true;
}

bool CompactNavigationPanel::hasTab(NavigationTabType type) const
{
    return buttons.contains(int(type));
}

bool CompactNavigationPanel::isTabVisible(NavigationTabType type) const
{
    QAbstractButton *button = buttons.value(int(type));
    return button && !button->isHidden();
}

QList<NavigationTabType> CompactNavigationPanel::tabs() const
{
    return order;
}

QAbstractButton *CompactNavigationPanel::tabButton(NavigationTabType type) const
{
    return buttons.value(int(type));
}

bool CompactNavigationPanel::isTabAvailable(NavigationTabType type) const
{
    return featureAvailable.value(int(type), true)
        && CompactPageFactory::hasPage(NavigationTabTools::compactPageTypeFromNavigationTabType(type));
}

void CompactNavigationPanel::applyVisibility(NavigationTabType type)
{
    QAbstractButton *button = buttons.value(int(type));
    if (!button)
        return;
    const bool available = isTabAvailable(type);
    const bool wasSelected = selectedTab() == type;
    button->setHidden(!available);
    if (!available && wasSelected) {
        if (!pending)
            pending = type;
        // A hidden button must not stay the selected one.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
        selectFirstVisible();
    } else if (available && pending == type) {
        pending.reset();
        button->setChecked(true);
    }
}

void CompactNavigationPanel::setTabAvailable(NavigationTabType type, bool available)
{
    featureAvailable.insert(int(type), available);
    applyVisibility(type);
}

void CompactNavigationPanel::updatePageAvailability()
{
    for (NavigationTabType type : qAsConst(order))
        applyVisibility(type);
    if (!selectedTab())
        selectFirstVisible();
}

void CompactNavigationPanel::setTabBadge(NavigationTabType type, int count)
{
    if (QAbstractButton *button = buttons.value(int(type)))
        button->setProperty("badgeText", badgeText(count));
}

void CompactNavigationPanel::selectFirstVisible()
{
    for (NavigationTabType type : qAsConst(order)) {
        if (isTabVisible(type)) {
            buttons.value(int(type))->setChecked(true);
            return;
        }
    }
}

void CompactNavigationPanel::save()
{
    const std::optional<NavigationTabType> selected = selectedTab();
    Settings(Settings::ProfileScope)
        .setValue(cCurrentTabKey, StringConverter<NavigationTabType>::toString(
                                      selected ? *selected : NavigationTabType::Buddy));
}

void CompactNavigationPanel::restore()
{
    const QString value = Settings(Settings::ProfileScope).value(cCurrentTabKey).toString();
    bool known = false;
    for (NavigationTabType type : qAsConst(order))
        known = known || StringConverter<NavigationTabType>::toString(type) == value;
    const NavigationTabType stored = StringConverter<NavigationTabType>::fromString(value);
    if (known && selectTab(stored))
        return;
    selectFirstVisible();
    pending = stored;
}

MiniModeNavigationPanel::MiniModeNavigationPanel(QWidget *parent)
    : CompactNavigationPanel(parent)
{
    addTabList({NavigationTabType::Recent, NavigationTabType::Buddy, NavigationTabType::Dial,
                NavigationTabType::ChatGroup, NavigationTabType::VoiceMail, NavigationTabType::Contact,
                NavigationTabType::Fax, NavigationTabType::Conference, NavigationTabType::ParkedCall,
                NavigationTabType::AgentRole, NavigationTabType::SpeedDial});
}

FullModeNavigationPanel::FullModeNavigationPanel(QWidget *parent)
    : CompactNavigationPanel(parent)
{
    addTabList({NavigationTabType::Recent, NavigationTabType::Buddy, NavigationTabType::ChatGroup,
                NavigationTabType::VoiceMail, NavigationTabType::Contact, NavigationTabType::Fax,
                NavigationTabType::Conference, NavigationTabType::ParkedCall, NavigationTabType::AgentRole,
                NavigationTabType::SpeedDial});
}
