#pragma once

#include "ui/windows/mainwidget.h"

class FullMainFrontWidget;
class FullModeContentView;
class QStackedLayout;
class StackedLayout;

// The main window's full mode: the shared frame plus the tab area beside
// the compact column (the side screen) and the full-mode front layer over
// both. While an overlay is in front the switch-mode button gives way to the
// front-expand toggle. GUI thread.
class FullMainWidget : public MainWidget
{
    Q_OBJECT
public:
    explicit FullMainWidget(QWidget *parent = nullptr);
    ~FullMainWidget() override;

    void setContext(WindowContext *context) override;
    void save() override;
    void restore() override;
    void aboutToBeDeleted() override;

    FullModeContentView *contentView() const { return content; }
    FullMainFrontWidget *frontWidget() const { return front; }
    QWidget *sideScreen() const { return side; }
    QToolButton *frontExpandButton() const { return expandButton; }
    QWidget *currentTopButton() const;

    // "UI/FullMainWidget/frontExpanded" (true by default).
    static bool isFrontExpanded();
    static void setFrontExpanded(bool expanded);

protected:
    CompactView *createView() override;
    CompactNavigationPanel *createNavigationPanel() override;
    void switchMode() override;

private:
    void onFrontActivated(bool activated);
    void onFrontExpanded(bool expanded);

    FullModeContentView *content = nullptr;
    FullMainFrontWidget *front = nullptr;
    QWidget *side = nullptr;
    QToolButton *expandButton = nullptr;
    QStackedLayout *buttonStack = nullptr;
    StackedLayout *contentStack = nullptr;
};
