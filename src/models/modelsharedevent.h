#pragma once

#include <QMetaType>
#include <QVector>

#include <memory>

// The value types that signals of the model layer carry.

// The list of changed roles; empty means all roles.
using ModelDataRoles = QVector<int>;

// A model event travels as a shared pointer: queued signals copy the pointer,
// never the event. The event classes come with the model listeners.
class ModelEvent;
using ModelSharedEvent = std::shared_ptr<ModelEvent>;

Q_DECLARE_METATYPE(ModelSharedEvent)
