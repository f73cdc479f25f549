#pragma once

#include <QMetaType>
#include <QObject>

class CSTACallbacksConnector;
class QAbstractItemModel;

// How far a manager's data can be trusted: not ready (empty), usable but not
// confirmed by the PBX (kept from before a lost link, or released by the
// session's data-load timer), loaded from the PBX.
enum class ReadyType : qint32 { NotReady = 0, Local = 1, Loaded = 2 };
Q_DECLARE_METATYPE(ReadyType)

// Base of the managers that keep one list of PBX data in a model and follow
// the session's lifecycle. GUI thread.
class AbstractItemManager : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~AbstractItemManager() override = default;

    ReadyType readyType() const { return m_readyType; }
    // Stores the type; readyChanged only on a change.
    void setReadyType(ReadyType type)
    {
        if (type == m_readyType)
            return;
        m_readyType = type;
        emit readyChanged(type);
    }

    virtual CSTACallbacksConnector *callbacksConnector() const = 0;
    virtual QAbstractItemModel *model() const = 0;
    virtual void restoreLocal() = 0;
    // Loads from the PBX.
    virtual void restore() = 0;
    // Keeps the data; Loaded becomes Local.
    virtual void resetOnConnectionLost() = 0;
    // Back to NotReady and empty.
    virtual void reset() = 0;

signals:
    void readyChanged(ReadyType type);

private:
    ReadyType m_readyType = ReadyType::NotReady;
};
