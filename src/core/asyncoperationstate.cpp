#include "core/asyncoperationstate.h"

QString toString(AsyncOperationState state)
{
    switch (state) {
    case AsyncOperationState::Waiting:
        return QStringLiteral("Waiting");
    case AsyncOperationState::Running:
        return QStringLiteral("Running");
    case AsyncOperationState::Completed:
        return QStringLiteral("Completed");
    case AsyncOperationState::Canceled:
        return QStringLiteral("Canceled");
    case AsyncOperationState::Failed:
        return QStringLiteral("Failed");
    case AsyncOperationState::None:
    case AsyncOperationState::InProgress:
        break;
    }
    return QString();
}
