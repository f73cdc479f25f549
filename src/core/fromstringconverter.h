#pragma once

#include <QString>

// Reads a value of T from text. There is no general definition: each type
// that needs one defines its own rules beside the type, as
//   template<> struct FromStringConverter<T> { T operator()(const QString &) const; };
template<typename T>
struct FromStringConverter;
