#pragma once

#include "models/party/partyid.h"

#include <QMetaType>
#include <QString>

#include <optional>

// Where a screen share is published: the screen-sharing server, the video
// room (pipeline) and the endpoint on the media gateway, with the gateway's
// own address and access token when the PBX gives them. As much of the
// screen-share service's value as the session fills.
struct ScreenShareWebData
{
    QString url;
    QString pipeline;
    QString endpoint;
    std::optional<QString> gatewayAddress;
    std::optional<QString> gatewayToken; // never logged

    // "url(%1) %4 pipeline(%2) endpoint(%3)" with the gateway address; the
    // gateway token is left out.
    QString toString() const;
    bool operator==(const ScreenShareWebData &other) const
    {
        return url == other.url && pipeline == other.pipeline && endpoint == other.endpoint
               && gatewayAddress == other.gatewayAddress && gatewayToken == other.gatewayToken;
    }
};

// The party a screen share belongs to.
struct ScreenShareParty
{
    QString id;
    PartyType type = PartyType::Unknown;
    QString name;
};

// One screen-sharing session, as far as the session keeps it.
struct ScreenShare
{
    QString id;
    ScreenShareWebData webData;
    QString presenterId;
    QString presenterName;
    ScreenShareParty party;
    bool running = false;

    // "{id(%1) web(%2) presenter(%3) party(%4)}", "{null}" without an id.
    QString toString() const;
};

Q_DECLARE_METATYPE(ScreenShareWebData)
Q_DECLARE_METATYPE(ScreenShareParty)
Q_DECLARE_METATYPE(ScreenShare)
