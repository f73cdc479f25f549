#pragma once

#include "connection/link/kivconnectiontypes.h"
#include "connection/login/loginresult.h"

#include "core/asyncoperationresult.h"
#include "core/basicerror.h"
#include "core/readyqobject.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>

class CstaWrapper;
class KivAbstractLoginManager;
class KivErrorReporter;

using WebTokenRenewResult = AsyncOperationResult<QString, BasicError>;
Q_DECLARE_METATYPE(WebTokenRenewResult)

// Asks the PBX for a fresh web token over the protocol link. Ready (set by
// the token handler) means renewing is allowed; losing readiness cancels a
// running renewal. renewToken() and cancel() run on the GUI thread; the
// PBX's answer is read, and renewed is emitted, on the protocol worker
// thread. Exactly one renewed signal ends each renewal.
class KivWebTokenRenewer : public ReadyQObject
{
    Q_OBJECT

public:
    KivWebTokenRenewer(CstaWrapper *wrapper, QObject *parent = nullptr);
    ~KivWebTokenRenewer() override;

    bool isRenewing() const;
    // False when not ready; true when a renewal runs or was started.
    bool renewToken();
    void cancel();
    // Ends a running renewal with the result; dropped when none runs. Any
    // thread.
    void finished(const WebTokenRenewResult &result);

    using ReadyQObject::setReady;

signals:
    void renewed(const WebTokenRenewResult &result);

protected:
    void readyChanged(bool ready) override;

private:
    class Private;
    std::unique_ptr<Private> d;
};

// The single holder of the PBX web token for the whole program: takes it from
// every login result, keeps it while the user stays logged in (and across a
// lost link, so a re-login can present it), drops it when the login ends,
// and accepts a renewed one. The token never reaches a log line or an error
// text. GUI thread.
class KivWebTokenHandler : public QObject
{
    Q_OBJECT

public:
    KivWebTokenHandler(CstaWrapper *wrapper, KivAbstractLoginManager *loginManager, QObject *parent = nullptr);
    ~KivWebTokenHandler() override;

    // The single instance, or null.
    static KivWebTokenHandler *instance();
    // The token of the single instance; empty without one. GUI thread.
    static QString currentToken();

    bool isEnabled() const;
    void setEnabled(bool enabled);
    QString token() const;
    void setToken(const QString &token);
    KivWebTokenRenewer *renewer() const;
    void invalidate();
    // A failed renewal's text reaches the user in the general category
    // (through the reporter, when one is installed); an empty text is only
    // logged.
    void causeError(const BasicError &error);
    void setErrorReporter(KivErrorReporter *reporter); // not owned

signals:
    void enabledChanged(bool enabled);
    void tokenChanged(const QString &token);

private:
    class Private;
    std::unique_ptr<Private> d;
};
