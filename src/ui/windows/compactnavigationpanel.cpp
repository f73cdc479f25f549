#include "ui/windows/compactnavigationpanel.h"

#include "app/base/settings/settings.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/uiintegration.h"
#include "ui/windows/compactpagefactory.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString cCurrentTabKey = QStringLiteral("Navigation/currentTab");

QString badgeText(int count)
{
    return count < 1 ? QString() : QString::number(qMin(count, 99));
}

// A navigation or corner button that draws its badge text (the dynamic
// property "badgeText") at its top, right of the centre.
class BadgeToolButton : public QToolButton
{
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QToolButton::paintEvent(event);
        const QString text = property("badgeText").toString();
        if (text.isEmpty())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        const int width = qMax(16, painter.fontMetrics().horizontalAdvance(text) + 8);
        const QRect badge(this->width() / 2 + 10 - width / 2, 2, width, 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xe5, 0x39, 0x35));
        painter.drawRoundedRect(badge, 8, 8);
        painter.setPen(Qt::white);
        painter.drawText(badge, Qt::AlignCenter, text);
    }
};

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

    scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setWidget(bar);
    scroll->viewport()->setAutoFillBackground(false);
    bar->setAutoFillBackground(false);

    auto makeCorner = [this](const QString &name, const QString &tip, const QString &icon, int direction) {
        auto *button = new BadgeToolButton(this);
        button->setObjectName(name);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setIcon(UiIntegration::instance().icon(icon));
        button->setIconSize(QSize(18, 18));
        button->setAutoRaise(true);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        QSizePolicy policy = button->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        button->setSizePolicy(policy);
        button->hide();
        connect(button, &QToolButton::clicked, this, [this, direction] {
            QScrollBar *bar = scroll->verticalScrollBar();
            bar->setValue(bar->value() + direction * 50);
        });
        return button;
    };
    startButton = makeCorner(QStringLiteral("NavigationScrollUpButton"), tr("Scroll up"),
                             QStringLiteral(":/UIStyle/arrow_up_bold.svg"), -1);
    endButton = makeCorner(QStringLiteral("NavigationScrollDownButton"), tr("Scroll down"),
                           QStringLiteral(":/UIStyle/arrow_down_bold.svg"), 1);
    startButton->setContentsMargins(2, 0, 2, 2);
    endButton->setContentsMargins(2, 2, 2, 0);

    cornerTimer = new QTimer(this);
    cornerTimer->setSingleShot(true);
    cornerTimer->setInterval(300);
    connect(cornerTimer, &QTimer::timeout, this, &CompactNavigationPanel::recountCorners);
    QScrollBar *scrollBar = scroll->verticalScrollBar();
    connect(scrollBar, &QScrollBar::valueChanged, this, &CompactNavigationPanel::updateCorners);
    connect(scrollBar, &QScrollBar::rangeChanged, this, &CompactNavigationPanel::updateCorners);
    scroll->viewport()->installEventFilter(this);

    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(startButton, 0);
    column->addWidget(scroll, 1);
    column->addWidget(endButton, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(28);
    layout->setContentsMargins(0, 0, 0, 16);
    layout->addLayout(column, 1);
}

bool CompactNavigationPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll->viewport() && event->type() == QEvent::Resize)
        updateCorners();
    return QWidget::eventFilter(watched, event);
}

void CompactNavigationPanel::updateCorners()
{
    const QScrollBar *bar = scroll->verticalScrollBar();
    const bool overflows = bar->maximum() > bar->minimum();
    startButton->setVisible(overflows && bar->value() > bar->minimum());
    endButton->setVisible(overflows && bar->value() < bar->maximum());
    cornerTimer->start();
}

void CompactNavigationPanel::recountCorners()
{
    int above = 0;
    int below = 0;
    const QScrollBar *bar = scroll->verticalScrollBar();
    if (bar->maximum() > bar->minimum()) {
        const QRect visible(QPoint(0, bar->value()), scroll->viewport()->size());
        for (NavigationTabType type : qAsConst(order)) {
            QAbstractButton *button = buttons.value(int(type));
            if (!button || button->isHidden())
                continue;
            // The badge sits at the button's top edge.
            const int top = button->y();
            const int bottom = top + 16;
            if (top > visible.bottom())
                below += badgeCounts.value(int(type));
            else if (bottom < visible.top())
                above += badgeCounts.value(int(type));
        }
    }
    startButton->setProperty("badgeText", badgeText(above));
    endButton->setProperty("badgeText", badgeText(below));
    startButton->update();
    endButton->update();
}

QString CompactNavigationPanel::cornerBadgeText(CornerPosition position) const
{
    return (position == CornerPosition::Start ? startButton : endButton)->property("badgeText").toString();
}

QToolButton *CompactNavigationPanel::cornerButton(CornerPosition position) const
{
    return position == CornerPosition::Start ? startButton : endButton;
}

QString CompactNavigationPanel::tabBadgeText(NavigationTabType type) const
{
    QAbstractButton *button = buttons.value(int(type));
    return button ? button->property("badgeText").toString() : QString();
}

CompactNavigationPanel::~CompactNavigationPanel() = default;

void CompactNavigationPanel::addTabList(std::initializer_list<NavigationTabType> types)
{
    QWidget *bar = barLayout->parentWidget();
    for (NavigationTabType type : types) {
        auto *button = new BadgeToolButton(bar);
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
    QAbstractButton *button = buttons.value(int(type));
    if (!button)
        return;
    badgeCounts.insert(int(type), qMax(0, count));
    button->setProperty("badgeText", badgeText(count));
    button->update();
    cornerTimer->start();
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
