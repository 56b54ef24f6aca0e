// Floating-point values from the data libraries published as integer
// properties: truncated toward zero (45.9 gives 45, -2.5 gives -2), and only
// when the value is finite and its truncation fits the property's type.  A
// NaN, an infinity or a value out of range gives nothing, and the property
// is left out.
#pragma once

#include <cmath>
#include <limits>
#include <optional>

namespace VRK {

template <class Integer>
std::optional<Integer> truncatedTo(double value) {
    static_assert(std::numeric_limits<Integer>::is_integer, "an integer property type");
    if (!std::isfinite(value)) return std::nullopt;
    const double whole = std::trunc(value);
    // The bounds as doubles: the lowest is exact (a power of two or zero);
    // max() + 1 is one, so a value is in range below it.
    const double lowest = static_cast<double>(std::numeric_limits<Integer>::lowest());
    const double beyond = static_cast<double>(std::numeric_limits<Integer>::max()) + 1.0;
    if (whole < lowest || whole >= beyond) return std::nullopt;
    return static_cast<Integer>(whole);
}

}  // namespace VRK
