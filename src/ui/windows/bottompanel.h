#pragma once

#include "session/devicetypes.h"

#include <QFrame>
#include <QPointer>


class DataManager;
class DeviceBridge;
class KivRedundantSystemLoginListener;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

// The bar along the bottom of the main content: the device-binding button
// with its menu (recent devices, a desk device by id, an external phone,
// the device that calls in next, the softphone, cancel) beside the headset
// indicator, and at the right end the redundant-system and failover
// warnings. It never binds anything itself: every request goes to the
// device bridge, and the button shows what the bridge reports. GUI thread.
class BottomPanel : public QFrame
{
    Q_OBJECT
public:
    explicit BottomPanel(QWidget *parent = nullptr);
    ~BottomPanel() override;

    // Takes the device bridge from the hub's bridge table and follows the
    // session's login for the redundant-system warning. Once.
    void setDataManager(DataManager *hub);
    // Not owned; requests are dropped while none is set. Taken once.
    void setDeviceBridge(DeviceBridge *bridge);
    // The failover warning: shown while the failover system is not
    // available. Whoever watches the failover system's availability sets it.
    void setFailoverAvailable(bool available);

    QToolButton *deviceButton() const { return button; }
    QMenu *deviceMenu() const { return menu; }
    QMenu *recentMenu() const { return recent; }

    void requestDeviceAssignById();
    void requestDeviceAssignByExternalNumber();
    void requestDeviceAssign(const Device &device);
    void requestSoftPhoneAssign();
    void requestDeviceAssignByCall();
    void requestCancelAssignDevice();

    void updateDevice(const Device &device);
    void updateDeviceActionText(DeviceState state);
    void updateDeviceActive();
    void updateActionsVisibility();
    void updateRecentAssignedDevices();

private:
    void initDeviceButtonMenu();
    void requestDeviceAssignByRecent(QAction *action);
    void updateCancelEnabled();

    Device current;
    QPointer<DeviceBridge> bridge;
    KivRedundantSystemLoginListener *redundantListener = nullptr; // Child.
    QMenu *menu = nullptr;        // Child of the panel.
    QMenu *recent = nullptr;      // Child of the menu.
    QMenu *byId = nullptr;        // Child of the menu.
    QMenu *byNumber = nullptr;    // Child of the menu.
    QLineEdit *idEdit = nullptr;      // Inside its submenu.
    QLineEdit *numberEdit = nullptr;  // Inside its submenu.
    QAction *byCallAction = nullptr;
    QAction *softPhoneAction = nullptr;
    QAction *cancelAction = nullptr;
    QToolButton *button = nullptr;
    QLabel *headset = nullptr;
    QLabel *redundant = nullptr;
    QWidget *failover = nullptr;
};
