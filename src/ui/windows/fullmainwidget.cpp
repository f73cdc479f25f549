#include "ui/windows/fullmainwidget.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/uiintegration.h"
#include "ui/layouts/stackedlayout.h"
#include "ui/windows/compactnavigationpanel.h"
#include "ui/windows/compactview.h"
#include "ui/windows/fullmainfrontwidget.h"
#include "ui/windows/fullmodecontentview.h"
#include "ui/windows/uiactivationbridge.h"
#include "ui/windows/windowbridge.h"
#include "ui/windows/windowcontext.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QPointer>
#include <QStackedLayout>
#include <QToolButton>

namespace {
const QString cFrontExpandedKey = cSectionUI + QStringLiteral("FullMainWidget/frontExpanded");
}

FullMainWidget::FullMainWidget(QWidget *parent)
    : MainWidget(parent)
{
    initialize();

    content = new FullModeContentView(this);
    content->setObjectName(ObjectNameTools::getName(ObjectType::Widget, QStringLiteral("Content"), nullptr));

    QToolButton *switchButton = switchModeButton();
    switchButton->setIcon(UiIntegration::instance().icon(QStringLiteral(":/MainWindow/minimize.svg")));
    switchButton->setToolTip(tr("Switch to compact mode"));
    switchButton->setAccessibleName(tr("Switch to compact mode"));

    expandButton = new QToolButton(this);
    expandButton->setObjectName(ObjectNameTools::getName(ObjectType::Button, QStringLiteral("FrontExpand"), nullptr));
    expandButton->setIcon(UiIntegration::instance().icon(QStringLiteral(":/MainWindow/menu.svg")));
    expandButton->setIconSize(QSize(20, 20));
    expandButton->setMinimumSize(70, 60);
    expandButton->setAutoRaise(true);
    expandButton->setCheckable(true);

    // The top slot of the left column: switch-mode button or front toggle.
    leftColumn->removeWidget(switchButton);
    auto *slot = new QWidget(this);
    buttonStack = new QStackedLayout(slot);
    buttonStack->setSpacing(0);
    buttonStack->setContentsMargins(0, 0, 0, 0);
    buttonStack->addWidget(switchButton);
    buttonStack->addWidget(expandButton);
    buttonStack->setCurrentWidget(switchButton);
    leftColumn->insertWidget(0, slot, 0);

    // The side screen (the compact column) and the tab area side by side,
    // under the front layer.
    mainLayout->removeItem(rightColumn);
    side = new QWidget(this);
    side->setObjectName(QStringLiteral("SideScreen"));
    side->setLayout(rightColumn);
    auto *row = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setSpacing(1);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(side, 0);
    rowLayout->addWidget(content, 1);

    auto *stackHolder = new QWidget(this);
    contentStack = new StackedLayout(stackHolder);
    contentStack->setSpacing(0);
    contentStack->setContentsMargins(0, 0, 0, 0);
    contentStack->setStackingMode(QStackedLayout::StackAll);
    contentStack->setSizeAdjustPolicy(StackedLayout::AdjustToVisibleWidgets);
    front = new FullMainFrontWidget(stackHolder);
    front->layout()->setSpacing(1);
    front->setIndentWidth(compactView()->minimumSizeHint().width());
    contentStack->insertWidget(0, row);
    contentStack->insertWidget(1, front);
    contentStack->setCurrentWidget(row);
    mainLayout->addWidget(stackHolder, 1);

    expandButton->setChecked(front->isExpanded());
    expandButton->setToolTip(expandButton->isChecked() ? tr("Show side screen") : tr("Hide side screen"));
    connect(front, &FullMainFrontWidget::expandedChanged, expandButton, [this](bool expanded) {
        expandButton->setChecked(expanded);
        expandButton->setToolTip(expanded ? tr("Show side screen") : tr("Hide side screen"));
    });
    connect(expandButton, &QToolButton::clicked, front, [this](bool checked) {
        // The button shows the state before the click until the layer answers.
        expandButton->setChecked(!checked);
        front->setExpanded(!front->isExpanded());
    });
    connect(front, &FullMainFrontWidget::activatedChanged, this, &FullMainWidget::onFrontActivated);
    connect(front, &FullMainFrontWidget::expandedChanged, this, &FullMainWidget::onFrontExpanded);
    // A click on a navigation tab while an overlay is in front collapses the
    // layer, so the side screen shows again.
    connect(navigationPanel(), &CompactNavigationPanel::tabClicked, this,
            [this](NavigationTabType) {
                if (front->isActivated())
                    front->setExpanded(false);
            });
}

FullMainWidget::~FullMainWidget() = default;

void FullMainWidget::aboutToBeDeleted()
{
    // The next full mode may be built before this one is gone.
    front->releaseInstance();
}

QWidget *FullMainWidget::currentTopButton() const
{
    return buttonStack->currentWidget();
}

void FullMainWidget::onFrontActivated(bool activated)
{
    if (activated) {
        contentStack->setCurrentWidget(front);
        front->raise();
        buttonStack->setCurrentWidget(expandButton);
    } else {
        contentStack->setCurrentIndex(0);
        buttonStack->setCurrentWidget(switchModeButton());
    }
    content->setEnabled(!activated);
    content->setUpdatesEnabled(!activated);
    if (front->isExpanded()) {
        side->setEnabled(!activated);
        side->setUpdatesEnabled(!activated);
    }
}

void FullMainWidget::onFrontExpanded(bool expanded)
{
    if (!front->isActivated())
        return;
    side->setEnabled(!expanded);
    side->setUpdatesEnabled(!expanded);
}

void FullMainWidget::setContext(WindowContext *hub)
{
    MainWidget::setContext(hub);
    content->setContext(hub);
    // A kind that opens as a tab, pushed from a compact page, comes back as
    // a navigation request and opens in the tab area.
    if (auto *compact = qobject_cast<FullModeCompactView *>(compactView())) {
        QPointer<UiActivationBridge> activation = hub ? hub->activationBridge : nullptr;
        compact->setOpenInTab([activation](const PageData &data) {
            if (activation)
                activation->showPageData(data);
        });
    }
}

void FullMainWidget::save()
{
    setFrontExpanded(front->isExpanded());
    MainWidget::save();
}

void FullMainWidget::restore()
{
    MainWidget::restore();
    front->setExpanded(isFrontExpanded());
}

bool FullMainWidget::isFrontExpanded()
{
    return Settings(Settings::ProfileScope).value(cFrontExpandedKey, true).toBool();
}

void FullMainWidget::setFrontExpanded(bool expanded)
{
    Settings(Settings::ProfileScope).setValue(cFrontExpandedKey, expanded);
}

CompactView *FullMainWidget::createView()
{
    return new FullModeCompactView(this);
}

CompactNavigationPanel *FullMainWidget::createNavigationPanel()
{
    return new FullModeNavigationPanel(this);
}

void FullMainWidget::switchMode()
{
    if (windowBridge)
        windowBridge->switchWindowMode(MainWindowMode::Mini);
}
