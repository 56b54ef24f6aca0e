/*
 * Turns the text files of the install directory into lists and lookup tables. readInstallFile
 * brings a whole file into memory, and the parsers then work on strings alone, so they can be run
 * on any text without a disk. Both list parsers hand their addresses to parsePCIAddress, which
 * walks the text with hexField and expect over one shared position. Lines that do not fit the
 * format are passed over and parsing goes on; just the block list can report what it left out.
 */
#include "PCIInstallFiles.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "FileRead.h"
#include "SystemPaths.h"

namespace VRK {
namespace pci {

const char* const InstallDirectory = "/opt/qze/qze-vrk/";
const char* const PCIListFile = "pcilist.txt";
const char* const NICListFile = "niclist.txt";
const char* const PCINameFile = "pci.ids";

namespace {

// 16 << 20 is 16777216 bytes. The error text in readInstallFile spells this limit out as "16 MB",
// so the two have to change together.
constexpr std::size_t kMaxFile = 16u << 20;

// The result is a view into the caller's characters and is valid only while that string lives
// unchanged. Text made of blanks alone gives an empty view.
std::string_view trimmed(std::string_view s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

std::string trim(const std::string& s) { return std::string(trimmed(s)); }

// A hexadecimal number of 1 to `maxDigits` digits at text[pos...]; advances pos.
bool hexField(const std::string& text, std::size_t& pos, std::size_t maxDigits, int& value) {
    std::size_t n = 0;
    value = 0;
    // The cast to unsigned char is needed because isxdigit is undefined for negative char values,
    // which bytes above 7F can be.
    while (pos < text.size() && n < maxDigits && std::isxdigit(static_cast<unsigned char>(text[pos]))) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos])));
        // "1f" gives 1, then 1 * 16 + 15 = 31. With at most 4 digits, as the callers here ask, the
        // value stays within FFFF and cannot overflow.
        value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
        ++pos;
        ++n;
    }
    // A further hex digit makes the field too long, so "12345" with a limit of 4 fails instead of
    // being read as 1234. On failure pos has still moved past the digits read.
    return n > 0 && !(pos < text.size() && std::isxdigit(static_cast<unsigned char>(text[pos])));
}

bool expect(const std::string& text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

// Works on a local address and copies it to `out` as the last step, so a refused text leaves the
// caller's value as it was.
bool parsePCIAddress(const std::string& raw, PCIAddress& out) {
    const std::string text = trim(raw);
    PCIAddress a;
    std::size_t pos = 0;
    int first = 0;
    // Whether this number is a segment or a bus shows only after the second one, hence up to 4
    // digits for both.
    if (!hexField(text, pos, 4, first) || !expect(text, pos, ':')) return false;
    int second = 0;
    if (!hexField(text, pos, 4, second)) return false;
    // A second colon decides the form. "0000:04:00.0" gives segment 0, bus 4, device 0; "04:00.0"
    // has none, so its first number 4 is the bus and its second 0 the device.
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        a.segment = first;
        a.bus = second;
        if (!hexField(text, pos, 2, a.device)) return false;
    } else {
        a.bus = first;
        a.device = second;
    }
    if (!expect(text, pos, '.') || !hexField(text, pos, 1, a.function) || pos != text.size()) return false;
    // The digit limits alone admit too much: "100:00.0" reads as bus 256 and is refused here, as
    // is function 8 to f.
    if (a.bus > 0xFF || a.device > 0x1F || a.function > 7) return false;
    out = a;
    return true;
}

std::vector<PCIListEntry> parsePCIList(const std::string& text, std::vector<std::string>* skipped) {
    std::vector<PCIListEntry> entries;
    std::istringstream in(text);
    std::string line, heading;
    bool open = false;
    PCIListEntry current;
    bool haveAddress = false;
    // Closes the block being read: stored when its address was readable, else reported by its
    // heading. It runs at each new heading and once after the loop, since no heading follows the
    // last block.
    auto finish = [&]() {
        if (!open) return;
        if (haveAddress)
            entries.push_back(current);
        else if (skipped)
            skipped->push_back(heading);
        open = false;
    };
    while (std::getline(in, line)) {
        if (trimmed(line).empty()) continue;
        // Tested on the raw line, because trimming would remove the indentation that tells a
        // heading from a key line.
        if (line[0] != ' ' && line[0] != '\t') {
            finish();
            open = true;
            heading = trimmed(line);
            current = PCIListEntry();
            haveAddress = false;
            continue;
        }
        if (!open) continue;
        // Splitting at the first colon keeps the colons inside an address: "Address: 0000:04:00.0"
        // yields the value "0000:04:00.0".
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view whole(line);
        const std::string_view key = trimmed(whole.substr(0, colon));
        const std::string_view value = trimmed(whole.substr(colon + 1));
        if (key == "Address") {
            current.address = value;
            // The block's address comes from this key and not from its heading. If the key is
            // repeated, the last one decides, also on whether the block is kept.
            haveAddress = parsePCIAddress(current.address, current.where);
        } else if (key == "VMkernel Name") {
            current.vmkernelName = value;
        }
    }
    finish();
    return entries;
}

std::vector<NICListEntry> parseNICList(const std::string& text) {
    std::vector<NICListEntry> entries;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream cols(line);
        std::string name, address;
        // Needs two columns, which drops blank lines too and guarantees that name[0] exists below.
        // Further columns, such as the driver, are not read.
        if (!(cols >> name >> address)) continue;
        if (name == "Name" || name[0] == '-') continue;
        NICListEntry e;
        e.name = name;
        if (parsePCIAddress(address, e.where)) entries.push_back(e);
    }
    return entries;
}

void PCINames::parse(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int vendor = -1;
    while (std::getline(in, line)) {
        // Lets files with CRLF line ends parse alike; a line holding only "\r" becomes empty and
        // is skipped.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The class list at the end of the file ("C cc  name") is not read.
        if (line[0] == 'C' && line.size() > 1 && line[1] == ' ') break;
        std::size_t pos = 0;
        const bool device = line[0] == '\t';
        if (device) {
            if (line.size() > 1 && line[1] == '\t') continue;  // subsystem line
            pos = 1;
        }
        int id = 0;
        const std::size_t start = pos;
        // hexField also accepts shorter numbers, so the distance moved is checked: an id must have
        // exactly four digits.
        if (!hexField(line, pos, 4, id) || pos - start != 4) continue;
        const std::string name = trim(line.substr(pos));
        if (name.empty()) continue;
        if (!device) {
            // Remembered for the device lines that follow; while it is still -1, device lines are
            // dropped.
            vendor = id;
            _vendors[static_cast<std::uint16_t>(id)] = name;
        } else if (vendor >= 0) {
            // Vendor and device share one key: 15B3 and 1007 give 15B31007. A later line with the
            // same key replaces the earlier name.
            _devices[(static_cast<std::uint32_t>(vendor) << 16) | static_cast<std::uint32_t>(id)] = name;
        }
    }
}

std::string PCINames::vendorName(std::uint16_t vendor) const {
    const auto it = _vendors.find(vendor);
    if (it != _vendors.end()) return it->second;
    char text[16];
    std::snprintf(text, sizeof text, "Vendor %04x", vendor);
    return text;
}

std::string PCINames::deviceName(std::uint16_t vendor, std::uint16_t device) const {
    const auto it = _devices.find((static_cast<std::uint32_t>(vendor) << 16) | device);
    if (it != _devices.end()) return it->second;
    char text[16];
    std::snprintf(text, sizeof text, "Device %04x", device);
    return text;
}

bool readInstallFile(const std::string& name, std::string& text, std::string& error) {
    const std::string path = VRK::sys::mapPath(std::string(InstallDirectory) + name);
    std::vector<std::uint8_t> bytes;
    // One byte more than allowed tells a file that is too large.
    if (!VRK::sys::readFileBounded(path, kMaxFile + 1, bytes, error)) return false;
    if (bytes.size() > kMaxFile) {
        error = path + " is larger than 16 MB";
        return false;
    }
    // Reached only after both checks, so `text` keeps its old content when the read fails.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

}  // namespace pci
}  // namespace VRK
