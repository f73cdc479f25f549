#include "connection/webtoken/kivwebtokenhandler.h"

#include "connection/callbacks/callbackguard.h"
#include "connection/cstaresponsetools.h"
#include "connection/login/kivabstractloginmanager.h"
#include "connection/login/kivconnectionlistener.h"

#include "app/base/error/errorbridge.h"

#include "core/asyncoperationstate.h"

#include "csta/api/cstawrapper.h"
#include "csta/messages/accountrequests.h"

#include <QDebug>

// ---- Renewer ----

class KivWebTokenRenewer::Private
{
public:
    CstaWrapper *wrapper = nullptr; // not owned
    // Set by renewToken() on the GUI thread, taken by whichever of the
    // answer (worker thread) and cancel() (GUI thread) comes first.
    std::atomic<bool> renewing {false};
    CallbackGuard guard;
};

KivWebTokenRenewer::KivWebTokenRenewer(CstaWrapper *wrapper, QObject *parent)
    : WebTokenRenewer(parent)
    , d(new Private)
{
    d->wrapper = wrapper;
}

KivWebTokenRenewer::~KivWebTokenRenewer()
{
    d->guard.close();
}

bool KivWebTokenRenewer::isRenewing() const
{
    return d->renewing;
}

bool KivWebTokenRenewer::renewToken()
{
    if (!isReady() || d->renewing)
        return isReady();
    qDebug("KivWebTokenRenewer::renewToken:");
    d->renewing = true;
    // Worker thread.
    AsyncResponseCallback callback = d->guard.guarded([this](_AsyncResponseParams &params) {
        const auto details = CSTAResponseTools::getResponseDetails<GetWebTokenResponse>(params.response);
        if (details.error && details.error->kind == CSTAResponseTools::ResponseErrorKind::Library) {
            finished(WebTokenRenewResult(AsyncOperationState::Canceled));
        } else if (details.response && !details.error) {
            finished(WebTokenRenewResult(AsyncOperationState::Completed, std::nullopt,
                                         QString::fromStdString(details.response->token)));
        } else {
            finished(WebTokenRenewResult(AsyncOperationState::Failed,
                                         BasicError(details.error ? details.error->text : QString())));
        }
    });
    if (d->wrapper->CstaAsyncGetWebToken(callback) < 0)
        finished(WebTokenRenewResult(AsyncOperationState::Failed, BasicError()));
    return true;
}

void KivWebTokenRenewer::cancel()
{
    if (!d->renewing)
        return;
    qDebug("KivWebTokenRenewer::cancel:");
    finished(WebTokenRenewResult(AsyncOperationState::Canceled));
}

void KivWebTokenRenewer::finished(const WebTokenRenewResult &result)
{
    if (!d->renewing.exchange(false))
        return;
    qDebug("KivWebTokenRenewer::finished: state(%s), error(%s)", qUtf8Printable(toString(result.state()).toLower()),
           qUtf8Printable(result.error() ? result.error()->text() : QString()));
    emit renewed(result);
}

// ---- Handler ----

namespace {
KivWebTokenHandler *s_instance = nullptr;
}

class KivWebTokenHandler::Private
{
public:
    QString token;
    KivWebTokenRenewer *renewer = nullptr; // child
};

KivWebTokenHandler::KivWebTokenHandler(CstaWrapper *wrapper, KivAbstractLoginManager *loginManager, QObject *parent)
    : WebTokenHandler(parent)
    , d(new Private)
{
    Q_ASSERT_X(!s_instance, "KivWebTokenHandler", "a second web token handler");
    s_instance = this;
    registerKivConnectionTypes();
    d->renewer = new KivWebTokenRenewer(wrapper, this);
    connect(d->renewer, &KivWebTokenRenewer::renewed, this, [this](const WebTokenRenewResult &result) {
        if (result.state() == AsyncOperationState::Completed)
            setToken(result.valueOr(QString()));
        else if (result.state() == AsyncOperationState::Failed)
            causeError(result.error().value_or(BasicError()));
    });
    connect(loginManager, &KivAbstractLoginManager::loggedIn, this, [this](const LoginResult &result) {
        const QString token = result.token();
        setToken(token);
        d->renewer->setReady(!token.isEmpty());
        setEnabled(!token.isEmpty());
    });
    connect(
        loginManager, &KivAbstractLoginManager::loggedOut, this,
        [this](LogoutReason reason) {
            if (reason == LogoutReason::ConnectionLost || reason == LogoutReason::Failover)
                d->renewer->setReady(false); // the token stays for a re-login
            else
                invalidate();
        },
        Qt::QueuedConnection);
    if (KivConnectionLostListener *lost = loginManager->connectionLostListener())
        connect(lost, &KivConnectionLostListener::connectionInvalidated, this,
                [this](KivConnectionLostChangeReason reason) {
                    if (reason != KivConnectionLostChangeReason::Failover)
                        invalidate();
                });
}

KivWebTokenHandler::~KivWebTokenHandler()
{
    d->renewer->cancel();
    if (s_instance == this)
        s_instance = nullptr;
}

KivWebTokenHandler *KivWebTokenHandler::instance()
{
    return s_instance;
}

QString KivWebTokenHandler::currentToken()
{
    return s_instance ? s_instance->token() : QString();
}

QString KivWebTokenHandler::token() const
{
    return d->token;
}

void KivWebTokenHandler::setToken(const QString &token)
{
    if (token == d->token)
        return;
    d->token = token;
    emit tokenChanged(token);
}

KivWebTokenRenewer *KivWebTokenHandler::renewer() const
{
    return d->renewer;
}

void KivWebTokenHandler::invalidate()
{
    setEnabled(false);
    d->renewer->setReady(false);
    setToken(QString());
}

void KivWebTokenHandler::causeError(const BasicError &error)
{
    qDebug("KivWebTokenHandler::causeError: error(%s)", qUtf8Printable(error.text()));
    if (error.text().isEmpty())
        return;
    ErrorBridge::instance()->cause(CategoryError(error.text(), CategoryErrorType::General));
}
