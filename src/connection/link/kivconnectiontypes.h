#pragma once

// States and reasons of the protocol link to the PBX.

#include <QMetaType>
#include <QString>

// In a namespace of their own so that the global toString() overloads are
// not found by argument-dependent lookup from inside QTest.
namespace KivConnectionEnums {

enum class KivConnectionStatus : qint32 { Unconnected = 0, Connecting = 1, Connected = 2, Disconnecting = 3 };

enum class KivDisconnectReason : qint32 { Normal = 0, NetworkError = 1 };

// Why a connection-lost state changed: an ordinary change, a new login, or a
// switch to the paired node.
enum class KivConnectionLostChangeReason : qint32 { Normal = 0, Relogin = 1, Failover = 2 };

} // namespace KivConnectionEnums

using KivConnectionEnums::KivConnectionLostChangeReason;
using KivConnectionEnums::KivConnectionStatus;
using KivConnectionEnums::KivDisconnectReason;

// The enumerator names; empty for a value outside the range.
QString toString(KivConnectionStatus status);
QString toString(KivDisconnectReason reason);
QString toString(KivConnectionLostChangeReason reason);

// Registers the link values (and the error values the link layer sends
// across threads) with the meta-type system. Safe to call repeatedly.
void registerKivConnectionTypes();

Q_DECLARE_METATYPE(KivConnectionStatus)
Q_DECLARE_METATYPE(KivDisconnectReason)
Q_DECLARE_METATYPE(KivConnectionLostChangeReason)
