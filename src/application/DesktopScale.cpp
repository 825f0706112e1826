/*
 * Rounds a dots-per-inch value to a half-step scale.
 */
#include "DesktopScale.h"

#include <cmath>

namespace
{
constexpr double referenceDotsPerInch = 96.0;
} // namespace

double DesktopScale::forDotsPerInch (double dotsPerInch)
{
    // 120 gives 1.25, doubled 2.5, rounded 3, so 1.5.
    return std::round (dotsPerInch / referenceDotsPerInch * 2.0) / 2.0;
}
