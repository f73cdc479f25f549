#pragma once

#include <QMetaType>

// Registers T with the meta-type system when constructed; an area declares
// one static instance per type, with the name the type travels under.
template<typename T>
class MetaTypeRegistration
{
public:
    // Under the name given to Q_DECLARE_METATYPE.
    MetaTypeRegistration() { qRegisterMetaType<T>(); }
    // Under a fixed name (also usable as an alias of a declared type).
    explicit MetaTypeRegistration(const char *name) { qRegisterMetaType<T>(name); }
};
