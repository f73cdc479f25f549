#pragma once

namespace SQLite {

// Registers the QVariant conversions to QString of the builder's raw values
// and conditions, so QVariant::toString() gives their SQL text. The first
// SQLite::Database constructs one function-local static instance.
class TypesRegistration
{
public:
    TypesRegistration();
};

} // namespace SQLite
