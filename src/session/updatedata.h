#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>

struct ClientUpdateParams;

// A client update the PBX offers: the version, where its installer is and
// until when, what it brings, how binding it is, and when to install it.
// As much of the update service's value as the session fills.
struct UpdateData
{
    QString version;
    int versionControl = 0;
    QString url;
    qint64 urlValidUntil = 0; // seconds since the epoch
    QString description;
    QMap<int, int> modes;     // the moment of installing, to its mode

    // No offer waits.
    bool isEmpty() const { return version.isEmpty() && url.isEmpty(); }
};

UpdateData fromCsta(const ClientUpdateParams &params);

Q_DECLARE_METATYPE(UpdateData)
