#include "calls/dial/dialpage.h"

#include "calls/dial/dialcallpanel.h"
#include "calls/session/sessionitemview.h"

#include <QHBoxLayout>

#include <QVBoxLayout>

DialPage::DialPage(QWidget *parent)
    : Page(new PagePrivate(PageType::Dial), parent)
{
    auto *content = new QWidget(this);
    // The rows offer their chat control; the chat is opened from there.
    m_sessions = new SessionItemView(content);
    m_sessions->setMinimumVisibleRowCount(2);
    m_sessions->setPreferredVisibleRowCount(4);
    m_sessions->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Maximum);
    m_sessions->setItemActionEnabled(SessionItemActionType::Chat, true);
    m_panel = new DialCallPanel(content);
    // Activating a call row makes it the call the panel follows.
    m_sessions->setCurrentCall(m_panel->currentCall());
    auto *sessionRow = new QHBoxLayout;
    sessionRow->setSpacing(0);
    sessionRow->setContentsMargins(10, 0, 10, 0);
    sessionRow->addWidget(m_sessions);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addLayout(sessionRow);
    layout->addWidget(m_panel);
    setContentWidget(content);
}

void DialPage::setDataManager(DataManager *manager)
{
    Page::setDataManager(manager);
    m_sessions->setDataManager(manager);
    m_panel->setDataManager(manager);
}

void DialPage::restore()
{
    Page::restore();
    m_panel->reset();
}
