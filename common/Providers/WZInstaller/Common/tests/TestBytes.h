// Helpers for the utility library's tests: a byte string's bytes, and a
// file's content, as std::string.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "ByteString.h"

namespace wztest {

inline std::string bytesOf(const Common::ByteString& s) { return std::string(s.data(), s.size()); }

inline std::string fileContent(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace wztest
