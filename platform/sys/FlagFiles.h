// Flag files: a fixed path whose presence switches a behaviour.  A flag
// counts only when it is a regular file owned by root, tested with lstat so
// that a link planted under the flag's name by anyone who can write /tmp
// does not count even when it points at a root-owned file.
#pragma once

#include <string>

namespace VRK {
namespace sys {

// `fixedPath` goes through the path mapping.
bool rootOwnedFlagFile(const std::string& fixedPath);

}  // namespace sys
}  // namespace VRK
