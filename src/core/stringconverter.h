#pragma once

#include <QString>

// Text form of a stored or transmitted enumeration. There is no general
// definition: each type that has a text form specialises the template beside
// its own declaration with two static functions,
//   static QString toString(T value);
//   static T fromString(const QString &text);
// The texts are often stored in settings and databases, so they never change.
template<typename T>
struct StringConverter;
