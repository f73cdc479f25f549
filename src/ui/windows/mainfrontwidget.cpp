#include "ui/windows/mainfrontwidget.h"

#include "ui/layouts/stackedlayout.h"
#include "ui/core/handlers/mouseeventhandler.h"
#include "ui/widgets/shortcuttools.h"
#include "ui/windows/overlapstack.h"
#include "ui/windows/widgettakeobject.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {
MainFrontWidget *frontInstance = nullptr;
}

MainOverlap::MainOverlap(QWidget *parent)
    : QWidget(parent)
{
}

void MainOverlap::bringToFront()
{
    if (MainFrontWidget *front = MainFrontWidget::instance())
        front->bringToFront(this);
}

void MainOverlap::bringToBack()
{
    if (frontWidget)
        frontWidget->bringToBack(this);
}

void MainOverlap::setFrontWidget(MainFrontWidget *widget)
{
    if (frontWidget == widget)
        return;
    const bool wasInFront = isInFront();
    frontWidget = widget;
    if (isInFront() != wasInFront)
        emit positionChanged(isInFront());
}

MainStandardOverlap::MainStandardOverlap(QWidget *parent)
    : MainOverlap(parent)
{
    layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
}

void MainStandardOverlap::setWidget(QWidget *widget)
{
    if (shown == widget)
        return;
    QWidget *old = shown;
    shown = widget;
    replaceWidget(widget, old);
}

void MainStandardOverlap::replaceWidget(QWidget *newWidget, QWidget *oldWidget)
{
    if (oldWidget)
        layout->removeWidget(oldWidget);
    if (newWidget)
        layout->addWidget(newWidget);
}

MainGrabWidgetOverlap::MainGrabWidgetOverlap(QWidget *parent)
    : MainStandardOverlap(parent)
    , take(std::make_unique<WidgetTakeObject>(overlapLayout()))
{
}

MainGrabWidgetOverlap::~MainGrabWidgetOverlap()
{
    setWidget(nullptr);
}

void MainGrabWidgetOverlap::replaceWidget(QWidget *newWidget, QWidget *)
{
    take->setWidget(newWidget);
}

MainFrontWidget::MainFrontWidget(QWidget *parent)
    : QWidget(parent)
{
    Q_ASSERT_X(instance() == nullptr, "MainFrontWidget", "instance() == nullptr");
    frontInstance = this;
    auto *layout = new StackedLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setStackingMode(QStackedLayout::StackOne);
    stack = std::make_unique<OverlapStack>(layout);
}

MainFrontWidget::~MainFrontWidget()
{
    blockSignals(true);
    for (QWidget *overlap : stack->list())
        static_cast<MainOverlap *>(overlap)->setFrontWidget(nullptr);
    if (frontInstance == this)
        frontInstance = nullptr;
}

MainFrontWidget *MainFrontWidget::instance()
{
    return frontInstance;
}

QList<MainOverlap *> MainFrontWidget::overlaps() const
{
    QList<MainOverlap *> result;
    for (QWidget *overlap : stack->list())
        result.append(static_cast<MainOverlap *>(overlap));
    return result;
}

void MainFrontWidget::setActivated(bool value)
{
    if (activated == value)
        return;
    activated = value;
    emit activatedChanged(activated);
}

void MainFrontWidget::bringToFront(MainOverlap *overlap)
{
    if (stack->bringToFront(overlap) != OverlapStack::Added)
        return;
    overlap->setFrontWidget(this);
    setActivated(true);
}

void MainFrontWidget::bringToBack(MainOverlap *overlap)
{
    if (stack->bringToBack(overlap) != OverlapStack::Removed)
        return;
    overlap->setFrontWidget(nullptr);
    setActivated(!stack->isEmpty());
}

void MainFrontWidget::bringToBack()
{
    while (!stack->isEmpty())
        bringToBack(static_cast<MainOverlap *>(stack->oldest()));
}

MainFullScreenOverlap::MainFullScreenOverlap(QWidget *parent)
    : MainOverlap(parent)
{
    escape = ShortcutTools::createShortcut(QKeySequence(Qt::Key_Escape), Qt::WindowShortcut, this);
    escape->setEnabled(false);
    connect(escape, &QShortcut::activated, this, &MainFullScreenOverlap::exitFullScreen);
    doubleClick = new MouseClickHandler(this);
    doubleClick->setEnabled(false);
    connect(doubleClick, &MouseClickHandler::pressed, this, [this](bool isDouble) {
        if (isDouble && isInFront())
            exitFullScreen();
    });

    auto *highlightLayer = new QWidget(this);
    highlightLayer->setAttribute(Qt::WA_TransparentForMouseEvents);
    highlight = new QLabel(tr("Press ESC or double-click to exit full screen"), highlightLayer);
    highlight->setAlignment(Qt::AlignCenter);
    highlight->setMinimumSize(680, 56);
    highlight->setProperty("class", QStringLiteral("highlight"));
    highlight->setObjectName(QStringLiteral("HighlightLabel"));
    highlight->setAttribute(Qt::WA_StyledBackground);
    highlight->hide();
    auto *highlightColumn = new QVBoxLayout(highlightLayer);
    highlightColumn->setSpacing(0);
    highlightColumn->setContentsMargins(0, 0, 0, 0);
    highlightColumn->addStretch(1);
    highlightColumn->addWidget(highlight, 0, Qt::AlignHCenter);
    highlightColumn->addStretch(4);
    fade = new QTimer(this);
    fade->setSingleShot(true);
    fade->setInterval(2000);
    connect(fade, &QTimer::timeout, highlight, &QWidget::hide);

    auto *content = new QWidget(this);
    auto *row = new QHBoxLayout(content);
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    take = std::make_unique<WidgetTakeObject>(row);

    auto *layout = new StackedLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setStackingMode(QStackedLayout::StackAll);
    layout->setSizeAdjustPolicy(StackedLayout::AdjustToAllWidgets);
    layout->insertWidget(0, highlightLayer);
    layout->insertWidget(1, content);
    layout->setCurrentWidget(highlightLayer);
    highlightLayer->raise();

    connect(this, &MainOverlap::positionChanged, this, &MainFullScreenOverlap::watchWindow);
}

MainFullScreenOverlap::~MainFullScreenOverlap()
{
    fade->stop();
    if (isInFront())
        setFullScreen(false);
    if (watchedWindow)
        watchedWindow->removeEventFilter(this);
    take.reset();
    bringToBack();
}

QWidget *MainFullScreenOverlap::widget() const
{
    return take->widget();
}

void MainFullScreenOverlap::setWidget(QWidget *widget)
{
    take->setWidget(widget);
}

bool MainFullScreenOverlap::isFullScreen() const
{
    return isInFront() && window()->isFullScreen();
}

void MainFullScreenOverlap::setFullScreen(bool fullScreen)
{
    if (!isInFront())
        return;
    QWidget *top = window();
    if (top->isFullScreen() == fullScreen)
        return;
    top->setWindowState(fullScreen ? (top->windowState() | Qt::WindowFullScreen)
                                    : (top->windowState() & ~Qt::WindowFullScreen));
}

void MainFullScreenOverlap::watchWindow(bool inFront)
{
    if (watchedWindow)
        watchedWindow->removeEventFilter(this);
    watchedWindow = inFront ? window() : nullptr;
    if (watchedWindow) {
        watchedWindow->installEventFilter(this);
        fullScreenDidChange(watchedWindow->isFullScreen());
    } else if (windowFullScreen) {
        fullScreenDidChange(false);
    }
}

bool MainFullScreenOverlap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedWindow && event->type() == QEvent::WindowStateChange)
        fullScreenDidChange(watchedWindow->isFullScreen());
    return MainOverlap::eventFilter(watched, event);
}

void MainFullScreenOverlap::fullScreenDidChange(bool fullScreen)
{
    if (fullScreen == windowFullScreen)
        return;
    windowFullScreen = fullScreen;
    if (fullScreen) {
        if (isVisible())
            startHighlight();
    } else {
        stopHighlight();
    }
    escape->setEnabled(fullScreen);
    doubleClick->setEnabled(fullScreen);
    emit fullScreenChanged(fullScreen);
}

void MainFullScreenOverlap::startHighlight()
{
    highlight->show();
    highlight->raise();
    fade->start();
}

void MainFullScreenOverlap::stopHighlight()
{
    fade->stop();
    highlight->hide();
}

void MainFullScreenOverlap::showEvent(QShowEvent *event)
{
    MainOverlap::showEvent(event);
    if (isInFront() && window()->isFullScreen())
        startHighlight();
}

void MainFullScreenOverlap::hideEvent(QHideEvent *event)
{
    MainOverlap::hideEvent(event);
    stopHighlight();
    if (isInFront())
        setFullScreen(false);
}
