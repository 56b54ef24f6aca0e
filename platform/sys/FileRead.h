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

// The same for a fixed system path, read under the path mapping.
bool readFixedFile(const std::string& fixedPath, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                   std::string& error);

// The lines of a fixed path's file (under the mapping, at most `maxBytes`
// read), without their line ends.  A line longer than `maxLineLength`
// characters comes as several pieces of at most that length, as a reader
// with a buffer of `maxLineLength` + 1 bytes sees it.  False, with `error`
// set, as readFileBounded.
bool readFixedFileLines(const std::string& fixedPath, std::size_t maxLineLength, std::size_t maxBytes,
                        std::vector<std::string>& lines, std::string& error);

// The whole text of `path` (the path as given), into `text`: the file's
// size read at once, from its stat or from `sizeHint` when the caller has
// one (-1: none).  False when the file cannot be opened; a read that fails
// part way ends the text there.
bool readWholeText(const std::string& path, std::string& text, long long sizeHint = -1);

}  // namespace sys
}  // namespace VRK
