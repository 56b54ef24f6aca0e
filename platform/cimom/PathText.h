// Object paths as people and scripts write them:
//
//   NAMESPACE:CLASS
//   NAMESPACE:CLASS.KEY="VALUE",KEY2="VALUE"
//   //HOST/NAMESPACE:CLASS.KEY="VALUE"
//
// A quoted value may hold \" and \\, and \xNN for a control byte (a raw
// control byte or NUL is refused).  A quoted value that is itself a whole
// path with keys, or a path with its host and no keys, is a reference; an
// unquoted value is a number (an integer, or a real such as 1.5 or 2e-3)
// or a boolean.
// The host is written where it is part of a value: reference keys carry the
// host of the object they name, so that they compare equal to the
// provider's own paths.
//
// References nest two levels deep at most: a reference key may name an
// object whose path holds a reference key (an association between
// associations), and that path's references hold none.  No class needs
// more, and the text of a path doubles its escapes with each level.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vrkcimom {

struct PathSpec;

struct KeySpec {
    enum class Kind { String, Reference, Unsigned, Signed, Real, Boolean };
    std::string name;
    Kind kind = Kind::String;
    std::string text;               // the value (String, numbers, "true"/"false")
    std::shared_ptr<PathSpec> ref;  // Reference
};

struct PathSpec {
    std::string host;  // empty: not given
    std::string ns;
    std::string cls;
    std::vector<KeySpec> keys;
};

struct PathError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// How deep reference keys may nest in a path (see above).
inline constexpr std::size_t kReferenceNestingLimit = 2;

// Throws PathError with the reason, also for references nested deeper than
// kReferenceNestingLimit.
PathSpec parsePath(const std::string& text);
// A reference key given without a host names an object of this server:
// gives every such reference in `spec` (at any depth) the host `host`.
void fillReferenceHosts(PathSpec& spec, const std::string& host);
std::string formatPath(const PathSpec& path);
// The value quoted as a path key value is: "..." with \ and " escaped and
// control bytes written \xNN.
std::string quoteValue(const std::string& value);
// The same text appended to `out` (a std::string or a TextBuffer).
template <class Out>
void appendQuoted(Out& out, std::string_view value);
// appendQuoted, unless the value holds a byte of 0x80 or above: then `out`
// is left as it was and the answer is false.
template <class Out>
bool appendQuotedAscii(Out& out, std::string_view value);
// Quotes in place, as appendQuoted would, what `out` holds from `from` on
// (a path written straight into `out` becomes a quoted reference value).
template <class Out>
void quoteAppended(Out& out, std::size_t from);

}  // namespace vrkcimom
