#pragma once

namespace number_tools {
constexpr double pi = 3.14159265358979323846;
}

// The number of decimal digits of n, without its sign; 0 for 0.
int numberLength(int n);
