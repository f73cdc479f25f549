#pragma once

#include "connection/link/kivconnectiontypes.h"
#include "connection/login/loginresult.h"

#include "connection/web/webtokenhandler.h"
#include "connection/web/webtokenrenewer.h"

#include "core/basicerror.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class CstaWrapper;
class KivAbstractLoginManager;

// Asks the PBX for a fresh web token over the protocol link. Ready (set by
// the token handler) means renewing is allowed; losing readiness cancels a
// running renewal. renewToken() and cancel() run on the GUI thread; the
// PBX's answer is read, and renewed is emitted, on the protocol worker
// thread. Exactly one renewed signal ends each renewal.
class KivWebTokenRenewer : public WebTokenRenewer
{
    Q_OBJECT

public:
    KivWebTokenRenewer(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivWebTokenRenewer() override;

    bool isRenewing() const override;
    // False when not ready; true when a renewal runs or was started.
    bool renewToken() override;
    void cancel() override;
    // Ends a running renewal with the result; dropped when none runs. Any
    // thread.
    void finished(const WebTokenRenewResult &result);

    using ReadyQObject::setReady;

private:
    class Private;
    std::unique_ptr<Private> d;
};

// The single holder of the PBX web token for the whole program: takes it from
// every login result, keeps it while the user stays logged in (and across a
// lost link, so a re-login can present it), drops it when the login ends,
// and accepts a renewed one. The token never reaches a log line or an error
// text. GUI thread.
class KivWebTokenHandler : public WebTokenHandler
{
    Q_OBJECT

public:
    KivWebTokenHandler(CstaWrapper *wrapper, KivAbstractLoginManager *loginManager, QObject *parent = nullptr);
    ~KivWebTokenHandler() override;

    // The single instance, or null.
    static KivWebTokenHandler *instance();
    // The token of the single instance; empty without one. GUI thread.
    static QString currentToken();

    bool isEnabled() const { return enabled(); }
    QString token() const override;
    void setToken(const QString &token);
    KivWebTokenRenewer *renewer() const override;
    void invalidate();
    // A failed renewal's text reaches the user through the error bridge in
    // the general category; an empty text is only logged.
    void causeError(const BasicError &error);

private:
    class Private;
    std::unique_ptr<Private> d;
};
