#pragma once

#include <QtGlobal>

// Stops the program when a precondition of a factory is broken. Unlike
// Q_ASSERT it also holds in release builds: a result built against its rules
// would otherwise travel on as a wrong value. The message quotes the
// condition, as in: ASSERT: "!result.isCompleted()" in fromResultError
#define VESTO_PRECONDITION(condition, where)                                  \
    do {                                                                       \
        if (Q_UNLIKELY(!(condition)))                                          \
            qFatal("ASSERT: \"%s\" in %s", #condition, where);                 \
    } while (false)
