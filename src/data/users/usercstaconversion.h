#pragma once

#include "csta/messages/protocolvalues.h"
#include "data/users/usertypes.h"

#include <QFlags>
#include <QList>

#include <vector>

struct AbEntry;
struct UserStatusParams;

// Protocol records of the directory to the application's user types. No
// state; runs on any thread (the PBX worker thread converts events there).
namespace UserCSTAConversion {

UserClientType fromCSTAType(CSTAClientType type);
UserClientTypes fromCSTAType(QFlags<CSTAClientType> types);
UserClientFeature clientFeatureFromCSTAType(CSTAUserKivStatus status);
UserClientFeatures clientFeaturesFromCSTAType(QFlags<CSTAUserKivStatus> status);
UserStatusFlag fromCSTAType(CSTAUserKivStatus status);
UserStatus fromCSTAType(QFlags<CSTAUserKivStatus> status);
UserStatusDetails fromCSTAType(const UserStatusParams &params);
User fromCSTAType(const AbEntry &entry);
QList<User> fromCSTAType(const std::vector<AbEntry> &entries);

} // namespace UserCSTAConversion
