#pragma once

#include "ui/windows/mainwidget.h"

// The main window's mini mode: the shared frame alone, with the mini
// navigation (the dial pad included) and a button back to the full mode.
// GUI thread.
class MiniMainWidget : public MainWidget
{
    Q_OBJECT
public:
    explicit MiniMainWidget(QWidget *parent = nullptr);
    ~MiniMainWidget() override;

protected:
    CompactView *createView() override;
    CompactNavigationPanel *createNavigationPanel() override;
    void switchMode() override;
};
