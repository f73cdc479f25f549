#pragma once

#include "storage/database/asyncinvokeobject.h"

// The database worker thread: every write of the database managers.
struct DatabaseCoreAsyncTag
{
};
// Other background work of the session and the user interface.
struct BackgroundAsyncTag
{
};

// One worker per tag for the whole process, created on first use and
// started by its first posted call.
template <typename Tag>
class InvokeAsync
{
public:
    static AsyncInvokeObject &invokeObject()
    {
        static AsyncInvokeObject object(QThread::InheritPriority);
        return object;
    }

    template <typename Callable, typename... Arguments>
    static void run(const QObject *context, Callable &&callable, Arguments &&...arguments)
    {
        invokeObject().run(context, std::forward<Callable>(callable),
                           std::forward<Arguments>(arguments)...);
    }
};
