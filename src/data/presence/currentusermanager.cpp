#include "data/presence/currentusermanager.h"

#include "app/base/error/errorbridge.h"
#include "connection/login/kivabstractloginmanager.h"
#include "data/presence/currentuserimageuploader.h"
#include "models/modelitemidentity.h"

namespace {
enum Columns { IdColumn = 0, KivIDColumn = 3, NameColumn = 7, ExtensionColumn = 8, DepartmentColumn = 16,
               PresenceColumn = 20, PresenceNoteColumn = 21 };

KivID kivIdOf(const QVariant &value)
{
    bool ok = false;
    const int id = value.toInt(&ok);
    return value.isValid() && ok ? KivID(id) : 0;
}
} // namespace

CurrentUserModelListener::CurrentUserModelListener(QObject *parent)
    : QObject(parent)
    , m_identity(new ModelItemIdentity(this))
{
    m_identity->setColumn(IdColumn);
    m_identity->setIdentificationPolicy(ModelItemIdentity::DynamicIdentification);
    connect(m_identity, &ModelItemIdentity::indexChanged, this, &CurrentUserModelListener::modelIndexChanged);
    connect(m_identity, &ModelItemIdentity::indexDataChanged, this,
            [this](const QModelIndex &left, const QModelIndex &right) { modelIndexDataChanged(left, right); });
}

QString CurrentUserModelListener::userID() const
{
    return m_identity->identifier().toString();
}

void CurrentUserModelListener::setUserID(const QString &id)
{
    m_identity->setIdentifier(QVariant(id));
}

QAbstractItemModel *CurrentUserModelListener::model() const
{
    return m_identity->model();
}

void CurrentUserModelListener::setModel(QAbstractItemModel *model)
{
    m_identity->setModel(model);
}

QVariant CurrentUserModelListener::cell(const QModelIndex &index, int column) const
{
    return index.model()->index(index.row(), column, index.parent()).data(Qt::DisplayRole);
}

void CurrentUserModelListener::modelIndexChanged(const QModelIndex &index)
{
    if (!index.isValid() || !index.model())
        return;
    CurrentCoreUser user;
    user.id = cell(index, IdColumn).toString();
    user.extension = cell(index, ExtensionColumn).toString();
    user.name = cell(index, NameColumn).toString();
    user.kivID = kivIdOf(cell(index, KivIDColumn));
    user.presence = cell(index, PresenceColumn).value<Presence>();
    user.presenceNote = cell(index, PresenceNoteColumn).toString();
    user.departmentID = cell(index, DepartmentColumn).toString();
    emit userChanged(user);
}

void CurrentUserModelListener::modelIndexDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (!topLeft.isValid() || !topLeft.model())
        return;
    const int left = topLeft.column();
    const int right = bottomRight.column();
    const auto covers = [left, right](int column) { return left <= column && column <= right; };
    if (covers(NameColumn))
        emit userNameChanged(cell(topLeft, NameColumn).toString());
    if (covers(ExtensionColumn))
        emit userExtensionChanged(cell(topLeft, ExtensionColumn).toString());
    if (covers(KivIDColumn))
        emit userKivIDChanged(kivIdOf(cell(topLeft, KivIDColumn)));
    if (covers(PresenceColumn))
        emit userPresenceChanged(cell(topLeft, PresenceColumn).value<Presence>());
    if (covers(PresenceNoteColumn))
        emit userPresenceNoteChanged(cell(topLeft, PresenceNoteColumn).toString());
    if (covers(DepartmentColumn))
        emit userDepartmentIDChanged(cell(topLeft, DepartmentColumn).toString());
}

CurrentUserManager::CurrentUserManager(CstaWrapper *wrapper, KivAbstractLoginManager *loginManager,
                                       QAbstractItemModel *userModel, QObject *parent)
    : ReadyQObject(parent)
    , m_loginManager(loginManager)
    , m_requests(new CurrentUserRequestHandler(wrapper, this))
    , m_listener(new CurrentUserModelListener(this))
    , m_uploader(new CurrentUserImageUploader(wrapper, this))
    , m_handler(CurrentUserHandler::self())
{
    registerCurrentUserTypes();
    registerPresenceTypes();
    connect(m_requests, &CurrentUserRequestHandler::errorOccurred, this, &CurrentUserManager::causeError);

    m_listener->setModel(userModel);
    connect(m_listener, &CurrentUserModelListener::userChanged, this, &CurrentUserManager::userChanged);
    const auto field = [this](const char *name, auto setter) {
        return [this, name, setter](const auto &value) {
            if (!checkReady(name))
                return;
            (m_handler->*setter)(value);
        };
    };
    connect(m_listener, &CurrentUserModelListener::userNameChanged, this,
            [this, f = field("CurrentUserManagerPrivate::userNameChanged", &CurrentUserHandler::setName)](
                const QString &name) {
                if (isReady())
                    qDebug("CurrentUserManagerPrivate::userNameChanged: name(%s)", qPrintable(name));
                f(name);
            });
    connect(m_listener, &CurrentUserModelListener::userExtensionChanged, this,
            [this, f = field("CurrentUserManagerPrivate::userExtensionChanged", &CurrentUserHandler::setExtension)](
                const QString &extension) {
                if (isReady())
                    qDebug("CurrentUserManagerPrivate::userExtensionChanged: extension(%s)", qPrintable(extension));
                f(extension);
            });
    connect(m_listener, &CurrentUserModelListener::userKivIDChanged, this,
            [this, f = field("CurrentUserManagerPrivate::userKivIDChanged", &CurrentUserHandler::setKivID)](
                const KivID &kivID) {
                if (isReady())
                    qDebug("CurrentUserManagerPrivate::userKivIDChanged: kivID(%i)", kivID);
                f(kivID);
            });
    connect(m_listener, &CurrentUserModelListener::userPresenceChanged, this,
            [this, f = field("CurrentUserManagerPrivate::userPresenceChanged", &CurrentUserHandler::setPresence)](
                Presence presence) {
                if (isReady())
                    qDebug("CurrentUserManagerPrivate::userPresenceChanged: presence(%s)",
                           qPrintable(StringConverter<Presence>::toString(presence)));
                f(presence);
            });
    connect(m_listener, &CurrentUserModelListener::userPresenceNoteChanged, this,
            [this, f = field("CurrentUserManagerPrivate::userPresenceNoteChanged",
                             &CurrentUserHandler::setPresenceNote)](const QString &note) {
                if (isReady())
                    qDebug("CurrentUserManagerPrivate::userPresenceNoteChanged: presenceNote(%s)", qPrintable(note));
                f(note);
            });
    connect(m_listener, &CurrentUserModelListener::userDepartmentIDChanged, this,
            [this, f = field("CurrentUserManagerPrivate::userDepartmentIDChanged",
                             &CurrentUserHandler::setDepartmentID)](const QString &department) {
                if (isReady())
                    qDebug("CurrentUserManagerPrivate::userDepartmentIDChanged: departmentID(%s)",
                           qPrintable(department));
                f(department);
            });

    connect(m_uploader, &CurrentUserImageUploader::finished, this, [this](const SimpleAsyncOperationResult &result) {
        if (result.error())
            causeError(*result.error());
    });
    connect(m_handler, &CurrentUserHandler::idChanged, m_listener, &CurrentUserModelListener::setUserID);
}

CurrentUserManager::~CurrentUserManager() = default;

bool CurrentUserManager::checkReady(const char *where) const
{
    if (isReady())
        return true;
    qWarning("%s: manager is not ready", where);
    return false;
}

void CurrentUserManager::causeError(const BasicError &error)
{
    qDebug("CurrentUserManagerPrivate::causeError: error(%s)", qPrintable(error.text()));
    if (!error.text().isEmpty())
        ErrorBridge::instance()->cause(CategoryError(error.text(), CategoryErrorType::AddressBook));
}

void CurrentUserManager::userChanged(const CurrentCoreUser &core)
{
    if (!checkReady("CurrentUserManagerPrivate::userChanged"))
        return;
    qDebug("CurrentUserManagerPrivate::userChanged: id(%s), extension(%s), name(%s), kivID(%i), presence(%s), "
           "presenceNote(%s), departmentID(%s)",
           qPrintable(core.id), qPrintable(core.extension), qPrintable(core.name), core.kivID,
           qPrintable(StringConverter<Presence>::toString(core.presence)), qPrintable(core.presenceNote),
           qPrintable(core.departmentID));
    const CurrentUser held = m_handler->user();
    CurrentUser user;
    static_cast<CurrentCoreUser &>(user) = core;
    user.login = held.login;
    user.loginName = held.loginName;
    user.password = held.password;
    m_handler->setUser(user);
}

void CurrentUserManager::changeUser(const CurrentUserChangeValues &values)
{
    if (checkReady("CurrentUserManager::changeUser"))
        m_requests->changeUser(values);
}

void CurrentUserManager::setUserPresence(Presence presence, bool automatic)
{
    if (checkReady("CurrentUserManager::setUserPresence"))
        m_requests->setUserPresence(presence, automatic);
}

void CurrentUserManager::setUserPresenceNote(const QString &note)
{
    if (checkReady("CurrentUserManager::setUserPresenceNote"))
        m_requests->setUserPresenceNote(note);
}

void CurrentUserManager::removeUserImage()
{
    if (checkReady("CurrentUserManager::removeUserImage"))
        m_requests->removeUserImage();
}

void CurrentUserManager::setUserPassword(const QString &password)
{
    if (checkReady("CurrentUserManager::setUserPassword"))
        m_handler->setPassword(password);
}

void CurrentUserManager::restore()
{
    if (isReady() || !m_loginManager)
        return;
    const std::optional<LoginResult> result = m_loginManager->loginResult();
    if (!result || !result->isLoggedIn())
        return;
    const LoginDetails &details = m_loginManager->loginDetails();
    const LoginInfo &info = result->info();
    m_handler->setLogin(details.loginName);
    if (details.passwordType == LoginPasswordType::Plain)
        m_handler->setPassword(details.password);
    m_handler->setLoginName(info.userName.isEmpty() ? details.loginName : info.userName);
    // Ready before the id: setting the id makes the listener report a row
    // that is already in the model, and a manager that is not ready yet
    // would drop it.
    m_handler->setExtension(info.extension);
    setReady(true);
    m_handler->setID(info.userId);
}

void CurrentUserManager::resetOnConnectionLost()
{
    m_uploader->cancel();
}

void CurrentUserManager::reset()
{
    m_uploader->cancel();
    if (!isReady())
        return;
    setReady(false);
    m_handler->invalidate();
}
