// Reading a whole file of bounded size, for data libraries that parse files
// whose content comes from hardware, firmware or the installer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace VRK {
namespace sys {

// Reads at most `maxBytes` of `path` (the path as given: map fixed paths
// with mapPath first).  False, with `error` set to a message naming the path
// and the system's reason, when the file cannot be opened or read.
bool readFileBounded(const std::string& path, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                     std::string& error);

}  // namespace sys
}  // namespace VRK
