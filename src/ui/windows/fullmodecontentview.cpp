#include "ui/windows/fullmodecontentview.h"

#include "ui/core/handlers/objectnametools.h"
#include "ui/windows/tabpageactivationhandler.h"
#include "ui/windows/tabpagemanager.h"

#include <QHBoxLayout>
#include <QTabWidget>

FullModeContentView::FullModeContentView(QWidget *parent)
    : QWidget(parent)
{
    tabs = new QTabWidget(this);
    tabs->setObjectName(ObjectNameTools::getName(ObjectType::Widget, QStringLiteral("Tab"), nullptr));
    tabs->setDocumentMode(true);
    manager = new TabPageManager(tabs, this);
    setAttribute(Qt::WA_StyledBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs, 1);
    activation = new TabPageActivationHandler(this, manager, this);
}

FullModeContentView::~FullModeContentView()
{
    manager->save();
}

void FullModeContentView::setContext(WindowContext *context)
{
    manager->setContext(context);
}
