#pragma once

#include <QMetaType>

// The two-valued box kind of downloaded mailbox files and fax receipts.
// Declared here so that the core registration can register it; the mailbox
// area defines its texts.
enum class BoxType : int {
    Inbox = 0,
    Sent = 1,
};

Q_DECLARE_METATYPE(BoxType)
