#pragma once

#include <QString>

struct EmergencyCall;

// The text shown when the PBX reports that an emergency call was placed:
// location, device, the users (the first by name and extension, the others
// counted) and the start time in local time. Any thread.
QString emergencyCallDescription(const EmergencyCall &call);
