#include "ui/core/uiresources.h"

#include <QtGlobal>

static void registerToolkitResources()
{
    Q_INIT_RESOURCE(ui);
    Q_INIT_RESOURCE(icons);
}

void initToolkitResources()
{
    static const bool registered = [] {
        registerToolkitResources();
        return true;
    }();
    Q_UNUSED(registered)
}
