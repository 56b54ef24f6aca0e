// CIM names (classes, properties, namespaces) compare without regard to
// case (DSP0004); these helpers are the one place that rule lives.
#pragma once

#include <stdexcept>
#include <string>

namespace vrkcimom {

std::string lowerName(const std::string& name);
bool sameName(const std::string& a, const std::string& b);

// Thrown for a registration, schema or host file that cannot be used; the
// text names the file and line.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vrkcimom
