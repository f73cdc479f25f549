#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// The host-and-port form of a server address, the port optional.
class ShortUrl
{
public:
    ShortUrl() = default;
    ShortUrl(const QString &host, std::optional<quint16> port = std::nullopt)
        : host(host)
        , port(port)
    {
    }

    // "host:port", or the host alone without a port; empty without a host.
    QString toString() const;

    QString host;
    std::optional<quint16> port;
};

// The address of the PBX server, always with a port.
class StrongShortUrl
{
public:
    StrongShortUrl() = default;
    StrongShortUrl(const QString &host, quint16 port)
        : host(host)
        , port(port)
    {
    }

    // "host:port"; empty without a host.
    QString toString() const;

    QString host;
    quint16 port = 0;
};

bool operator==(const ShortUrl &a, const ShortUrl &b);
bool operator!=(const ShortUrl &a, const ShortUrl &b);
bool operator==(const StrongShortUrl &a, const StrongShortUrl &b);
bool operator!=(const StrongShortUrl &a, const StrongShortUrl &b);

Q_DECLARE_METATYPE(ShortUrl)
Q_DECLARE_METATYPE(StrongShortUrl)
