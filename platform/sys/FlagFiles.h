// Flag files: a fixed path whose presence switches a behaviour.  A flag
// counts only when it is a regular file owned by root with a single link,
// opened without following a symbolic link: neither a symbolic nor a hard
// link planted under the flag's name by anyone who can write /tmp counts,
// even when it leads to a root-owned file.
#pragma once

#include <string>

namespace VRK {
namespace sys {

// `fixedPath` goes through the path mapping.
bool rootOwnedFlagFile(const std::string& fixedPath);

}  // namespace sys
}  // namespace VRK
