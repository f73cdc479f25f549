#pragma once

// Registers the value types of the core utilities with the meta-type system
// under fixed names, so that they travel in variants, queued signals and
// model data, and registers the string comparators of the variant
// comparison registry. The data hub makes the one instance, on the GUI
// thread, before any model is built.
class CoreTypesRegistration
{
public:
    CoreTypesRegistration();
};
