// Controller discovery: the board whitelist, the scans of the device
// directories, the name test and the probe.
#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "Devices.h"
#include "LastingObject.h"
#include "QzZorc.h"
#include "qzsgio.h"

namespace {

struct Board {
    std::uint32_t id;
    char name[16];
    int length;
};

// The whitelist (newest first) and the device-layout flag: the library's
// only process-wide state.  Discovery fills them before the event broker's
// thread reads them; the lock keeps a late reader safe all the same.
struct State {
    std::mutex mutex;
    std::vector<Board> whitelist;
    bool flatLayout = false;
};

State& state() {
    static State* s = VRK::sys::lasting(new State);  // used by the broker until the process ends
    return *s;
}

const char kTree[] = "/dev/tvxss";
const char kDev[] = "/dev";
const char kVmkDriver[] = "/vmfs/devices/char/vmkdriver";

bool isDotEntry(const std::string& name) { return name == "." || name == ".."; }

// The first entry of a sorted listing other than "." and "..", or "".
std::string firstEntry(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (!isDotEntry(n)) return n;
    return "";
}

// What follows `prefix` in `name`; null when the name does not start so.
const char* afterPrefix(const std::string& name, const std::string& prefix) {
    return name.compare(0, prefix.size(), prefix) == 0 ? name.c_str() + prefix.size() : nullptr;
}

bool matchesNumber(const std::string& name, const std::string& prefix) {
    const char* rest = afterPrefix(name, prefix);
    int n;
    return rest && std::sscanf(rest, "%d", &n) == 1;
}

bool passesNameTest(const std::string& directory, const std::string& name, const std::string& prefix) {
    if (isDotEntry(name)) return false;
    if (prefix.empty() && directory.compare(0, 4, "/dev") == 0 && matchesNumber(name, "sg")) return true;
    if (prefix == "qzka")
        return matchesNumber(name, "qzka") || matchesNumber(name, "qzvka") || matchesNumber(name, "qzdka");
    const char* rest = afterPrefix(name, prefix);
    if (!rest) return false;
    int controller, drive, partition;
    if (std::sscanf(rest, "c%dd%dp%d", &controller, &drive, &partition) == 3) return false;
    return std::sscanf(rest, "c%dd%d", &controller, &drive) == 2 && drive == 0;
}

bool whitelisted(std::uint32_t boardId) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.whitelist.empty()) return true;
    return std::any_of(s.whitelist.begin(), s.whitelist.end(),
                       [&](const Board& b) { return b.id == boardId; });
}

bool whitelistedProduct(const unsigned char* product) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return std::any_of(s.whitelist.begin(), s.whitelist.end(), [&](const Board& b) {
        return b.length == 16 && std::memcmp(b.name, product, 16) == 0;
    });
}

void append(zorc_controller_node** list, const std::string& path) {
    auto* node = new (std::nothrow) zorc_controller_node();
    if (!node) return;  // that node is dropped
    std::snprintf(node->device_path, sizeof node->device_path, "%s", path.c_str());
    zorc_controller_node** end = list;
    while (*end) end = &(*end)->next;
    *end = node;
}

void probe(const std::string& directory, const std::string& name, zorc_controller_node** list) {
    char path[ZORC_PATH_MAX];
    std::snprintf(path, sizeof path, "%s/%s", directory.c_str(), name.c_str());
    const VRK::sys::NodeKind kind = VRK::sys::nodeKind(path);
    if (kind != VRK::sys::NodeKind::Character && kind != VRK::sys::NodeKind::Block) return;
    const int fd = VRK::sys::openDevice(path, O_RDWR);
    if (fd < 0) return;
    const unsigned char lun[8] = {};
    zorc_identify_controller_t identify;
    std::memset(&identify, 0, sizeof identify);
    kelvoarray_error_info_t err;
    bool keep = zorc_identify_controller(fd, lun, &identify, &err) == 0 && err.command_status == 0 &&
                whitelisted(zorc32_to_cpu(identify.bytes + 26));
    int sg;
    if (keep && std::sscanf(path, "/dev/sg%d", &sg) == 1) {
        unsigned char inquiry[40] = {};
        keep = qzsgio_do_inquiry(fd, 0, inquiry, sizeof inquiry) == 0 && (inquiry[0] & 0x1F) == 0x0C &&
               std::memcmp(inquiry + 8, "QZ      ", 8) == 0 && whitelistedProduct(inquiry + 16);
    }
    VRK::sys::closeDevice(fd);
    if (keep) append(list, path);
}

int treeScan(const std::string& directory, zorc_controller_node** list) {
    std::vector<std::string> names;
    if (!VRK::sys::listDirectory(directory, names)) return -1;
    const std::string first = firstEntry(names);
    if (first == "c0d0") {
        for (const std::string& n : names)
            if (passesNameTest(directory, n, "")) probe(directory, n, list);
        return 0;
    }
    if (first == "host0" || first == "disc0") {
        int sum = 0;
        for (const std::string& n : names)
            if (!isDotEntry(n)) sum += treeScan(directory + "/" + n, list);
        return sum;
    }
    return -1;
}

int flatScan(const std::string& directory, zorc_controller_node** list) {
    std::vector<std::string> names;
    if (!VRK::sys::listDirectory(directory, names)) return -1;
    for (const char* prefix : {"tvxss-", "qzka", "qzvka", "qzdka"})
        for (const std::string& n : names)
            if (passesNameTest(directory, n, prefix)) probe(directory, n, list);
    std::lock_guard<std::mutex> lock(state().mutex);
    state().flatLayout = true;
    return 0;
}

int genericScan(zorc_controller_node** list) {
    std::vector<std::string> names;
    if (!VRK::sys::listDirectory(kDev, names)) return -1;
    for (const std::string& n : names)
        if (matchesNumber(n, "sg")) probe(kDev, n, list);
    return 0;
}

}  // namespace

extern "C" {

int zorc_whitelist_add_board(uint32_t board_id, const char* name, int length) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    for (const Board& b : s.whitelist)
        if (b.id == board_id) return 0;
    Board b{};
    b.id = board_id;
    b.length = std::max(0, std::min(length, 16));
    if (name) std::memcpy(b.name, name, static_cast<std::size_t>(b.length));
    try {
        s.whitelist.insert(s.whitelist.begin(), b);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    return 0;
}

void zorc_free_whitelist(void) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.whitelist.clear();
}

int zorc_flat_device_layout(void) {
    State& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.flatLayout;
}

int zorc_discover_controllers(struct zorc_controller_node** list) {
    if (!list) return -1;
    *list = nullptr;
    int a = treeScan(kTree, list);
    if (a != 0) {
        const int dev = flatScan(kDev, list);
        const int vmk = flatScan(kVmkDriver, list);
        a = dev != 0 || vmk != 0 ? -1 : 0;
    }
    const int b = genericScan(list);
    return a != 0 && b != 0 ? -1 : 0;
}

void zorc_free_controller_list(struct zorc_controller_node** list) {
    if (!list) return;
    while (*list) {
        zorc_controller_node* next = (*list)->next;
        delete *list;
        *list = next;
    }
}

}  // extern "C"
