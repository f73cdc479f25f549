#pragma once

#include <QFlags>
#include <QMetaType>
#include <QVariant>

// A request for a page: its kind (page type), the data it shows and how to
// open it. The compact view and the tab area answer it.
struct PageRequest
{
    enum OpenFlag {
        NoActivation = 1,
        NewTab = 2,
    };
    Q_DECLARE_FLAGS(OpenFlags, OpenFlag)

    int pageType = 0;
    QVariant data;
    OpenFlags flags;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(PageRequest::OpenFlags)
Q_DECLARE_METATYPE(PageRequest)
