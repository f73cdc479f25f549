#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>

// A process-wide table from an enumeration value to a shared object, the
// common shape of the bridge, model and feature registries. It never owns,
// deletes or reparents what it holds. The first registration of a value
// wins; an object is held under one value at most; a destroyed object leaves
// by itself. GUI thread only: there is no lock.
template<typename Key, typename Value>
class GlobalRegistry
{
public:
    Value *value(Key key) const { return m_values.value(key, nullptr); }

    void add(Key key, Value *object)
    {
        if (!object || m_values.contains(key) || !m_values.keys(object).isEmpty())
            return;
        m_values.insert(key, object);
        QObject::connect(object, &QObject::destroyed, context(), [this, key, object] {
            const auto it = m_values.constFind(key);
            if (it != m_values.constEnd() && it.value() == object)
                m_values.erase(it);
        });
    }

    void remove(Key key)
    {
        Value *object = m_values.take(key);
        if (object)
            QObject::disconnect(object, SIGNAL(destroyed(QObject*)), context(), nullptr);
    }

    void remove(Value *object)
    {
        if (!object)
            return;
        for (auto it = m_values.begin(); it != m_values.end(); ++it) {
            if (it.value() == object) {
                m_values.erase(it);
                QObject::disconnect(object, SIGNAL(destroyed(QObject*)), context(), nullptr);
                return;
            }
        }
    }

private:
    // Only the context of the destruction watches; parentless, lives as long
    // as the process.
    QObject *context()
    {
        if (!m_context)
            m_context = new QObject;
        return m_context;
    }

    QHash<Key, Value *> m_values;
    QObject *m_context = nullptr;
};
