#pragma once

#include "ui/pages/page/page.h"

class DialCallPanel;
class SessionItemView;

// The compact-mode dialling page: the list of the current sessions on top and
// the dial call panel, which places a call and then controls the current
// call, below it. GUI thread.
class DialPage : public Page
{
    Q_OBJECT

public:
    explicit DialPage(QWidget *parent = nullptr);

    DialCallPanel *panel() const { return m_panel; }
    SessionItemView *sessionList() const { return m_sessions; }
    // Passes the data hub on to the session list and the dial call panel.
    void setDataManager(DataManager *manager) override;
    // Also empties the number field while no call is current.
    void restore() override;

private:
    SessionItemView *m_sessions; // Child of the content widget.
    DialCallPanel *m_panel;      // Child of the content widget.
};
