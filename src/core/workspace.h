#pragma once

#include <QUrl>

#include <memory>

// The desktop's workspace service: which application opens a URL.
class Workspace
{
public:
    virtual ~Workspace();

    // The location of the application that would open the URL; an empty URL
    // when there is none.
    virtual QUrl urlForApplicationToOpenURL(const QUrl &url) const = 0;

    static std::unique_ptr<Workspace> createNative();
};
