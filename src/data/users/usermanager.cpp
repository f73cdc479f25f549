#include "data/users/usermanager.h"

#include "app/base/error/errorbridge.h"
#include "data/users/useraccumulativechangehandler.h"
#include "data/users/useraccumulativeloader.h"
#include "data/users/userdatabasemanager.h"
#include "data/users/usermodel.h"
#include "data/users/userrequesthandler.h"

#include <QSet>

namespace {

QByteArray text(const QString &value)
{
    return value.toLocal8Bit();
}

QByteArray text(Presence presence)
{
    return StringConverter<Presence>::toString(presence).toLocal8Bit();
}

bool kivIdEqual(const std::optional<KivID> &a, const std::optional<KivID> &b)
{
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

bool liveEqual(const StandardUser &a, const StandardUser &b)
{
    return a.clients == b.clients && a.status == b.status && a.presence == b.presence
        && a.presenceNote == b.presenceNote;
}

void logUser(const char *method, const User &user)
{
    qDebug("UserManagerPrivate::%s: id(%s), sourceType(%s), attributes(%s), kivID(%i), firstName(%s), "
           "lastName(%s), workPhoneNumber(%s), mobilePhoneNumber(%s), homePhoneNumber(%s), did(%s), email(%s), "
           "imageFile(%s), departmentID(%s), clients(%s, %s), status(%s), presence(%s), presenceNote(%s), "
           "agentPresence(%s), profileIDs(%s, %s)",
           method, text(user.id).constData(),
           text(StringConverter<UserSourceType>::toString(user.sourceType)).constData(),
           text(StringConverter<UserAttributes>::toString(user.attributes)).constData(), user.kivID.value_or(0),
           text(user.firstName).constData(), text(user.lastName).constData(),
           text(user.workPhoneNumber).constData(), text(user.mobilePhoneNumber).constData(),
           text(user.homePhoneNumber).constData(), text(user.did).constData(), text(user.email).constData(),
           text(user.imageFile).constData(), text(user.departmentID).constData(),
           text(StringConverter<UserClientTypes>::toString(user.clients.types)).constData(),
           text(StringConverter<UserClientFeatures>::toString(user.clients.features)).constData(),
           text(StringConverter<UserStatus>::toString(user.status)).constData(), text(user.presence).constData(),
           text(user.presenceNote).constData(), text(user.agentPresence.value_or(Presence::LoggedOut)).constData(),
           text(user.profileIDs.profileID).constData(), text(user.profileIDs.callRecordingProfileID).constData());
}

} // namespace

class UserManagerPrivate
{
public:
    explicit UserManagerPrivate(UserManager *q)
        : q(q)
    {
    }

    void initialize(CstaWrapper *wrapper, WebRequestManager *web, SQLite::Database *db, SQLite::Database *oldDb);

    bool checkReady(const char *where) const;
    void setReadyType(UserManager::ReadyType type);
    void causeError(const BasicError &error);
    bool setLocalUsers();

    void usersLoaded(const UsersLoadResult &result);
    void userAdded(const User &user);
    void userChanged(const User &user);
    void userStatusChanged(const QString &id, const UserStatusDetails &details);
    void userFavoriteChanged(const QString &id, bool favorited);
    void userRemoved(const QString &id);
    void databaseReadyChanged(bool ready);

    void addUsers(const QList<StandardUser> &users);
    void removeUsers(const QStringList &ids);
    void setUsers(UserSourceType sourceType, const QList<StandardUser> &users);
    void updateUser(const StandardUser &user);
    void updateUser(const StandardUser &current, const StandardUser &incoming);

    UserManager *q;
    UserManager::ReadyType readyType = UserManager::NotReady;
    UserRequestHandler *requestHandler = nullptr;
    UserAccumulativeLoader *loader = nullptr;
    UserCSTAListener *listener = nullptr;
    UserDatabaseManager *database = nullptr;
    UserModel *model = nullptr;
};

void UserManagerPrivate::initialize(CstaWrapper *wrapper, WebRequestManager *web, SQLite::Database *db,
                                    SQLite::Database *oldDb)
{
    registerUserTypes();
    registerPresenceTypes();
    qRegisterMetaType<UsersLoadResult>("UsersLoadResult");

    requestHandler = new UserRequestHandler(wrapper, web, q);
    QObject::connect(requestHandler, &UserRequestHandler::errorOccurred, q,
                     [this](const BasicError &error) { causeError(error); });

    loader = new UserAccumulativeLoader(wrapper, q);
    listener = new UserCSTAListener(loader, q);
    QObject::connect(listener, &UserCSTAListener::usersLoaded, q,
                     [this](const UsersLoadResult &result) { usersLoaded(result); });
    QObject::connect(listener, &UserCSTAListener::userAdded, q, [this](const User &user) { userAdded(user); });
    QObject::connect(listener, &UserCSTAListener::userChanged, q, [this](const User &user) { userChanged(user); });
    QObject::connect(listener, &UserCSTAListener::userStatusChanged, q,
                     [this](const QString &id, const UserStatusDetails &details) { userStatusChanged(id, details); });
    QObject::connect(listener, &UserCSTAListener::userFavoriteChanged, q,
                     [this](const QString &id, bool favorited) { userFavoriteChanged(id, favorited); });
    QObject::connect(listener, &UserCSTAListener::userRemoved, q, [this](const QString &id) { userRemoved(id); });

    database = new UserDatabaseManager(db, oldDb, q);
    QObject::connect(database, &UserDatabaseManager::readyDidChange, q,
                     [this](bool ready) { databaseReadyChanged(ready); });

    model = new UserModel(web, q);
    QObject::connect(q, &UserManager::readyChanged, model,
                     [this](UserManager::ReadyType type) { model->setReady(type != UserManager::NotReady); });
}

bool UserManagerPrivate::checkReady(const char *where) const
{
    if (readyType != UserManager::NotReady)
        return true;
    qWarning("%s: manager is not ready", where);
    return false;
}

void UserManagerPrivate::setReadyType(UserManager::ReadyType type)
{
    if (readyType == type)
        return;
    readyType = type;
    emit q->readyChanged(type);
}

void UserManagerPrivate::causeError(const BasicError &error)
{
    qDebug("UserManagerPrivate::causeError: error(%s)", text(error.text()).constData());
    if (!error.text().isEmpty())
        ErrorBridge::instance()->cause(CategoryError(error.text(), CategoryErrorType::AddressBook));
}

bool UserManagerPrivate::setLocalUsers()
{
    const QList<CoreUser> stored = database->users();
    if (stored.isEmpty())
        return false;
    QList<StandardUser> users;
    users.reserve(stored.size());
    for (const CoreUser &user : stored)
        users.append(StandardUser(user));
    model->setItems(users);
    setReadyType(UserManager::LocalReady);
    return true;
}

void UserManagerPrivate::usersLoaded(const UsersLoadResult &result)
{
    if (result.hasError()) {
        causeError(result.error());
        return;
    }
    const QList<User> &loaded = result.value();
    qDebug("UserManagerPrivate::usersLoaded: count(%i)", int(loaded.size()));
    QList<StandardUser> users;
    users.reserve(loaded.size());
    for (const User &user : loaded)
        users.append(static_cast<const StandardUser &>(user));

    if (readyType != UserManager::NotReady) {
        setUsers(UserSourceType::Kiv, users);
    } else {
        // Nothing shown yet. The stored local users stay: the model gets
        // them beside the loaded list, and the store changes only its PBX
        // rows (a loaded id that a local row has replaces that row).
        QSet<QString> loadedIds;
        loadedIds.reserve(users.size());
        QList<CoreUser> kivRows;
        kivRows.reserve(users.size());
        for (const StandardUser &user : qAsConst(users)) {
            loadedIds.insert(user.id);
            kivRows.append(user);
        }
        QList<StandardUser> rows;
        if (database->isReady()) {
            for (const CoreUser &stored : database->users()) {
                if (stored.sourceType != UserSourceType::Kiv && !loadedIds.contains(stored.id))
                    rows.append(StandardUser(stored));
            }
            database->replaceUsersOfSource(UserSourceType::Kiv, kivRows);
        }
        rows.append(users);
        model->setItems(rows);
    }
    setReadyType(UserManager::KivReady);
}

void UserManagerPrivate::setUsers(UserSourceType sourceType, const QList<StandardUser> &users)
{
    QSet<QString> remaining;
    for (const StandardUser &row : model->items().get<0>()) {
        if (row.sourceType == sourceType)
            remaining.insert(row.id);
    }
    QList<StandardUser> added;
    QList<StandardUser> changed;
    for (const StandardUser &user : users) {
        const StandardUser *row = model->getItem(user.id);
        if (!row) {
            added.append(user);
            continue;
        }
        remaining.remove(user.id);
        if (!(static_cast<const CoreUser &>(*row) == static_cast<const CoreUser &>(user) && liveEqual(*row, user)))
            changed.append(user);
    }
    if (!remaining.isEmpty())
        removeUsers(QStringList(remaining.begin(), remaining.end()));
    for (const StandardUser &user : qAsConst(changed))
        updateUser(user);
    addUsers(added);
}

void UserManagerPrivate::addUsers(const QList<StandardUser> &users)
{
    if (users.isEmpty())
        return;
    QList<CoreUser> cores;
    cores.reserve(users.size());
    for (const StandardUser &user : users)
        cores.append(user);
    database->addUsers(cores);
    model->addItems(users);
}

void UserManagerPrivate::removeUsers(const QStringList &ids)
{
    if (ids.isEmpty())
        return;
    model->removeItems(ids);
    database->removeUsers(ids);
}

void UserManagerPrivate::updateUser(const StandardUser &user)
{
    const StandardUser *row = model->getItem(user.id);
    if (!row)
        return;
    StandardUser incoming = user;
    if ((row->sourceType == UserSourceType::Outlook || row->sourceType == UserSourceType::AppleContacts)
        && row->attributes.testFlag(UserAttribute::Favorited) && !incoming.attributes.testFlag(UserAttribute::Favorited))
        incoming.attributes |= UserAttribute::Favorited;
    updateUser(*row, incoming);
}

void UserManagerPrivate::updateUser(const StandardUser &current, const StandardUser &incoming)
{
    enum Change {
        Attributes,
        KivId,
        FirstName,
        LastName,
        WorkPhone,
        MobilePhone,
        HomePhone,
        Did,
        Email,
        ImageFile,
        Department,
        Clients,
        Status,
        PresenceChange,
        PresenceNote,
        Whole,
    };
    QList<Change> changes;
    const CoreUser &a = current;
    const CoreUser &b = incoming;
    if (!(a == b)) {
        QList<Change> core;
        if (a.attributes != b.attributes)
            core << Attributes;
        if (!kivIdEqual(a.kivID, b.kivID))
            core << KivId;
        if (a.firstName != b.firstName)
            core << FirstName;
        if (a.lastName != b.lastName)
            core << LastName;
        if (a.workPhoneNumber != b.workPhoneNumber)
            core << WorkPhone;
        if (a.mobilePhoneNumber != b.mobilePhoneNumber)
            core << MobilePhone;
        if (a.homePhoneNumber != b.homePhoneNumber)
            core << HomePhone;
        if (a.did != b.did)
            core << Did;
        if (a.email != b.email)
            core << Email;
        if (a.imageFile != b.imageFile)
            core << ImageFile;
        if (a.departmentID != b.departmentID)
            core << Department;
        if (core.size() == 1 && a.id == b.id && a.sourceType == b.sourceType)
            changes << core.first();
        else
            changes << Whole;
    }
    if (changes.isEmpty() || changes.first() != Whole) {
        if (current.clients != incoming.clients)
            changes << Clients;
        if (current.status != incoming.status)
            changes << Status;
        if (current.presence != incoming.presence)
            changes << PresenceChange;
        if (current.presenceNote != incoming.presenceNote)
            changes << PresenceNote;
    }
    const QString &id = incoming.id;
    for (Change change : qAsConst(changes)) {
        switch (change) {
        case Attributes:
            database->updateUserAttributes(id, incoming.attributes);
            model->changeItemAttributes(id, incoming.attributes);
            break;
        case KivId:
            database->updateUserKivID(id, incoming.kivID);
            model->changeItemKivID(id, incoming.kivID);
            break;
        case FirstName:
            database->updateUserFirstName(id, incoming.firstName);
            model->changeItemFirstName(id, incoming.firstName);
            break;
        case LastName:
            database->updateUserLastName(id, incoming.lastName);
            model->changeItemLastName(id, incoming.lastName);
            break;
        case WorkPhone:
            database->updateUserWorkPhoneNumber(id, incoming.workPhoneNumber);
            model->changeItem(incoming);
            break;
        case MobilePhone:
            database->updateUserMobilePhoneNumber(id, incoming.mobilePhoneNumber);
            model->changeItem(incoming);
            break;
        case HomePhone:
            database->updateUserHomePhoneNumber(id, incoming.homePhoneNumber);
            model->changeItem(incoming);
            break;
        case Did:
            database->updateUserDID(id, incoming.did);
            model->changeItemDID(id, incoming.did);
            break;
        case Email:
            database->updateUserEmail(id, incoming.email);
            model->changeItemEmail(id, incoming.email);
            break;
        case ImageFile:
            database->updateUserImageFile(id, incoming.imageFile);
            model->changeItemImageFile(id, incoming.imageFile);
            break;
        case Department:
            database->updateUserDepartmentID(id, incoming.departmentID);
            model->changeItemDepartmentID(id, incoming.departmentID);
            break;
        case Clients: model->changeItemClients(id, incoming.clients); break;
        case Status: model->changeItemStatus(id, incoming.status); break;
        case PresenceChange: model->changeItemPresence(id, incoming.presence); break;
        case PresenceNote: model->changeItemPresenceNote(id, incoming.presenceNote); break;
        case Whole:
            database->updateUser(incoming);
            model->changeItem(incoming);
            break;
        }
    }
}

void UserManagerPrivate::userAdded(const User &user)
{
    if (!checkReady("UserManagerPrivate::userAdded"))
        return;
    if (model->contains(user.id)) {
        qWarning("UserManagerPrivate::userAdded: user with id(%s) already exists", text(user.id).constData());
        return;
    }
    logUser("userAdded", user);
    database->addUser(user);
    model->addItem(static_cast<const StandardUser &>(user));
}

void UserManagerPrivate::userChanged(const User &user)
{
    if (!checkReady("UserManagerPrivate::userChanged"))
        return;
    if (!model->contains(user.id)) {
        qWarning("UserManagerPrivate::userChanged: no user with id(%s)", text(user.id).constData());
        return;
    }
    logUser("userChanged", user);
    updateUser(static_cast<const StandardUser &>(user));
}

void UserManagerPrivate::userStatusChanged(const QString &id, const UserStatusDetails &details)
{
    if (!checkReady("UserManagerPrivate::userStatusChanged"))
        return;
    qDebug("UserManagerPrivate::userStatusChanged: id(%s), clients(%s, %s), status(%s), presence(%s), "
           "presenceNote(%s), agentPresence(%s)",
           text(id).constData(), text(StringConverter<UserClientTypes>::toString(details.clients.types)).constData(),
           text(StringConverter<UserClientFeatures>::toString(details.clients.features)).constData(),
           text(StringConverter<UserStatus>::toString(details.status)).constData(), text(details.presence).constData(),
           text(details.presenceNote).constData(),
           text(details.agentPresence.value_or(Presence::LoggedOut)).constData());
    const StandardUser *row = model->getItem(id);
    if (!row)
        return;
    const StandardUser current = *row;
    if (current.clients != details.clients)
        model->changeItemClients(id, details.clients);
    if (current.status != details.status)
        model->changeItemStatus(id, details.status);
    if (current.presence != details.presence)
        model->changeItemPresence(id, details.presence);
    if (current.presenceNote != details.presenceNote)
        model->changeItemPresenceNote(id, details.presenceNote);
}

void UserManagerPrivate::userFavoriteChanged(const QString &id, bool favorited)
{
    if (!checkReady("UserManagerPrivate::userFavoriteChanged"))
        return;
    qDebug("UserManagerPrivate::userFavoriteChanged: id(%s), favorited(%i)", text(id).constData(), favorited ? 1 : 0);
    const StandardUser *row = model->getItem(id);
    if (!row)
        return;
    UserAttributes attributes = row->attributes;
    attributes.setFlag(UserAttribute::Favorited, favorited);
    database->updateUserAttributes(id, attributes);
    model->changeItemAttributes(id, attributes);
}

void UserManagerPrivate::userRemoved(const QString &id)
{
    if (!checkReady("UserManagerPrivate::userRemoved"))
        return;
    qDebug("UserManagerPrivate::userRemoved: id(%s)", text(id).constData());
    model->removeItem(id);
    database->removeUser(id);
}

void UserManagerPrivate::databaseReadyChanged(bool ready)
{
    if (!ready || readyType == UserManager::LocalReady)
        return;
    if (loader->isLoading()) {
        setLocalUsers();
        return;
    }
    if (readyType != UserManager::KivReady)
        return;
    // The model holds a PBX load that the store may lack. The store's PBX
    // rows become the model's; its local rows stay and join the model.
    QList<CoreUser> kivRows;
    for (const StandardUser &row : model->items().get<0>()) {
        if (row.sourceType == UserSourceType::Kiv)
            kivRows.append(row);
    }
    QList<StandardUser> localRows;
    for (const CoreUser &stored : database->users()) {
        if (stored.sourceType != UserSourceType::Kiv && !model->contains(stored.id))
            localRows.append(StandardUser(stored));
    }
    database->replaceUsersOfSource(UserSourceType::Kiv, kivRows);
    model->addItems(localRows);
}

UserManager::UserManager(CstaWrapper *cstaWrapper, WebRequestManager *webRequestManager, SQLite::Database *database,
                         SQLite::Database *oldDatabase, QObject *parent)
    : QObject(parent)
    , d(std::make_unique<UserManagerPrivate>(this))
{
    d->initialize(cstaWrapper, webRequestManager, database, oldDatabase);
}

UserManager::~UserManager() = default;

UserManager::ReadyType UserManager::readyType() const { return d->readyType; }
CSTACallbacksConnector *UserManager::callbacksConnector() const { return d->listener; }
UserModel *UserManager::model() const { return d->model; }
UserCSTAListener *UserManager::listener() const { return d->listener; }
UserAccumulativeLoader *UserManager::loader() const { return d->loader; }
UserDatabaseManager *UserManager::database() const { return d->database; }
UserRequestHandler *UserManager::requestHandler() const { return d->requestHandler; }

void UserManager::restoreLocal()
{
    if (d->readyType != NotReady || !d->database->isReady())
        return;
    d->setLocalUsers();
    d->loader->changeHandler()->setEnabled(true);
}

void UserManager::restore()
{
    if (d->loader->isLoading() || d->readyType == KivReady)
        return;
    restoreLocal();
    d->loader->load();
}

void UserManager::resetOnConnectionLost()
{
    d->loader->invalidate();
    d->loader->changeHandler()->setEnabled(false);
    if (d->readyType == KivReady)
        d->setReadyType(LocalReady);
}

void UserManager::reset()
{
    d->loader->invalidate();
    d->loader->changeHandler()->setEnabled(false);
    if (d->readyType == NotReady)
        return;
    d->setReadyType(NotReady);
    d->model->setItems(QList<StandardUser>());
}

void UserManager::markLocalReady()
{
    if (d->readyType == NotReady)
        d->setReadyType(LocalReady);
}

bool UserManager::containsUser(const QString &id) const
{
    return d->model->contains(id);
}

void UserManager::setUserFavorite(const QString &id, bool favorited)
{
    if (!d->checkReady("UserManager::setUserFavorite"))
        return;
    const StandardUser *row = d->model->getItem(id);
    if (!row) {
        qWarning("UserManager::setUserFavorite: no user with id(%s)", text(id).constData());
        return;
    }
    if (row->attributes.testFlag(UserAttribute::Favorited) == favorited) {
        qWarning("UserManager::setUserFavorite: user(%s) is already favorited(%i)", text(id).constData(),
                 favorited ? 1 : 0);
        return;
    }
    qDebug("UserManager::setUserFavorite: id(%s), sourceType(%s), favorited(%i)", text(id).constData(),
           text(StringConverter<UserSourceType>::toString(row->sourceType)).constData(), favorited ? 1 : 0);
    if (row->sourceType == UserSourceType::Kiv) {
        d->requestHandler->setUserFavorite(id, favorited);
        return;
    }
    UserAttributes attributes = row->attributes;
    attributes.setFlag(UserAttribute::Favorited, favorited);
    d->database->updateUserAttributes(id, attributes);
    d->model->changeItemAttributes(id, attributes);
}

void UserManager::setUserPresence(const QString &id, Presence presence)
{
    if (!d->checkReady("UserManager::setUserPresence"))
        return;
    const StandardUser *row = d->model->getItem(id);
    if (!row) {
        qWarning("UserManager::setUserPresence: no user with id(%s)", text(id).constData());
        return;
    }
    if (row->sourceType != UserSourceType::Kiv) {
        qWarning("UserManager::setUserPresence: sourceType(%s) is not supported",
                 text(StringConverter<UserSourceType>::toString(row->sourceType)).constData());
        return;
    }
    if (row->presence == presence)
        return;
    qDebug("UserManager::setUserPresence: id(%s), presence(%s)", text(id).constData(), text(presence).constData());
    d->requestHandler->setUserPresence(id, presence);
}

void UserManager::setUserPresenceNote(const QString &id, const QString &presenceNote)
{
    if (!d->checkReady("UserManager::setUserPresenceNote"))
        return;
    const StandardUser *row = d->model->getItem(id);
    if (!row) {
        qWarning("UserManager::setUserPresenceNote: no user with id(%s)", text(id).constData());
        return;
    }
    if (row->sourceType != UserSourceType::Kiv) {
        qWarning("UserManager::setUserPresenceNote: sourceType(%s) is not supported",
                 text(StringConverter<UserSourceType>::toString(row->sourceType)).constData());
        return;
    }
    if (row->presenceNote == presenceNote)
        return;
    qDebug("UserManager::setUserPresenceNote: id(%s), presenceNote(%s)", text(id).constData(),
           text(presenceNote).constData());
    d->requestHandler->setUserPresenceNote(id, presenceNote);
}
