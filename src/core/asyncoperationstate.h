#pragma once

#include <QMetaType>
#include <QString>

// The state of an asynchronous operation. 1 to 3 are in progress; 4 to 6 are
// finished, and results in a finished state are final.
// The enumeration sits in its own namespace so that argument-dependent lookup
// does not find the global toString() below from inside QTest, which would
// break QCOMPARE on states.
namespace AsyncOperationStates {
enum class AsyncOperationState : qint32 {
    None = 0, // the state of a default-made result
    Waiting = 1,
    Running = 2,
    InProgress = 3, // a further in-progress value, without text
    Completed = 4,
    Canceled = 5,
    Failed = 6,
};
} // namespace AsyncOperationStates
using AsyncOperationStates::AsyncOperationState;

Q_DECLARE_METATYPE(AsyncOperationState)

// "Waiting", "Running", "Completed", "Canceled", "Failed"; empty otherwise.
QString toString(AsyncOperationState state);

inline bool isOperationInProgress(AsyncOperationState state)
{
    return state == AsyncOperationState::Waiting || state == AsyncOperationState::Running
           || state == AsyncOperationState::InProgress;
}

inline bool isOperationFinished(AsyncOperationState state)
{
    return state == AsyncOperationState::Completed || state == AsyncOperationState::Canceled
           || state == AsyncOperationState::Failed;
}
