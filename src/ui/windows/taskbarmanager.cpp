#include "ui/windows/taskbarmanager.h"

#include "core/activationproxyobject.h"
#include "ui/core/platform/desktopapplication.h"
#include "ui/core/text/texttools.h"
#include "ui/windows/windowcontext.h"

namespace {

// Shows the badge through the desktop application (the tray's tool tip).
class DesktopTaskBarManager : public TaskBarManager
{
public:
    using TaskBarManager::TaskBarManager;

protected:
    void badgeTextChanged(const QString &text) override
    {
        if (DesktopApplication *application = DesktopApplication::shared())
            application->setBadgeLabel(text);
    }
};

} // namespace

TaskBarManager *TaskBarManager::createNative(QObject *parent)
{
    return new DesktopTaskBarManager(parent);
}

TaskBarManager::TaskBarManager(QObject *parent)
    : QObject(parent)
{
    proxy = new ActivationProxyObject(this);
    connect(proxy, &AbstractActivationObject::activationChanged, this,
            [this](bool activated) { activationChanged(activated); });
}

TaskBarManager::~TaskBarManager() = default;

void TaskBarManager::setBadgeText(const QString &text)
{
    if (badge == text)
        return;
    badge = text;
    badgeTextChanged(badge);
}

AbstractActivationObject *TaskBarManager::activationObject() const
{
    return proxy->sourceObject();
}

void TaskBarManager::setActivationObject(AbstractActivationObject *object)
{
    proxy->setSourceObject(object);
}

void TaskBarManager::setContext(WindowContext *context)
{
    if (!context || !context->missingActivitiesBridge)
        return;
    QObject *bridge = context->missingActivitiesBridge;
    if (bridge->metaObject()->indexOfSignal("totalChanged(int)") >= 0)
        connect(bridge, SIGNAL(totalChanged(int)), this, SLOT(onTotalChanged(int)));
}

void TaskBarManager::onTotalChanged(int total)
{
    setBadgeText(TextTools::badgeText(total));
}

void TaskBarManager::badgeTextChanged(const QString &)
{
}

void TaskBarManager::activationChanged(bool activated)
{
    if (!activated)
        setBadgeText(QString());
}
