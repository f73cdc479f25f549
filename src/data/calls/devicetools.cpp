#include "data/calls/devicetools.h"

#include "app/base/api/apiinfohandler.h"
#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "data/calls/callnoanswermanager.h"
#include "data/hub/globalaccess.h"
#include "data/users/userprofile.h"
#include "ui/core/handlers/objectnametools.h"

#include <QCoreApplication>
#include <QMenu>
#include <QPointer>

const QString DeviceCallControlModeKey = cSectionDevice + QString::fromUtf8("\xd1\x81" "allControlMode");
const QString DeviceCallControlModeSingleLineKey = cSectionDevice + QStringLiteral("singleLineMode");

namespace {

// The PBX lets the user profile define the device call-control mode.
constexpr ApiFeature ProfileCallControlModeFeature = ApiFeature(21);

QString softphoneText()
{
    return QCoreApplication::translate("QObject", "Softphone");
}

} // namespace

class DeviceConfigurationPrivate : public Settings
{
public:
    using Settings::Settings;
};

DeviceConfiguration::DeviceConfiguration()
    : d(std::make_shared<DeviceConfigurationPrivate>(Settings::ProfileScope))
{
}

DeviceConfiguration::DeviceConfiguration(const QString &profile)
    : d(std::make_shared<DeviceConfigurationPrivate>(profile))
{
}

DeviceCallControlMode DeviceConfiguration::callControlMode() const
{
    if (d->contains(DeviceCallControlModeKey))
        return StringConverter<DeviceCallControlMode>::fromString(d->value(DeviceCallControlModeKey).toString());
    return d->value(DeviceCallControlModeSingleLineKey, false).toBool() ? DeviceCallControlMode::SingleLine
                                                                        : DeviceCallControlMode::MultiLine;
}

void DeviceConfiguration::setCallControlMode(DeviceCallControlMode mode)
{
    d->setValue(DeviceCallControlModeKey, StringConverter<DeviceCallControlMode>::toString(mode));
}

namespace DeviceTools {

DeviceCallControlMode resolveCallControlMode()
{
    if (ApiFeatureTest::isEnabled(ProfileCallControlModeFeature)) {
        const std::optional<DeviceCallControlMode> mode =
            UserProfileHandler::instance()->profiles().profile.deviceCallControlMode;
        if (mode)
            return *mode;
    }
    return DeviceConfiguration().callControlMode();
}

QList<QAction *> addRecentDeviceActions(QMenu *menu)
{
    QList<QAction *> actions;
    if (!menu)
        return actions;
    const Settings settings(Settings::ProfileScope);
    const QStringList ids = settings.value(cDeviceHistory).toStringList();
    const QStringList types = settings.value(cDeviceTypeHistory).toStringList();
    const int count = qMin(ids.size(), types.size());
    for (int i = 0; i < count; ++i) {
        const DeviceType type = deviceTypeFromPrefix(types.at(i));
        if (type == DeviceType::Softphone && !UserProfileFeatureTest::isEnabled(UserProfileFeature::Softphone))
            continue;
        if (type == DeviceType::External && !UserProfileFeatureTest::isEnabled(UserProfileFeature::BindExternal))
            continue;
        const QString text = type == DeviceType::Softphone ? softphoneText()
                                                           : QStringLiteral("%1 %2").arg(types.at(i), ids.at(i));
        QAction *action = menu->addAction(text);
        action->setData(QStringList{types.at(i), ids.at(i)});
        actions.append(action);
    }
    return actions;
}

QMenu *createRecentDeviceMenu(const QString &callId, QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setProperty("class", QStringLiteral("deviceMenu"));
    menu->setObjectName(ObjectNameTools::getName(ObjectType::Menu, QStringLiteral("Device"), parent));
    QPointer<CallNoAnswerManager> noAnswer =
        FeaturesGlobalAccess::feature<CallNoAnswerManager>(FeatureType::CallNoAnswer);
    QList<QAction *> actions = addRecentDeviceActions(menu);
    if (actions.isEmpty() && UserProfileFeatureTest::isEnabled(UserProfileFeature::Softphone)) {
        QAction *action = menu->addAction(softphoneText());
        action->setData(QStringList{deviceTypePrefix(DeviceType::Softphone), QString()});
        actions.append(action);
    }
    // Without the no-answer manager a chosen device requests nothing.
    if (noAnswer) {
        for (QAction *action : qAsConst(actions))
            QObject::connect(action, &QAction::triggered, menu,
                             [noAnswer, callId, action] {
                                 if (noAnswer)
                                     noAnswer->registerCall(callId, action);
                             });
    }
    return menu;
}

} // namespace DeviceTools
