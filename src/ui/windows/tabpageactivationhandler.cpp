#include "ui/windows/tabpageactivationhandler.h"

#include "ui/windows/mainwindowmode.h"
#include "ui/windows/tabpagemanager.h"

#include <QWidget>

TabPageActivationHandler::TabPageActivationHandler(QWidget *widget, TabPageManager *manager, QObject *parent)
    : QObject(parent)
    , manager(manager)
{
    activation = MainWindowActivationObject::createNative(this);
    activation->setWindow(widget ? widget->window() : nullptr);
    connect(activation, &AbstractActivationObject::activationChanged, this, [this] { resetActivatedPage(); });
    if (manager)
        connect(manager, &TabPageManager::selectedPageChanged, this, [this] { resetActivatedPage(); });
    resetActivatedPage();
}

TabPageActivationHandler::~TabPageActivationHandler() = default;

AbstractTabPage *TabPageActivationHandler::getActivatedPage() const
{
    return activation->isActivated() && manager ? manager->selectedPage() : nullptr;
}

void TabPageActivationHandler::resetActivatedPage()
{
    setActivatedPage(getActivatedPage());
}

void TabPageActivationHandler::setActivatedPage(AbstractTabPage *page)
{
    if (page == activated)
        return;
    activated = page;
    emit activatedPageChanged(page);
}
