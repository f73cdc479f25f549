#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class MainFrontWidget;
class QVBoxLayout;
class OverlapStack;
class QLabel;
class QShortcut;
class QTimer;
class WidgetTakeObject;
class MouseClickHandler;

// A whole-window panel that covers the mode widget of the main window while
// it is in front. GUI thread.
class MainOverlap : public QWidget
{
    Q_OBJECT
public:
    explicit MainOverlap(QWidget *parent = nullptr);

    // Through the live front widget; nothing without one.
    void bringToFront();
    void bringToBack();
    bool isInFront() const { return frontWidget != nullptr; }
    // Called by the front widget only.
    void setFrontWidget(MainFrontWidget *widget);

signals:
    void positionChanged(bool inFront);

private:
    QPointer<MainFrontWidget> frontWidget;
};

// An overlap that shows one given widget (not owned, neither hidden nor
// deleted when replaced).
class MainStandardOverlap : public MainOverlap
{
    Q_OBJECT
public:
    explicit MainStandardOverlap(QWidget *parent = nullptr);

    QWidget *widget() const { return shown; }
    void setWidget(QWidget *widget);

protected:
    virtual void replaceWidget(QWidget *newWidget, QWidget *oldWidget);
    QVBoxLayout *overlapLayout() const { return layout; }

private:
    QVBoxLayout *layout = nullptr;
    QPointer<QWidget> shown;
};

// An overlap that borrows a widget from its place (leaving a placeholder)
// and gives it back when replaced or destroyed.
class MainGrabWidgetOverlap : public MainStandardOverlap
{
    Q_OBJECT
public:
    explicit MainGrabWidgetOverlap(QWidget *parent = nullptr);
    ~MainGrabWidgetOverlap() override;

protected:
    void replaceWidget(QWidget *newWidget, QWidget *oldWidget) override;

private:
    std::unique_ptr<WidgetTakeObject> take;
};

// An overlap that carries a page body into full screen: Escape or a double
// click leaves full screen; entering it shows a hint for 2000 ms.
class MainFullScreenOverlap : public MainOverlap
{
    Q_OBJECT
public:
    explicit MainFullScreenOverlap(QWidget *parent = nullptr);
    // Leaves full screen when in front and gives the widget back.
    ~MainFullScreenOverlap() override;

    QWidget *widget() const;
    void setWidget(QWidget *widget);
    // In front and its window full screen.
    bool isFullScreen() const;
    // Only while in front.
    void setFullScreen(bool fullScreen);
    void exitFullScreen() { setFullScreen(false); }
    QLabel *highlightLabel() const { return highlight; }

signals:
    void fullScreenChanged(bool fullScreen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void watchWindow(bool inFront);
    void fullScreenDidChange(bool fullScreen);
    void startHighlight();
    void stopHighlight();

    QShortcut *escape = nullptr;
    MouseClickHandler *doubleClick = nullptr;
    QLabel *highlight = nullptr;
    QTimer *fade = nullptr;
    std::unique_ptr<WidgetTakeObject> take;
    QPointer<QWidget> watchedWindow;
    bool windowFullScreen = false;
};

// The main window's front layer: a stack of overlaps, the newest on top.
// One instance at a time. GUI thread.
class MainFrontWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MainFrontWidget(QWidget *parent = nullptr);
    ~MainFrontWidget() override;

    static MainFrontWidget *instance();

    bool isActivated() const { return activated; }
    QList<MainOverlap *> overlaps() const;
    void bringToFront(MainOverlap *overlap);
    void bringToBack(MainOverlap *overlap);
    // Sends every overlap back, the oldest first.
    void bringToBack();

signals:
    void activatedChanged(bool activated);

private:
    void setActivated(bool value);

    bool activated = false;
    std::unique_ptr<OverlapStack> stack;
};
