#pragma once

#include <QMetaType>

// How a launched piece of work runs. Any other value runs nothing: an
// immediate launch gives a null reply, a deferred one ends Failed.
enum class AsyncOperationLaunch : qint32 {
    Synchronous = 0, // at once, in the thread that launches it
    Asynchronous = 1, // in the global thread pool
};

Q_DECLARE_METATYPE(AsyncOperationLaunch)
