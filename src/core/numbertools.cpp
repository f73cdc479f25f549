#include "core/numbertools.h"

int numberLength(int n)
{
    // Widened so that the lowest int has a positive counterpart.
    long long value = n < 0 ? -static_cast<long long>(n) : n;
    int digits = 0;
    while (value > 0) {
        value /= 10;
        ++digits;
    }
    return digits;
}
