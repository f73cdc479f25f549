#pragma once

#include "core/aspectratiomode.h"

#include <QSize>

// Factors that scale one size into another.
class SizeScale
{
public:
    static SizeScale fromSize(const QSize &from, const QSize &to, AspectRatioMode mode);

    bool isIdentity() const { return horizontal == 1.0 && vertical == 1.0; }

    double horizontal = 1.0;
    double vertical = 1.0;
};
