#include "connection/failover/kivfailover.h"

#include "csta/events/failoverevents.h"

QString toString(KivFailoverCommandType type)
{
    return type == KivFailoverCommandType::Switch ? QStringLiteral("Switch") : QString();
}

QString toString(KivFailoverCommandRule rule)
{
    return rule == KivFailoverCommandRule::Immediately ? QStringLiteral("Immediately") : QString();
}

namespace KivFailoverCSTAConversion {

KivFailover fromCSTAType(const CSTAPairedNode &node)
{
    KivFailover failover;
    failover.url = QString::fromUtf8(node.fqdn.data(), int(node.fqdn.size()));
    failover.timeout = node.delay;
    return failover;
}

KivFailoverCommand fromCSTAType(const FailoverCmd &command)
{
    KivFailoverCommand result;
    result.id = quint32(command.id);
    result.type = command.type == FailoverCmdComeHere ? KivFailoverCommandType::Switch
                                                      : KivFailoverCommandType::Unknown;
    result.rule = command.rule == FailoverRuleNow ? KivFailoverCommandRule::Immediately
                                                  : KivFailoverCommandRule::Unknown;
    return result;
}

} // namespace KivFailoverCSTAConversion

void registerKivFailoverTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<KivFailover>("KivFailover");
        qRegisterMetaType<KivFailoverCommand>("KivFailoverCommand");
        return true;
    }();
    Q_UNUSED(registered);
}
