#include "ui/core/uiintegration.h"

#include "ui/core/images/icontools.h"

#include <QMetaObject>
#include <QObject>

namespace {

UiIntegration *installed = nullptr;

} // namespace

UiIntegration &UiIntegration::instance()
{
    static UiIntegration fallback;
    return installed ? *installed : fallback;
}

void UiIntegration::install(UiIntegration *integration)
{
    installed = integration;
}

void UiIntegration::log(const QString &line)
{
    qWarning("%s", qPrintable(line));
}

QIcon UiIntegration::icon(const QString &path)
{
    return IconTools::loadIcon(path);
}

QWidget *UiIntegration::dialogParent()
{
    return nullptr;
}

void UiIntegration::defer(QObject *context, std::function<void()> call)
{
    if (!context || !call)
        return;
    QMetaObject::invokeMethod(context, std::move(call), Qt::QueuedConnection);
}
