// The host's names for what a controller holds: the device node of a
// logical drive, and the driver's name and version from its proc files.
#include <fcntl.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Devices.h"
#include "FileRead.h"
#include "QzZorc.h"

namespace {

constexpr std::size_t kUniqueIdAt = 102, kUniqueIdLength = 16;
constexpr std::size_t kDesignatorAt = 8;
// Driver files are read in lines of at most 128 characters (with the NUL,
// as a 128-byte line buffer takes them) out of files of at most 1 MiB.
constexpr std::size_t kDriverLine = 127, kDriverFileLimit = 1 << 20;

bool isDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Whether the open node is the logical unit whose VPD page 0x83 carries
// `uniqueId` as its first designator.
bool matches(int fd, const unsigned char* uniqueId) {
    zorc_lun_info_t unit;
    std::memset(&unit, 0, sizeof unit);
    if (VRK::sys::ioctlDevice(fd, ZORC_GET_LUN_INFO_IOCTL, &unit) != 0) return false;
    const std::uint32_t address = 0x40000000u | (unit.logical_unit_id & 0x3FFFFFFFu);
    const unsigned char lun[8] = {
        static_cast<unsigned char>(address), static_cast<unsigned char>(address >> 8),
        static_cast<unsigned char>(address >> 16), static_cast<unsigned char>(address >> 24)};
    unsigned char page[64] = {};
    kelvoarray_error_info_t err;
    if (zorc_inquiry(fd, lun, 0x83, page, sizeof page, &err) != 0 || err.command_status != 0) return false;
    return std::memcmp(page + kDesignatorAt, uniqueId, kUniqueIdLength) == 0;
}

bool tryNode(const std::string& path, const unsigned char* uniqueId, bool* opened = nullptr) {
    const int fd = VRK::sys::openDevice(path, O_RDWR);
    if (opened) *opened = fd >= 0;
    if (fd < 0) return false;
    const bool found = matches(fd, uniqueId);
    VRK::sys::closeDevice(fd);
    return found;
}

bool found(const std::string& path, char* out) {
    std::snprintf(out, ZORC_PATH_MAX, "%s", path.c_str());
    return true;
}

// Tests the entries of one directory in order; `prefix` limits the names.
bool searchDirectory(const std::string& directory, const std::vector<std::string>& names, const char* prefix,
                     const unsigned char* uniqueId, char* out) {
    for (const std::string& n : names) {
        if (isDotEntry(n) || (prefix && n.compare(0, std::strlen(prefix), prefix) != 0)) continue;
        char path[ZORC_PATH_MAX];
        std::snprintf(path, sizeof path, "%s/%s", directory.c_str(), n.c_str());
        if (tryNode(path, uniqueId)) return found(path, out);
    }
    return false;
}

// The text between the first and the second ':' of a line (to the end when
// there is no second one), trimmed.
std::string afterColon(const std::string& line, bool toSecondColon) {
    const std::size_t first = line.find(':');
    if (first == std::string::npos) return "";
    std::size_t end = toSecondColon ? line.find(':', first + 1) : std::string::npos;
    std::string part = line.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
    std::vector<char> text(part.begin(), part.end());
    text.push_back('\0');
    return lrtrim(text.data());
}

void copyText(char* out, const std::string& text) {
    std::snprintf(out, ZORC_DRIVER_TEXT_SIZE, "%s", text.c_str());  // cut to 63 characters
}

}  // namespace

extern "C" {

int zorc_logical_drive_os_name(int fd, const char* controller_path, const unsigned char* lun,
                               int logical_drive, char* out_path) {
    if (!controller_path || !out_path) return -1;
    unsigned char identify[ZORC_IDENTIFY_LOGICAL_DRIVE_SIZE] = {};
    kelvoarray_error_info_t err;
    if (zorc_identify_logical_drive(fd, lun, logical_drive, identify, &err) != 0 || err.command_status != 0)
        return -1;
    const unsigned char* uniqueId = identify + kUniqueIdAt;

    const bool flat = zorc_flat_device_layout() != 0;
    const std::string base = flat ? "/dev" : "/dev/tvxss";
    const char* prefix = flat ? "tvxss-" : "";
    int controller;
    const char* pattern = flat ? "/vmfs/devices/char/vmkdriver/tvxss-c%dd%*d" : "/dev/tvxss/c%dd%*d";
    if (std::sscanf(controller_path, pattern, &controller) != 1) return -1;

    char candidate[ZORC_PATH_MAX];
    std::snprintf(candidate, sizeof candidate, "%s/%sc%dd%d", base.c_str(), prefix, controller,
                  logical_drive);
    bool opened = false;
    if (tryNode(candidate, uniqueId, &opened)) return found(candidate, out_path) ? 0 : -1;
    for (const char* form : {"%s/host%d/c%dd%d", "%s/disc%d/c%dd%d"}) {
        if (opened) break;  // one opened and did not match: search the directory
        std::snprintf(candidate, sizeof candidate, form, "/dev/tvxss", controller, controller, logical_drive);
        if (tryNode(candidate, uniqueId, &opened)) return found(candidate, out_path) ? 0 : -1;
    }

    std::vector<std::string> names;
    if (!VRK::sys::listDirectory(base, names)) return -1;
    std::string first;
    for (const std::string& n : names)
        if (!isDotEntry(n)) {
            first = n;
            break;
        }
    if (flat || first == "c0d0")
        return searchDirectory(base, names, flat ? prefix : nullptr, uniqueId, out_path) ? 0 : -1;
    if (first == "host0" || first == "disc0") {
        const std::string sub = base + "/" + first;
        std::vector<std::string> inner;
        if (!VRK::sys::listDirectory(sub, inner)) return -1;
        return searchDirectory(sub, inner, nullptr, uniqueId, out_path) ? 0 : -1;
    }
    return -1;
}

int zorc_identify_driver_info(uint32_t board_id, char* name, char* version) {
    if (!name || !version) return -1;
    std::memset(name, 0, 4);
    std::memset(version, 0, 4);
    char wanted[16];
    std::snprintf(wanted, sizeof wanted, "0x%08x", board_id);
    std::vector<std::string> drivers;
    if (!VRK::sys::listDirectory("/proc/driver", drivers)) return -1;
    for (const std::string& driver : drivers) {
        if (isDotEntry(driver)) continue;
        std::vector<std::string> files;
        if (!VRK::sys::listDirectory("/proc/driver/" + driver, files)) continue;
        for (const std::string& file : files) {
            if (isDotEntry(file)) continue;
            std::vector<std::string> lines;
            std::string error;
            if (!VRK::sys::readFixedFileLines("/proc/driver/" + driver + "/" + file, kDriverLine,
                                              kDriverFileLimit, lines, error))
                continue;
            std::string board;
            for (const std::string& line : lines) {
                if (line.find("Board ID:") != std::string::npos) board = afterColon(line, true);
                if (line.find("Driver Version:") == std::string::npos) continue;
                if (board != wanted) break;  // this file names another board
                copyText(version, afterColon(line, false));
                copyText(name, driver);
                return 0;
            }
        }
    }
    return 0;
}

}  // extern "C"
