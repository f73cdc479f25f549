#pragma once

#include "connection/web/webrequesttypes.h"

#include <QUrl>

#include <functional>

// What a request does when the server redirects it.
struct WebRequestRedirect
{
    WebRequestRedirectPolicy policy = WebRequestRedirectPolicy::Never;
    // Consulted for the policy Allowed: whether to follow the redirect to
    // the target.
    std::function<bool(const QUrl &target)> allowed;

    // Equal policies and either both or neither with a function; the
    // functions themselves are not compared.
    friend bool operator==(const WebRequestRedirect &a, const WebRequestRedirect &b)
    {
        return a.policy == b.policy && bool(a.allowed) == bool(b.allowed);
    }
    friend bool operator!=(const WebRequestRedirect &a, const WebRequestRedirect &b) { return !(a == b); }
};
