#pragma once

// View state that is saved to and restored from the settings store.
class UIConfigurationInterface
{
public:
    virtual ~UIConfigurationInterface() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
};
