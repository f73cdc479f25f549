#pragma once

#include <QString>
#include <QStringList>

// The process-wide store of the command line's login values and of the
// call and conference requests that wait until the program can carry them
// out. Filled by the arguments handler before the main centre exists; the
// values keep what they were given for the whole run (a newer request
// overwrites the call number and the conference id). GUI thread.
class AppArguments
{
public:
    static AppArguments &instance();

    QString userName;   // "n="
    QString password;   // "p="; never logged
    QString server;     // "u=": the host text as given
    QStringList roles;  // "roles=", split at commas, empty parts kept
    QString activeRole; // "forceActiveRole="
    QString location;   // "location="
    QString device;     // "b=": the device to bind after login
    QString callNumber; // "call=", "callto", "tel"; a deferred call
    QString conferenceId; // "conference_id="; a deferred conference
    QString confWebServer; // "confWebServer="

    // The arguments joined by blanks for the start line of the log, with
    // the value of every "p=" argument replaced by asterisks.
    static QString maskedForLog(const QStringList &arguments);
    // Whether the argument starts with one of the value arguments ("n=",
    // "p=", "u=", "roles=", "forceActiveRole=", "location=",
    // "confWebServer=", "b=").
    static bool isValueArgument(const QString &argument);
};
