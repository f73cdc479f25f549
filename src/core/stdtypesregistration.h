#pragma once

// Registers "time_t" and "std::time_t" as names of the meta type long, so
// values declared with either name travel in variants and queued signals.
class StdTypesRegistration
{
public:
    StdTypesRegistration();
};
