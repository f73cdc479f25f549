#include "connection/kiv/kiventry.h"

#include "csta/events/directoryevents.h"

namespace KivCSTAConversion {

KivEntry fromCSTAType(const KivGroupInfo &info)
{
    KivEntry entry;
    entry.id = int(info.id);
    entry.name = QString::fromStdString(info.name);
    entry.address = QString::fromStdString(info.address);
    return entry;
}

KivEntries fromCSTAType(const std::vector<KivGroupInfo> &infos)
{
    KivEntries entries;
    entries.reserve(int(infos.size()));
    for (const KivGroupInfo &info : infos)
        entries.append(fromCSTAType(info));
    return entries;
}

KivEntriesData fromCSTAType(const KivGroupsData &data)
{
    KivEntriesData result;
    result.currentID = int(data.myGroupId);
    result.entries = fromCSTAType(data.groups);
    return result;
}

} // namespace KivCSTAConversion

void registerKivTypes()
{
    qRegisterMetaType<KivID>("KivID");
    qRegisterMetaType<KivRawIDs>("KivRawIDs");
    qRegisterMetaType<KivEntry>("KivEntry");
    qRegisterMetaType<KivEntries>("KivEntries");
    qRegisterMetaType<KivEntriesData>("KivEntriesData");
}
