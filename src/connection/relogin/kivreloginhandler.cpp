#include "connection/relogin/kivreloginhandler.h"

#include "connection/link/kivconnectionchecker.h"
#include "connection/login/kivloginhandler.h"

#include <QBasicTimer>
#include <QPointer>
#include <QTimerEvent>

#include <functional>

namespace {

// One step of a re-login. execute() is true when the step now waits for
// something or started the login; invalidate() stops waiting.
class KivReloginProcess
{
public:
    virtual ~KivReloginProcess() = default;
    virtual bool execute() = 0;
    virtual void invalidate() = 0;
};

class KivReloginExpressionProcess : public KivReloginProcess
{
public:
    explicit KivReloginExpressionProcess(std::function<bool()> expression)
        : m_expression(std::move(expression))
    {
    }
    bool execute() override { return m_expression ? m_expression() : false; }
    void invalidate() override {}

private:
    std::function<bool()> m_expression;
};

class KivReloginChainProcess : public KivReloginProcess
{
public:
    explicit KivReloginChainProcess(std::unique_ptr<KivReloginProcess> next)
        : m_next(std::move(next))
    {
    }
    bool execute() override { return m_next ? m_next->execute() : false; }
    void invalidate() override
    {
        if (m_next)
            m_next->invalidate();
    }

protected:
    std::unique_ptr<KivReloginProcess> m_next;
};

class KivReloginDelayedProcess : public QObject, public KivReloginChainProcess
{
public:
    KivReloginDelayedProcess(qint64 delaySeconds, std::unique_ptr<KivReloginProcess> next)
        : KivReloginChainProcess(std::move(next))
        , m_delay(delaySeconds)
    {
    }
    ~KivReloginDelayedProcess() override { m_timer.stop(); }

    bool execute() override
    {
        if (m_delay <= 0)
            return KivReloginChainProcess::execute();
        m_timer.start(int(m_delay * 1000), this);
        return m_timer.isActive();
    }
    void invalidate() override
    {
        KivReloginChainProcess::invalidate();
        m_timer.stop();
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return;
        m_timer.stop();
        KivReloginChainProcess::execute();
    }

private:
    qint64 m_delay;
    QBasicTimer m_timer;
};

class KivReloginConnectionCheckProcess : public QObject, public KivReloginChainProcess
{
public:
    KivReloginConnectionCheckProcess(const StrongShortUrl &url, std::chrono::seconds interval,
                                     std::unique_ptr<KivReloginProcess> next)
        : KivReloginChainProcess(std::move(next))
        , m_checker(new KivConnectionChecker(this))
    {
        m_checker->setUrl(url);
        m_checker->setInterval(interval);
        QObject::connect(m_checker, &KivConnectionChecker::connectionRestored, this,
                         [this] { KivReloginChainProcess::execute(); });
    }
    ~KivReloginConnectionCheckProcess() override { m_checker->stopReconnect(); }

    bool execute() override
    {
        m_checker->startReconnect();
        if (m_checker->isReconnectStarted())
            return true;
        return KivReloginChainProcess::execute();
    }
    void invalidate() override
    {
        KivReloginChainProcess::invalidate();
        m_checker->stopReconnect();
    }

private:
    KivConnectionChecker *m_checker; // child
};

} // namespace

class KivReloginHandlerPrivate
{
public:
    std::unique_ptr<KivReloginProcess> createProcess(std::chrono::seconds delay, KivReloginOptions options);
    void drop();
    bool relogin();

    QPointer<KivLoginHandler> loginHandler;
    std::unique_ptr<KivReloginProcess> process;
    KivReloginHandler *owner = nullptr;
};

std::unique_ptr<KivReloginProcess> KivReloginHandlerPrivate::createProcess(std::chrono::seconds delay,
                                                                           KivReloginOptions options)
{
    auto last = std::make_unique<KivReloginExpressionProcess>([this] {
        // The chain is released; the running step returns before it goes.
        KivReloginProcess *running = process.release();
        QObject *object = dynamic_cast<QObject *>(running);
        if (object)
            object->deleteLater();
        else
            delete running;
        emit owner->runningChanged(false);
        return relogin();
    });
    if (options.testFlag(KivReloginOption::ConnectionCheck)) {
        const auto interval = std::max(delay, std::chrono::seconds(10));
        return std::make_unique<KivReloginConnectionCheckProcess>(loginHandler->loginDetails().url, interval,
                                                                  std::move(last));
    }
    if (delay >= std::chrono::seconds(1))
        return std::make_unique<KivReloginDelayedProcess>(delay.count(), std::move(last));
    return nullptr;
}

void KivReloginHandlerPrivate::drop()
{
    if (!process)
        return;
    process->invalidate();
    process.reset();
    emit owner->runningChanged(false);
}

static KivReloginHandler::PasswordProvider &currentPasswordProvider()
{
    static KivReloginHandler::PasswordProvider provider;
    return provider;
}

void KivReloginHandler::setCurrentPasswordProvider(const PasswordProvider &provider)
{
    currentPasswordProvider() = provider;
}

bool KivReloginHandlerPrivate::relogin()
{
    if (!loginHandler)
        return false;
    const std::optional<LoginResult> last = loginHandler->loginResult();
    LoginDetails details = loginHandler->loginDetails();
    details.options &= ~LoginOptions(LoginOption::Forced | LoginOption::WebToken);
    details.options |= LoginOption::Forced;
    if (last && last->isLoggedIn()
        && (last->info().authentication == LoginAuthentication::MFA || details.loginMode == LoginMode::SSOSAML))
        details.options |= LoginOption::WebToken;
    // A password changed during the login replaces the one it started with.
    const QString changedPassword = currentPasswordProvider() ? currentPasswordProvider()() : QString();
    if (details.passwordType == LoginPasswordType::Plain && !changedPassword.isEmpty())
        details.password = changedPassword;
    loginHandler->login(loginHandler->loginType(), details);
    return true;
}

KivReloginHandler::KivReloginHandler(QObject *parent)
    : QObject(parent)
    , d(new KivReloginHandlerPrivate)
{
    d->owner = this;
}

KivReloginHandler::KivReloginHandler(KivLoginHandler *handler, QObject *parent)
    : KivReloginHandler(parent)
{
    setLoginHandler(handler);
}

KivReloginHandler::~KivReloginHandler()
{
    if (d->process)
        d->process->invalidate();
}

KivLoginHandler *KivReloginHandler::loginHandler() const
{
    return d->loginHandler;
}

void KivReloginHandler::setLoginHandler(KivLoginHandler *handler)
{
    if (handler == d->loginHandler)
        return;
    if (d->loginHandler)
        disconnect(d->loginHandler, nullptr, this, nullptr);
    d->drop();
    d->loginHandler = handler;
    if (!handler)
        return;
    connect(handler, &QObject::destroyed, this, [this] {
        d->drop();
        d->loginHandler = nullptr;
    });
    connect(handler, &KivLoginHandler::connected, this, [this] { d->drop(); });
}

bool KivReloginHandler::isRunning() const
{
    return d->process != nullptr;
}

void KivReloginHandler::relogin(std::chrono::seconds delay, KivReloginOptions options)
{
    if (d->process || !d->loginHandler || d->loginHandler->status() != LoginStatus::Unconnected)
        return;
    d->process = d->createProcess(delay, options);
    if (!d->process) {
        d->relogin();
        return;
    }
    emit runningChanged(true);
    d->process->execute();
}

void KivReloginHandler::relogin(KivReloginOptions options)
{
    relogin(std::chrono::seconds(0), options);
}

void KivReloginHandler::invalidate()
{
    d->drop();
}
