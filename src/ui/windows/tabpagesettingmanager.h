#pragma once

#include <QList>
#include <QString>

// One stored tab: its id, page kind and data text, pinned and selected.
struct TabPageSettingData
{
    QString id;
    int pageType = 0;
    QString data;
    bool pinned = false;
    bool active = false;

    bool isValid() const { return !id.isEmpty() && pageType != 0; }
    bool operator==(const TabPageSettingData &other) const
    {
        return id == other.id && pageType == other.pageType && data == other.data && pinned == other.pinned
            && active == other.active;
    }
};

// Writes and reads the list of open tabs in the logged-in profile's
// settings. Writes the current form only; reads the older form too.
// Malformed entries are skipped; an unknown stored version restores
// nothing. GUI thread.
class TabPageSettingManager
{
public:
    virtual ~TabPageSettingManager() = default;

    static void save(const QList<TabPageSettingData> &pages);
    // Appends the stored entries to pages, in stored order.
    static void restore(QList<TabPageSettingData> &pages);
};
