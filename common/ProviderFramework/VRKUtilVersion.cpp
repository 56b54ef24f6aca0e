/*
 * Checks version texts and reads single numeric fields out of them. The four getters differ only
 * in the index they pass to versionField, which splits the text anew on each call. They do not
 * call validateVersion, so a caller who needs the character check must run it first.
 */
#include <errno.h>

#include <cstdlib>
#include <vector>

#include "VRKUtil.h"

namespace VRK {
namespace {

// The dotted fields of a version text, without empty ones and without a
// leading single-letter tag ("T", "F" or "v").
std::vector<std::string> versionFields(const std::string& version) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    // "T.1..30" yields "T", "1" and "30", the empty field being skipped; the tag then goes, so
    // major is 1 and minor 30.
    while (start <= version.size()) {
        std::size_t dot = version.find('.', start);
        if (dot == std::string::npos) dot = version.size();
        if (dot > start) fields.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    if (!fields.empty() && (fields[0] == "T" || fields[0] == "F" || fields[0] == "v"))
        fields.erase(fields.begin());
    return fields;
}

bool versionField(const std::string& version, std::size_t index, uint16_t& out) {
    // 65535 stays when the field is missing, which returns false, and when strtol overflows, which
    // still returns true.
    out = 65535;
    std::vector<std::string> fields = versionFields(version);
    if (index >= fields.size()) return false;
    errno = 0;
    // Reading stops at the first non-digit: "30b2" gives 30, and "T1", whose tag is no field of
    // its own, gives 0.
    long value = std::strtol(fields[index].c_str(), nullptr, 10);
    if (errno != ERANGE) out = static_cast<uint16_t>(static_cast<unsigned long>(value) & 0xFFFFu);
    return true;
}

}  // namespace

bool VRKUtil::validateVersion(const std::string& version) {
    // Only characters are checked, not their order, so an empty text passes.
    for (char c : version) {
        bool ok = (c >= '0' && c <= '9') || c == '.' || c == 'T' || c == 'F' || c == 'b' || c == 'v';
        if (!ok) return false;
    }
    return true;
}

bool VRKUtil::stringVersionToMajor(const std::string& version, uint16_t& out) {
    return versionField(version, 0, out);
}
bool VRKUtil::stringVersionToMinor(const std::string& version, uint16_t& out) {
    return versionField(version, 1, out);
}
bool VRKUtil::stringVersionToRevision(const std::string& version, uint16_t& out) {
    return versionField(version, 2, out);
}
bool VRKUtil::stringVersionToBuild(const std::string& version, uint16_t& out) {
    return versionField(version, 3, out);
}

}  // namespace VRK
