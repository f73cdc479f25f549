#pragma once

#include <QMetaType>

// The rated quality of a proposed password, as the PBX answers a validation.
enum class PasswordQuality : qint32 {
    Bad = 0,
    Weak = 1,
    Acceptable = 2,
};

Q_DECLARE_METATYPE(PasswordQuality)
