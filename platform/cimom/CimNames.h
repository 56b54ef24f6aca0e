// CIM names (classes, properties, namespaces) compare without regard to
// case (DSP0004); these helpers are the one place that rule lives.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vrkcimom {

std::string lowerName(const std::string& name);
// The same appended to `out`.
void appendLowerName(std::string& out, std::string_view name);
bool sameName(const std::string& a, const std::string& b);
// <0, 0 or >0 as `a` sorts before, with or after `b` when case is ignored.
int compareNames(std::string_view a, std::string_view b);

// A hash of the pair (lower(ns), lower(cls)), for tables of classes that
// find names without regard to case.
std::uint64_t nameHash(std::string_view ns, std::string_view cls);

// Orders names without regard to case; finds with a string_view as well.
struct NameLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return compareNames(a, b) < 0; }
};

// Orders (namespace, class) pairs without regard to case; finds with a pair
// of string_views as well, so a look-up copies no name.
struct NamePairLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
        int c = compareNames(a.first, b.first);
        return c != 0 ? c < 0 : compareNames(a.second, b.second) < 0;
    }
};
using NamePair = std::pair<std::string, std::string>;
using NamePairView = std::pair<std::string_view, std::string_view>;

// Thrown for a registration, schema or host file that cannot be used; the
// text names the file and line.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace vrkcimom
