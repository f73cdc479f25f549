#include "ui/windows/bottompanel.h"

#include "app/base/settings/settings.h"
#include "app/base/settings/settingskeys.h"
#include "connection/login/kivregularloginmanager.h"
#include "connection/login/kivredundantsystemloginlistener.h"
#include "data/calls/devicebridge.h"
#include "data/hub/datamanager.h"
#include "data/hub/hubtypes.h"
#include "session/cstasession.h"
#include "data/users/userprofile.h"
#include "ui/core/handlers/objectnametools.h"
#include "ui/core/uiintegration.h"
#include "ui/layouts/layoutfacilities.h"
#include "ui/widgets/widgetwrapper.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <QWidgetAction>

namespace {

QPixmap icon16(const QString &path)
{
    return UiIntegration::instance().icon(path).pixmap(16, 16);
}

QMenu *makeDeviceMenu(const QString &title, const QString &name, QWidget *parent)
{
    auto *menu = new QMenu(title, parent);
    menu->setProperty("class", QStringLiteral("deviceMenu"));
    menu->setObjectName(ObjectNameTools::getName(ObjectType::Menu, name, nullptr));
    return menu;
}

QLineEdit *menuEdit(QMenu *menu, const QString &placeholder, const QString &name)
{
    auto *edit = new QLineEdit(menu);
    edit->setPlaceholderText(placeholder);
    edit->setObjectName(ObjectNameTools::getName(ObjectType::Edit, name, nullptr));
    edit->setProperty("class", QStringLiteral("material"));
    edit->setClearButtonEnabled(true);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(edit);
    menu->addAction(action);
    return edit;
}

} // namespace

BottomPanel::BottomPanel(QWidget *parent)
    : QFrame(parent)
{
    headset = new QLabel(this);
    headset->setPixmap(icon16(QStringLiteral(":/UIStyle/bluetooth.svg")));
    headset->setContentsMargins(4, 0, 4, 0);
    headset->hide();

    menu = makeDeviceMenu(QString(), QStringLiteral("Device"), this);
    button = new QToolButton(this);
    button->setObjectName(ObjectNameTools::getName(ObjectType::Button, QStringLiteral("Device"), nullptr));
    button->setText(tr("Bind to..."));
    button->setContentsMargins(6, 3, 6, 3);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setMenu(menu);

    redundantListener = new KivRedundantSystemLoginListener(this);
    redundant = new QLabel(this);
    redundant->setPixmap(icon16(QStringLiteral(":/UIStyle/error_yellow.svg")));
    redundant->setToolTip(tr("You are connected to the redundant system."));
    redundant->hide();
    connect(redundantListener, &KivRedundantSystemLoginListener::loggedInChanged, redundant, &QWidget::setVisible);

    failover = new QWidget(this);
    auto *failoverLayout = new QHBoxLayout(failover);
    failoverLayout->setSpacing(4);
    failoverLayout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(failoverLayout, false);
    auto *failoverIcon = new QLabel(failover);
    failoverIcon->setPixmap(icon16(QStringLiteral(":/UIStyle/error.svg")));
    auto *failoverText = new QLabel(tr("Failover"), failover);
    failoverText->setTextFormat(Qt::PlainText);
    failoverLayout->addWidget(failoverIcon);
    failoverLayout->addWidget(failoverText);
    failover->setToolTip(tr("Failover (secondary) system is not available,\nplease contact system administrator."));
    failover->hide();

    auto *deviceArea = new QWidget(this);
    auto *deviceLayout = new QHBoxLayout(deviceArea);
    deviceLayout->setSpacing(0);
    deviceLayout->setContentsMargins(0, 0, 0, 0);
    LayoutFacilities::setEffectiveMargins(deviceLayout, false);
    deviceLayout->addWidget(headset, 0, Qt::AlignVCenter);
    deviceLayout->addWidget(button, 0, Qt::AlignVCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(10, 4, 16, 4);
    LayoutFacilities::setEffectiveMargins(layout, false);
    layout->addWidget(deviceArea);
    layout->addStretch(1);
    layout->addWidget(redundant, 0, Qt::AlignVCenter);
    layout->addWidget(failover, 0, Qt::AlignVCenter);
    setFixedHeight(36);

    initDeviceButtonMenu();
    connect(UserProfileFeatureControl::instance(), &UserProfileFeatureControl::featuresChanged, this,
            [this](UserProfileFeatures features) {
                // An empty set is a reset in passing, not a change to show.
                if (features)
                    updateActionsVisibility();
            });
    updateActionsVisibility();
}

BottomPanel::~BottomPanel() = default;

void BottomPanel::initDeviceButtonMenu()
{
    recent = makeDeviceMenu(tr("Bind recent"), QStringLiteral("DeviceRecent"), menu);
    menu->addMenu(recent);
    byId = makeDeviceMenu(tr("Bind by device ID"), QStringLiteral("ById"), menu);
    idEdit = menuEdit(byId, tr("Enter ID..."), QStringLiteral("DeviceId"));
    menu->addMenu(byId);
    byNumber = makeDeviceMenu(tr("Bind an external phone"), QStringLiteral("ByNumber"), menu);
    numberEdit = menuEdit(byNumber, tr("Phone number..."), QStringLiteral("ExternalNumber"));
    menu->addMenu(byNumber);
    byCallAction = menu->addAction(tr("Bind by call from device"));
    byCallAction->setObjectName(QStringLiteral("BindByCall"));
    softPhoneAction = menu->addAction(tr("Bind softphone"));
    softPhoneAction->setObjectName(QStringLiteral("SoftPhoneAction"));
    cancelAction = menu->addAction(tr("Cancel bind"));
    cancelAction->setObjectName(QStringLiteral("BindCancel"));

    connect(idEdit, &QLineEdit::returnPressed, this, &BottomPanel::requestDeviceAssignById);
    connect(numberEdit, &QLineEdit::returnPressed, this, &BottomPanel::requestDeviceAssignByExternalNumber);
    connect(byCallAction, &QAction::triggered, this, &BottomPanel::requestDeviceAssignByCall);
    connect(softPhoneAction, &QAction::triggered, this, &BottomPanel::requestSoftPhoneAssign);
    connect(cancelAction, &QAction::triggered, this, &BottomPanel::requestCancelAssignDevice);
    updateCancelEnabled();
}

void BottomPanel::setDataManager(DataManager *hub)
{
    if (!hub)
        return;
    setDeviceBridge(qobject_cast<DeviceBridge *>(hub->bridgeMap().value(BridgeType::Device)));
    if (CstaSession *session = hub->session())
        redundantListener->setLoginManager(session->loginManager());
}

void BottomPanel::setDeviceBridge(DeviceBridge *deviceBridge)
{
    if (bridge || !deviceBridge)
        return;
    bridge = deviceBridge;
    connect(deviceBridge, &DeviceBridge::deviceChanged, this, &BottomPanel::updateDevice);
    connect(deviceBridge, &DeviceBridge::deviceStateChanged, this, &BottomPanel::updateDeviceActionText);
    connect(deviceBridge, &DeviceBridge::deviceActiveChanged, this, &BottomPanel::updateDeviceActive);
    // While the PBX waits for the device that calls in, the button rests.
    connect(deviceBridge, &DeviceBridge::deviceAssignByCallRequested, button, [this] { button->setEnabled(false); });
    connect(deviceBridge, &DeviceBridge::deviceByCallCanceled, button, [this] { button->setEnabled(true); });
    updateDevice(deviceBridge->device());
    updateDeviceActionText(deviceBridge->deviceState());
    button->setEnabled(!deviceBridge->isAssignDeviceByCallActive());
}

void BottomPanel::setFailoverAvailable(bool available)
{
    failover->setVisible(!available);
}

void BottomPanel::requestDeviceAssignById()
{
    menu->hide();
    requestDeviceAssign(Device(DeviceType::Desk, idEdit->text()));
}

void BottomPanel::requestDeviceAssignByExternalNumber()
{
    menu->hide();
    requestDeviceAssign(Device(DeviceType::External, numberEdit->text()));
}

void BottomPanel::requestDeviceAssign(const Device &device)
{
    if (bridge)
        bridge->assignDevice(device);
}

void BottomPanel::requestSoftPhoneAssign()
{
    if (bridge)
        bridge->assignSoftPhone();
}

void BottomPanel::requestDeviceAssignByCall()
{
    if (bridge)
        bridge->assignDeviceByCall();
}

void BottomPanel::requestCancelAssignDevice()
{
    if (bridge && !current.id.isEmpty())
        bridge->cancelAssignDevice();
}

void BottomPanel::requestDeviceAssignByRecent(QAction *action)
{
    const QStringList pair = action ? action->data().toStringList() : QStringList();
    if (pair.size() != 2) {
        qWarning("BottomPanel::%s() action data inconsistence", "requestDeviceAssignByRecent");
        return;
    }
    const DeviceType type = deviceTypeFromPrefix(pair.at(0));
    if (type == DeviceType::Softphone)
        requestSoftPhoneAssign();
    else
        requestDeviceAssign(Device(type, pair.at(1)));
}

void BottomPanel::updateCancelEnabled()
{
    cancelAction->setEnabled(!current.id.isEmpty());
}

void BottomPanel::updateDevice(const Device &device)
{
    current = device;
    updateCancelEnabled();
    updateDeviceActive();
    updateRecentAssignedDevices();
}

void BottomPanel::updateDeviceActive()
{
    // A bound device that is not active shows its id in red.
    const bool inactive = !current.id.isEmpty() && bridge && !bridge->isDeviceActive();
    WidgetWrapper(button).setClassNameWithStyleUpdate(inactive ? QStringLiteral("inactive") : QString());
}

void BottomPanel::updateDeviceActionText(DeviceState state)
{
    switch (state) {
    case DeviceState::NoDevice:
    case DeviceState::AssignDeviceFailed:
        button->setText(tr("Bind to..."));
        break;
    case DeviceState::AssignDeviceStarted:
        button->setText(tr("Binding..."));
        break;
    case DeviceState::AssignedDevice:
        button->setText(current.type == DeviceType::Softphone ? tr("Softphone") : current.id);
        break;
    default:
        button->setText(QString());
        break;
    }
}

void BottomPanel::updateActionsVisibility()
{
    const bool external = UserProfileFeatureTest::isEnabled(UserProfileFeature::BindExternal);
    const bool softphone = UserProfileFeatureTest::isEnabled(UserProfileFeature::Softphone);
    byNumber->menuAction()->setVisible(external);
    softPhoneAction->setVisible(softphone);
    const bool lost = (current.type == DeviceType::External && !external)
                      || (current.type == DeviceType::Softphone && !softphone);
    if (lost && !current.id.isEmpty() && bridge)
        bridge->cancelAssignDevice();
    updateRecentAssignedDevices();
}

void BottomPanel::updateRecentAssignedDevices()
{
    recent->clear();
    const Settings settings(Settings::ProfileScope);
    const QStringList ids = settings.value(cDeviceHistory).toStringList();
    const QStringList types = settings.value(cDeviceTypeHistory).toStringList();
    const bool external = UserProfileFeatureTest::isEnabled(UserProfileFeature::BindExternal);
    const bool softphone = UserProfileFeatureTest::isEnabled(UserProfileFeature::Softphone);
    // Newest first; pairs up to the shorter list.
    for (int i = 0; i < qMin(ids.size(), types.size()); ++i) {
        const DeviceType type = deviceTypeFromPrefix(types.at(i));
        if ((type == DeviceType::Softphone && !softphone) || (type == DeviceType::External && !external))
            continue;
        const QString text = type == DeviceType::Softphone ? tr("Softphone")
                                                           : QStringLiteral("%1 %2").arg(types.at(i), ids.at(i));
        QAction *action = recent->addAction(text);
        action->setData(QStringList{types.at(i), ids.at(i)});
        connect(action, &QAction::triggered, this, [this, action] { requestDeviceAssignByRecent(action); });
    }
    recent->setEnabled(!recent->isEmpty());
}
