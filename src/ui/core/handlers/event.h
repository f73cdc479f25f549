#pragma once

#include <QEvent>

// The base of the program's own event types. Their numbers 1001 to 1005 are
// registered with Qt by the first Event made: 1001 deferred show of the chat
// item view, 1002 a widget's shortcut changed, 1003 theme change, 1004
// reserved, 1005 an item widget's tool tip is asked for.
class Event : public QEvent
{
public:
    enum UserType {
        DeferredShow = 1001,
        ShortcutChange = 1002,
        ThemeChange = 1003,
        Reserved = 1004,
        ToolTipRequest = 1005,
    };

    explicit Event(UserType type);
    ~Event() override;
};
