#pragma once

#include "core/uiconfigurationinterface.h"

class DataManager;

// A user-interface object that saves and restores its view settings and
// looks up the models and bridges it needs in the data hub.
class UIObjectInterface : public UIConfigurationInterface
{
public:
    virtual void setDataManager(DataManager *manager) = 0;
};
