#include "app/maincenter.h"

#include "app/consolestatus.h"
#include "app/login/loginmanager.h"
#include "app/pbxloginlink.h"
#include "app/tlsconfiguration.h"

#include "app/base/profile/profilechecker.h"
#include "app/base/profile/shareddircleaner.h"
#include "core/uiconfigurationinterface.h"

#include <memory>

class MainCenterPrivate : public UIConfigurationInterface
{
public:
    explicit MainCenterPrivate(MainCenter *owner)
        : owner(owner)
    {
    }
    ~MainCenterPrivate() override
    {
        profileChecker.reset();
        session.reset();
    }

    void initialize();
    // The application-wide view state of the profile that is left or
    // entered; called by the profile checker.
    void save() override;
    void restore() override;

    std::unique_ptr<PbxLoginLink> session;   // no Qt parent; destroyed first
    LoginManager *loginManager = nullptr;    // child of the owner
    ConsoleStatus *consoleStatus = nullptr;  // child of the owner
    std::unique_ptr<ProfileChecker> profileChecker;
    MainCenter *owner;
};

void MainCenterPrivate::initialize()
{
    // Every PBX link made from now on checks the PBX's certificate as the
    // settings say.
    TlsConfiguration().apply();

    session = std::make_unique<PbxLoginLink>();

    loginManager = new LoginManager(owner);
    loginManager->setLoginManager(session->loginManager());

    // Stands in for the windows: says what happens on standard output.
    consoleStatus = new ConsoleStatus(owner);
    consoleStatus->setLoginManager(loginManager);

    profileChecker = std::make_unique<ProfileChecker>(this);
}

void MainCenterPrivate::save()
{
    SharedDirCleaner::self()->synchronize();
}

void MainCenterPrivate::restore()
{
    SharedDirCleaner::self()->recover();
}

MainCenter::MainCenter(QObject *parent)
    : QObject(parent)
    , d(new MainCenterPrivate(this))
{
    d->initialize();
}

MainCenter::~MainCenter()
{
    delete d;
}

LoginManager *MainCenter::loginManager() const
{
    return d->loginManager;
}

ConsoleStatus *MainCenter::consoleStatus() const
{
    return d->consoleStatus;
}
