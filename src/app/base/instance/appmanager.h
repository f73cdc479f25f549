#pragma once

#include <QObject>
#include <QSharedMemory>
#include <QSharedPointer>
#include <QString>

// A registry of running processes per key: each key names a shared-memory
// segment holding the number of registrations (an unsigned 64-bit counter
// in the machine's byte order), guarded by named system semaphores. The
// application registers under its per-user instance key; the local session
// lock uses per-login keys. GUI thread.
class AppManager : public QObject
{
    Q_OBJECT

public:
    // One registration of this process: attached to the segment of its key
    // and counted in it while it lives.
    class RunningInstance : public QSharedMemory
    {
    public:
        explicit RunningInstance(const QString &key);
        ~RunningInstance() override;

        QString registeredKey() const { return m_key; }
        // The counter; 0 when the segment is not mapped or cannot be locked.
        quint64 readMemory();

    private:
        QString m_key;
    };

    // Registers under the default key.
    explicit AppManager(QObject *parent = nullptr);
    // Registers under key (the default key when empty).
    explicit AppManager(const QString &key, QObject *parent = nullptr);
    ~AppManager() override;

    // The application name.
    static QString defaultKey();
    // "<application data folder>_<name>" (the application name for an empty
    // name): the same for every process of one user.
    static QString makeUserSpecificKey(const QString &name = QString());

    QString key() const;
    // Whether a registration other than this manager's own holds key.
    bool otherSessionActive(const QString &key) const;
    // Moves the registration to key; false, with nothing changed, when
    // checkOtherSession is set and another registration holds key.
    bool setKey(const QString &key, bool checkOtherSession);

private:
    static QSharedPointer<RunningInstance> registerInstance(const QString &key);

    QSharedPointer<RunningInstance> m_instance;
};
