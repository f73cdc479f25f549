#pragma once

#include "ui/pages/page/page.h"

class DialCallPanel;

// The compact-mode dialling page: the dial call panel, which places a call
// and then controls the current call. GUI thread.
class DialPage : public Page
{
    Q_OBJECT

public:
    explicit DialPage(QWidget *parent = nullptr);

    DialCallPanel *panel() const { return m_panel; }
    // Passes the data hub on to the dial call panel.
    void setDataManager(DataManager *manager) override;
    // Also empties the number field while no call is current.
    void restore() override;

private:
    DialCallPanel *m_panel; // Child of the content widget.
};
