#pragma once

#include <QMetaType>

template<typename T>
class ReadyCoreQObject;

// The last argument of every readyDidChange signal. Only the ready classes
// can make one, so only they can emit the signal, while anyone can connect.
// Copies are allowed so that the signal can be queued and spied on.
class ReadyQObjectSignal
{
public:
    ReadyQObjectSignal(const ReadyQObjectSignal &) = default;
    ReadyQObjectSignal &operator=(const ReadyQObjectSignal &) = default;
    ~ReadyQObjectSignal() = default;

private:
    ReadyQObjectSignal() = default;

    template<typename T>
    friend class ReadyCoreQObject;
    // The meta-type system default-constructs values of registered types.
    template<typename T, bool Accepted>
    friend struct QtMetaTypePrivate::QMetaTypeFunctionHelper;
};

Q_DECLARE_METATYPE(ReadyQObjectSignal)
