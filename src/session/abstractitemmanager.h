#pragma once

#include <QObject>

class CSTACallbacksConnector;
class QAbstractItemModel;

// Base of the session's data managers that load a local copy and then the
// PBX's data (users, services, locations, mailboxes and the like). The
// session restores, resets and waits for them through this interface.
// GUI thread.
class SessionItemManager : public QObject
{
    Q_OBJECT

public:
    enum ReadyType : qint32 {
        NotReady = 0,
        LocalReady = 1, // the local copy is loaded (also a forced end of loading)
        KivReady = 2,   // loaded from the PBX
    };
    Q_ENUM(ReadyType)

    using QObject::QObject;
    ~SessionItemManager() override;

    ReadyType readyType() const { return m_readyType; }
    // Announces a change only.
    void setReadyType(ReadyType type);

    // The manager's share of the PBX callback table; null when it has none.
    virtual CSTACallbacksConnector *callbacksConnector() const { return nullptr; }
    virtual QAbstractItemModel *model() const { return nullptr; }
    virtual void restoreLocal() = 0;
    virtual void restore() = 0;
    virtual void resetOnConnectionLost() = 0;
    virtual void reset() = 0;

signals:
    void readyChanged(SessionItemManager::ReadyType type);

private:
    ReadyType m_readyType = NotReady;
};
