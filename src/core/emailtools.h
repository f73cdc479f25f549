#pragma once

#include <QString>

namespace EmailTools {

// Whether the whole text is a well-formed e-mail address.
bool isValid(const QString &address);

} // namespace EmailTools
