#pragma once

#include <QString>
#include <QUrl>
#include <QUrlQuery>

#include <optional>

// Assembles a QUrl from optional parts; an absent part keeps QUrl's default.
class UrlBuilder
{
public:
    QUrl build() const;

    std::optional<QString> scheme;
    std::optional<QString> host;
    std::optional<int> port;
    std::optional<QString> path;
    std::optional<QUrlQuery> query;
};
