#pragma once

#include <QString>

// The local folders of the application's data.
enum class LocalDataLocation : qint32 {
    AppData = 0,         // the writable application data folder
    Logs = 1,            // "Logs" in AppData
    Profile = 2,         // the current login profile's folder in AppData
    ProfileDatabase = 3, // "Database" in Profile
    ProfileStorage = 4,  // "Storage" in Profile
};

// Where the local folders lie. Paths are returned whether or not the folders
// exist. Any thread.
class LocalDataPaths
{
public:
    static QString path(LocalDataLocation location);
    // The folder joined with name by "/"; the folder alone for an empty name.
    static QString path(LocalDataLocation location, const QString &name);

    static QString profileName();
    // Set at each login to the profile's folder name; the profile locations
    // follow it.
    static void setProfileName(const QString &name);
};
