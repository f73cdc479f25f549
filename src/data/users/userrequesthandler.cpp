#include "data/users/userrequesthandler.h"

#include "connection/web/webrequestmanager.h"
#include "csta/api/cstawrapper.h"
#include "data/users/userwebapi.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

UserRequestHandler::UserRequestHandler(CstaWrapper *cstaWrapper, WebRequestManager *webRequestManager,
                                       QObject *parent)
    : QObject(parent)
    , m_wrapper(cstaWrapper)
    , m_webRequestManager(webRequestManager)
{
}

void UserRequestHandler::setUserFavorite(const QString &id, bool favorited)
{
    if (m_wrapper)
        m_wrapper->CstaSetBuddy(id.toStdString(), favorited);
}

void UserRequestHandler::setUserPresence(const QString &id, Presence presence)
{
    runCommand(QStringLiteral("cli_set_other_user_presence"),
               {{QStringLiteral("userId"), id},
                {QStringLiteral("presence"), StringConverter<Presence>::toString(presence)}});
}

void UserRequestHandler::setUserPresenceNote(const QString &id, const QString &presenceNote)
{
    runCommand(QStringLiteral("cli_set_other_user_presence_note"),
               {{QStringLiteral("userId"), id}, {QStringLiteral("presenceNote"), presenceNote}});
}

void UserRequestHandler::runCommand(const QString &command, const QJsonObject &body)
{
    if (!m_webRequestManager)
        return;
    const WebRequest request =
        UserWebApi::commandRequest(command, QJsonDocument(body).toJson(QJsonDocument::Compact));
    if (request.url().isEmpty()) {
        emit errorOccurred(BasicError(tr("The phone system's web interface is not known yet")));
        return;
    }
    QPointer<UserRequestHandler> self(this);
    m_webRequestManager->run(request, [self](const QString &, const WebRequestResult &result) {
        if (!self)
            return;
        if (result.state() == AsyncOperationState::Failed) {
            emit self->errorOccurred(BasicError(result.error().value_or(Error()).text()));
            return;
        }
        if (result.state() != AsyncOperationState::Completed)
            return;
        // A refusal in the body is an error, not a success.
        const QJsonObject reply = QJsonDocument::fromJson(result.value().value_or(QByteArray())).object();
        if (!reply.value(QStringLiteral("success")).toBool()) {
            const QString message =
                reply.value(QStringLiteral("error")).toObject().value(QStringLiteral("msg")).toString();
            emit self->errorOccurred(BasicError(message.isEmpty() ? tr("The phone system refused the request")
                                                                  : message));
        }
    });
}
