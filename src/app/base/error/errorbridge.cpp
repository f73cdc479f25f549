#include "app/base/error/errorbridge.h"

class ErrorBridgeHolder
{
public:
    ErrorBridge bridge;
};

Q_GLOBAL_STATIC(ErrorBridgeHolder, errorBridgeHolder)

ErrorBridge *ErrorBridge::instance()
{
    return &errorBridgeHolder()->bridge;
}

ErrorBridge::ErrorBridge(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<CategoryError>("CategoryError");
    qRegisterMetaType<CategoryErrorType>("CategoryErrorType");
}

void ErrorBridge::cause(const CategoryError &error)
{
    if (error.isEmpty())
        return;
    emit occurred(error);
}

void ErrorBridge::invalidate(CategoryErrorType type)
{
    emit invalidated(CategoryError(QString(), type));
}

void ErrorBridge::invalidate()
{
    using T = CategoryErrorType;
    for (T type : {T::Login, T::Connection, T::Agent, T::Softphone, T::AddressBook, T::VoiceMail, T::Fax, T::Call,
                   T::CallLog, T::CallHandlingRules, T::VoiceMailNotificationRules, T::ChatGroup, T::General,
                   T::Conference})
        invalidate(type);
}
