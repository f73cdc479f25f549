#pragma once

#include <QPointer>
#include <QWidget>

class CompactNavigationPanel;
class CompactView;
class MainHeader;
class BottomPanel;
class NoConnectionPanel;
class QBoxLayout;
class QToolButton;
class WindowBridge;
class WindowContext;

// The frame both main-window modes share: a left column with the
// switch-mode button and the navigation panel, and a right column with the
// header, the no-connection notice, the compact view and the bottom area.
// The mode classes supply the compact view, the navigation panel and what the
// switch-mode button does. GUI thread.
class MainWidget : public QWidget
{
    Q_OBJECT
public:
    ~MainWidget() override;

    virtual void setContext(WindowContext *context);
    virtual void save();
    virtual void restore();
    virtual void reset();
    // Called by the main window right before the widget is handed to
    // deferred deletion: give up process-wide instances now.
    virtual void aboutToBeDeleted();

    CompactView *compactView() const { return view; }
    CompactNavigationPanel *navigationPanel() const { return navigation; }
    MainHeader *header() const { return mainHeader; }
    NoConnectionPanel *noConnectionPanel() const { return noConnection; }
    BottomPanel *bottomPanel() const { return bottom; }
    QToolButton *switchModeButton() const { return switchButton; }

    // A compact page asked for through the activation bridge.
    void showCompactPage(int pageType);

    QSize minimumSizeHint() const override;

protected:
    explicit MainWidget(QWidget *parent);
    // Builds the frame; the subclass constructor calls it first.
    void initialize();
    virtual CompactView *createView() = 0;
    virtual CompactNavigationPanel *createNavigationPanel() = 0;
    virtual void switchMode() = 0;

    QPointer<WindowBridge> windowBridge;
    QPointer<WindowContext> context;
    QBoxLayout *mainLayout = nullptr;
    QBoxLayout *leftColumn = nullptr;
    QBoxLayout *rightColumn = nullptr;

private:
    CompactView *view = nullptr;
    CompactNavigationPanel *navigation = nullptr;
    MainHeader *mainHeader = nullptr;
    NoConnectionPanel *noConnection = nullptr;
    BottomPanel *bottom = nullptr;
    QToolButton *switchButton = nullptr;
};
