#include "calls/dial/dialpage.h"

#include "calls/dial/dialcallpanel.h"

#include <QVBoxLayout>

DialPage::DialPage(QWidget *parent)
    : Page(new PagePrivate(PageType::Dial), parent)
{
    auto *content = new QWidget(this);
    m_panel = new DialCallPanel(content);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_panel);
    setContentWidget(content);
}

void DialPage::setDataManager(DataManager *manager)
{
    Page::setDataManager(manager);
    m_panel->setDataManager(manager);
}

void DialPage::restore()
{
    Page::restore();
    m_panel->reset();
}
