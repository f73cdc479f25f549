#pragma once

#include <QFlags>
#include <QMetaType>
#include <QVariant>

enum PageFlag {
    ManualActivation = 1,
    CollapsibleContent = 2,
    Busy = 4,
    ValuesEntered = 16,
    ValuesApplied = 32,
};
Q_DECLARE_FLAGS(PageFlags, PageFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(PageFlags)

enum PageStateFlag {
    Activated = 1,
    Expanded = 2,
    Pinned = 4,
    Modified = 8,
};
Q_DECLARE_FLAGS(PageStateFlags, PageStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(PageStateFlags)

enum PageClosePolicyFlag {
    CloseButton = 1,
    BackButton = 2,
};
Q_DECLARE_FLAGS(PageClosePolicy, PageClosePolicyFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(PageClosePolicy)

// Why a page asks its host to close it. Reasons up to Back may be met with
// a confirmation; the others close without asking.
enum PageCloseReason {
    Close = 0,
    Back = 1,
    ItemRemoved = 3,
    Completed = 4,
};

// An object that shows one data value and can be emptied again.
class DataObjectInterface
{
public:
    virtual ~DataObjectInterface() = default;
    virtual QVariant data() const = 0;
    virtual void setData(const QVariant &data) = 0;
    virtual void reset() {}
};

Q_DECLARE_METATYPE(PageFlags)
Q_DECLARE_METATYPE(PageCloseReason)
