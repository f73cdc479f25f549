#include "data/users/usercstalistener.h"

#include "core/qobjectmethodtools.h"
#include "csta/events/cstacallbacks.h"
#include "csta/events/directoryevents.h"
#include "csta/events/statusmessageevent.h"
#include "csta/messages/addressbook.h"
#include "data/presence/currentuserhandler.h"
#include "data/users/useraccumulativeloader.h"
#include "data/users/usercstaconversion.h"

UserCSTAListener::UserCSTAListener(UserAccumulativeLoader *loader, QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<UsersLoadResult>("UsersLoadResult");
    if (loader) {
        loader->setListener(this);
        connect(loader, &UserAccumulativeLoader::finished, this,
                [this](const UsersLoadResult &result) { emit usersLoaded(result); });
    }
}

UserCSTAListener::~UserCSTAListener() = default;

void UserCSTAListener::connectCallbacks(_CSTACallbacks &callbacks)
{
    using QObjectMethodTools::invokeDeferred;
    // Each handler runs on the PBX worker thread while the listener exists.
    callbacks.onAbUserAdded = invokeDeferred(this, [this](const AbEntry &entry) {
        emit userAdded(UserCSTAConversion::fromCSTAType(entry));
    });
    callbacks.onAbUserUpdated = invokeDeferred(this, [this](const AbEntry &entry) {
        emit userChanged(UserCSTAConversion::fromCSTAType(entry));
    });
    callbacks.onPresence = invokeDeferred(this, [this](const StatusMsgParams &params) {
        // A record from "0" is about the logged-in user.
        const QString id = params.from == "0" ? CurrentUserInfo::id() : QString::fromUtf8(params.from.c_str());
        emit userStatusChanged(id, UserCSTAConversion::fromCSTAType(static_cast<const UserStatusParams &>(params)));
    });
    callbacks.onContactAdded = invokeDeferred(this, [this](const _BuddyRecord &record) {
        emit userFavoriteChanged(QString::fromUtf8(record.jid.c_str()), true);
    });
    callbacks.onContactRemoved = invokeDeferred(this, [this](const std::string &id) {
        emit userFavoriteChanged(QString::fromUtf8(id.c_str()), false);
    });
    callbacks.onAbUserDeleted = invokeDeferred(this, [this](const _AbUserDeletedParams &params) {
        emit userRemoved(QString::fromUtf8(params.userId.c_str()));
    });
}
