#pragma once

#include "models/modelsharedevent.h"

// Registers the value types of the model layer with the meta-type system by
// name ("ModelDataRoles", "ModelSharedEvent"), so that they travel through
// queued connections. Built once per process by the data hub; building it
// again changes nothing.
class ModelTypesRegistration
{
public:
    ModelTypesRegistration();
};
