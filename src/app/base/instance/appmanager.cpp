#include "app/base/instance/appmanager.h"

#include "storage/localdatapaths.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QSystemSemaphore>

#include <cstring>
#include <functional>

namespace {

const int CounterSize = int(sizeof(quint64));

QString effectiveKey(const QString &key)
{
    return key.isEmpty() ? AppManager::defaultKey() : key;
}

// Holds a named system semaphore for its lifetime.
class SystemLock
{
public:
    explicit SystemLock(const QString &name)
        : m_semaphore(name, 1, QSystemSemaphore::Open)
    {
        m_acquired = m_semaphore.acquire();
    }
    ~SystemLock()
    {
        if (m_acquired)
            m_semaphore.release();
    }
    SystemLock(const SystemLock &) = delete;
    SystemLock &operator=(const SystemLock &) = delete;

    bool isAcquired() const { return m_acquired && m_semaphore.error() == QSystemSemaphore::NoError; }
    QString errorString() const { return m_semaphore.errorString(); }

private:
    QSystemSemaphore m_semaphore;
    bool m_acquired = false;
};

// Holds a segment's own lock for its lifetime; a lock that cannot be taken
// is logged and nothing is unlocked later.
class SharedMemoryLock
{
public:
    explicit SharedMemoryLock(QSharedMemory *memory)
        : m_memory(memory)
    {
        if (m_memory && !m_memory->lock()) {
            qWarning().nospace() << "Cannot lock shared memory " << m_memory->key() << ": "
                                 << m_memory->errorString();
            m_memory.clear();
        }
    }
    ~SharedMemoryLock()
    {
        if (m_memory)
            m_memory->unlock();
    }
    SharedMemoryLock(const SharedMemoryLock &) = delete;
    SharedMemoryLock &operator=(const SharedMemoryLock &) = delete;

    bool isLocked() const { return !m_memory.isNull(); }

private:
    QPointer<QSharedMemory> m_memory;
};

quint64 readCounter(QSharedMemory &memory)
{
    quint64 value = 0;
    if (memory.data() && memory.size() >= CounterSize)
        std::memcpy(&value, memory.constData(), sizeof(value));
    return value;
}

template<typename Operation>
void changeMemory(QSharedMemory &memory, Operation operation, quint64 value)
{
    SharedMemoryLock lock(&memory);
    if (!lock.isLocked() || !memory.data() || memory.size() < CounterSize)
        return;
    const quint64 result = operation(readCounter(memory), value);
    std::memcpy(memory.data(), &result, sizeof(result));
}

} // namespace

AppManager::RunningInstance::RunningInstance(const QString &key)
    : m_key(key)
{
}

AppManager::RunningInstance::~RunningInstance()
{
    if (isAttached())
        changeMemory(*this, std::minus<quint64>(), 1);
}

quint64 AppManager::RunningInstance::readMemory()
{
    SharedMemoryLock lock(this);
    if (!lock.isLocked())
        return 0;
    return readCounter(*this);
}

AppManager::AppManager(QObject *parent)
    : AppManager(QString(), parent)
{
}

AppManager::AppManager(const QString &key, QObject *parent)
    : QObject(parent)
    , m_instance(registerInstance(effectiveKey(key)))
{
}

AppManager::~AppManager() = default;

QString AppManager::defaultKey()
{
    return QCoreApplication::applicationName();
}

QString AppManager::makeUserSpecificKey(const QString &name)
{
    return QStringLiteral("%1_%2").arg(LocalDataPaths::path(LocalDataLocation::AppData),
                                       name.isEmpty() ? QCoreApplication::applicationName() : name);
}

QString AppManager::key() const
{
    return m_instance ? m_instance->registeredKey() : QString();
}

QSharedPointer<AppManager::RunningInstance> AppManager::registerInstance(const QString &key)
{
    QSharedPointer<RunningInstance> instance(new RunningInstance(key));
    SystemLock init(QStringLiteral("init_") + key);
    if (!init.isAcquired()) {
        qWarning().noquote() << "AppManager::Session::init: cannot acquire the semaphore:" << init.errorString();
        return instance;
    }
    {
        // Destroying the last attached handle removes the segment: one left
        // behind by a crashed process, with nobody attached, starts anew.
        QSharedMemory probe(key);
        probe.attach(QSharedMemory::ReadWrite);
    }
    instance->setKey(key);
    if (!instance->attach(QSharedMemory::ReadWrite) && instance->create(CounterSize, QSharedMemory::ReadWrite)) {
        SharedMemoryLock lock(instance.data());
        if (lock.isLocked())
            std::memset(instance->data(), 0, CounterSize);
    }
    if (!instance->isAttached() || instance->error() != QSharedMemory::NoError) {
        const QString error = instance->errorString();
        instance->detach();
        qWarning().noquote() << "AppManager::Session::init: cannot attach to shared memory:" << error;
        return instance;
    }
    changeMemory(*instance, std::plus<quint64>(), 1);
    return instance;
}

bool AppManager::otherSessionActive(const QString &key) const
{
    const QString checked = effectiveKey(key);
    // A registration that failed to attach still counts as this manager's
    // share: the difference is then not zero and another session is
    // assumed, so a process that cannot register never runs unseen.
    const quint64 own = (m_instance && m_instance->registeredKey() == checked) ? 1 : 0;
    quint64 count = 0;
    QSharedMemory probe(checked);
    if (probe.attach(QSharedMemory::ReadOnly)) {
        SharedMemoryLock lock(&probe);
        if (lock.isLocked())
            count = readCounter(probe);
    }
    return count - own != 0;
}

bool AppManager::setKey(const QString &key, bool checkOtherSession)
{
    const QString wanted = effectiveKey(key);
    SystemLock lock(QStringLiteral("vesto_setkey_") + wanted);
    if (checkOtherSession && otherSessionActive(wanted))
        return false;
    if (m_instance && m_instance->registeredKey() == wanted)
        return true;
    QSharedPointer<RunningInstance> previous = m_instance;
    m_instance = registerInstance(wanted);
    previous.reset();
    return true;
}
