#include "ui/windows/minimainwidget.h"

#include "ui/core/uiintegration.h"
#include "ui/windows/compactnavigationpanel.h"
#include "ui/windows/compactview.h"
#include "ui/windows/windowbridge.h"

#include <QToolButton>

MiniMainWidget::MiniMainWidget(QWidget *parent)
    : MainWidget(parent)
{
    initialize();
    switchModeButton()->setIcon(UiIntegration::instance().icon(QStringLiteral(":/MainWindow/maximize.svg")));
    switchModeButton()->setToolTip(tr("Switch to full screen mode"));
    switchModeButton()->setAccessibleName(tr("Switch to full screen mode"));
}

MiniMainWidget::~MiniMainWidget() = default;

CompactView *MiniMainWidget::createView()
{
    return new MiniModeCompactView(this);
}

CompactNavigationPanel *MiniMainWidget::createNavigationPanel()
{
    return new MiniModeNavigationPanel(this);
}

void MiniMainWidget::switchMode()
{
    if (windowBridge)
        windowBridge->switchWindowMode(MainWindowMode::Full);
}
