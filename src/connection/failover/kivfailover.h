#pragma once

// The paired node of a redundant PBX pair and the PBX's failover command,
// as plain copyable values. Made on the protocol worker thread from the
// protocol's structures and carried to the GUI thread in queued signals.

#include <QMetaType>
#include <QString>

struct CSTAPairedNode;
struct FailoverCmd;

// The node paired with the one logged in to: its host (empty for none) and
// the switchover delay in seconds as the PBX sends it.
struct KivFailover
{
    QString url;
    qint64 timeout = 0;

    // "<host>&<timeout>".
    QString toString() const { return url + QLatin1Char('&') + QString::number(timeout); }

    friend bool operator==(const KivFailover &a, const KivFailover &b)
    {
        return a.url == b.url && a.timeout == b.timeout;
    }
    friend bool operator!=(const KivFailover &a, const KivFailover &b) { return !(a == b); }
};

enum class KivFailoverCommandType : quint32 { Unknown = 0, Switch = 1 };
enum class KivFailoverCommandRule : quint32 { Unknown = 0, Immediately = 1 };

// "Switch" / "Immediately"; empty for Unknown.
QString toString(KivFailoverCommandType type);
QString toString(KivFailoverCommandRule rule);

struct KivFailoverCommand
{
    quint32 id = 0;
    KivFailoverCommandType type = KivFailoverCommandType::Unknown;
    KivFailoverCommandRule rule = KivFailoverCommandRule::Unknown;
};

Q_DECLARE_METATYPE(KivFailover)
Q_DECLARE_METATYPE(KivFailoverCommand)

namespace KivFailoverCSTAConversion {
// The node name (UTF-8) and the delay.
KivFailover fromCSTAType(const CSTAPairedNode &node);
// Type 1 is Switch and rule 1 Immediately; anything else is Unknown.
KivFailoverCommand fromCSTAType(const FailoverCmd &command);
} // namespace KivFailoverCSTAConversion

// "KivFailover" and "KivFailoverCommand"; once per process, any call after
// the first does nothing.
void registerKivFailoverTypes();
