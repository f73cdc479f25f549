#include "ui/core/handlers/event.h"

namespace {

struct EventUserTypesRegistration
{
    EventUserTypesRegistration()
    {
        for (int type = Event::DeferredShow; type <= Event::ToolTipRequest; ++type)
            QEvent::registerEventType(type);
    }
};

} // namespace

Event::Event(UserType type)
    : QEvent(QEvent::Type(type))
{
    static const EventUserTypesRegistration registration;
    Q_UNUSED(registration)
}

Event::~Event() = default;
