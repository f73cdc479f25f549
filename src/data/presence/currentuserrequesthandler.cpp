#include "data/presence/currentuserrequesthandler.h"

#include "connection/cstaresponsetools.h"
#include "core/qobjectmethodtools.h"
#include "csta/api/cstawrapper.h"
#include "data/presence/currentuserhandler.h"
#include "data/presence/currentusermanager.h"

namespace CurrentUserCSTAConversion {
CurrentUserCSTAChangeValues toCSTAType(const CurrentUserChangeValues &values)
{
    return {values.firstName.toStdString(), values.lastName.toStdString(), values.homePhone.toStdString(),
            values.mobilePhone.toStdString(), values.email.toStdString()};
}
} // namespace CurrentUserCSTAConversion

namespace {

// The completion of a change request: on the PBX worker thread, while the
// handler exists; only an answer carrying the PBX's text is an error.
AsyncResponseCallback completion(CurrentUserCSTARequestHandler *handler)
{
    return QObjectMethodTools::invokeDeferred(handler, [handler](_AsyncResponseParams &params) {
        const auto error = CSTAResponseTools::getResponseError(params.response);
        if (error && error->kind == CSTAResponseTools::ResponseErrorKind::Pbx)
            emit handler->errorOccurred(BasicError(error->text));
    });
}

} // namespace

CurrentUserCSTARequestHandler::CurrentUserCSTARequestHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , m_wrapper(wrapper)
{
}

void CurrentUserCSTARequestHandler::changeUser(const CurrentUserChangeValues &values)
{
    if (!m_wrapper)
        return;
    const CurrentUserCSTAChangeValues v = CurrentUserCSTAConversion::toCSTAType(values);
    AsyncResponseCallback callback = completion(this);
    m_wrapper->CstaChangeUserParams(v.firstName, v.lastName, v.homePhone, v.mobilePhone, v.email, callback);
}

void CurrentUserCSTARequestHandler::setUserPresence(Presence presence, bool automatic)
{
    if (m_wrapper)
        m_wrapper->CstaSetStatus(StringConverter<Presence>::toString(presence).toStdString(), automatic);
}

void CurrentUserCSTARequestHandler::setUserPresenceNote(const QString &note)
{
    if (m_wrapper)
        m_wrapper->CstaSetStatusNote(note.toStdString());
}

void CurrentUserCSTARequestHandler::removeUserImage()
{
    if (!m_wrapper)
        return;
    AsyncResponseCallback callback = completion(this);
    m_wrapper->CstaAsyncUserImageDelete(callback);
}

CurrentUserRequestHandler::CurrentUserRequestHandler(CstaWrapper *wrapper, QObject *parent)
    : QObject(parent)
    , m_cstaHandler(new CurrentUserCSTARequestHandler(wrapper, this))
{
    qRegisterMetaType<BasicError>("BasicError");
    connect(m_cstaHandler, &CurrentUserCSTARequestHandler::errorOccurred, this,
            &CurrentUserRequestHandler::errorOccurred);
}

void CurrentUserRequestHandler::changeUser(const CurrentUserChangeValues &values)
{
    qDebug("CurrentUserRequestHandler::changeUser: firstName(%s), lastName(%s), homePhone(%s), mobilePhone(%s), "
           "email(%s)",
           qPrintable(values.firstName), qPrintable(values.lastName), qPrintable(values.homePhone),
           qPrintable(values.mobilePhone), qPrintable(values.email));
    m_cstaHandler->changeUser(values);
}

void CurrentUserRequestHandler::setUserPresence(Presence presence, bool automatic)
{
    if (presence == CurrentUserInfo::presence())
        return;
    qDebug("CurrentUserRequestHandler::setUserPresence: presence(%s), automatic(%i)",
           qPrintable(StringConverter<Presence>::toString(presence)), automatic ? 1 : 0);
    m_cstaHandler->setUserPresence(presence, automatic);
}

void CurrentUserRequestHandler::setUserPresenceNote(const QString &note)
{
    if (note == CurrentUserInfo::presenceNote())
        return;
    qDebug("CurrentUserRequestHandler::setUserPresenceNote: presenceNote(%s)", qPrintable(note));
    m_cstaHandler->setUserPresenceNote(note);
}

void CurrentUserRequestHandler::removeUserImage()
{
    qDebug("CurrentUserRequestHandler::removeUserImage:");
    m_cstaHandler->removeUserImage();
}

CurrentUserBridge::CurrentUserBridge(CurrentUserManager *manager, QObject *parent)
    : QObject(parent)
    , m_manager(manager)
{
}

void CurrentUserBridge::changeUser(const CurrentUserChangeValues &values)
{
    if (m_manager)
        m_manager->changeUser(values);
}

void CurrentUserBridge::setUserPresence(Presence presence, bool automatic)
{
    if (m_manager)
        m_manager->setUserPresence(presence, automatic);
}

void CurrentUserBridge::setUserPresenceNote(const QString &note)
{
    if (m_manager)
        m_manager->setUserPresenceNote(note);
}

void CurrentUserBridge::removeUserImage()
{
    if (m_manager)
        m_manager->removeUserImage();
}
