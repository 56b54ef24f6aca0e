// The simulated NIC device nodes (device kind "nic"): for every legacy
// interface of sim/nics.json the driver directory entry
// "/vmfs/devices/char/vmkdriver/<name>" and the node "/dev/<name>", whose
// opens answer the ethtool requests (SIOCETHTOOL), SIOCGIFHWADDR and the
// NetXen driver's private request from the description at the time of the
// request.  Registers the kind with the device seam when the library is
// loaded.
#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <net/if_arp.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <exception>
#include <mutex>
#include <optional>

#include "Devices.h"
#include "JsonValues.h"
#include "NicSim.h"

namespace nicsim {
namespace {

constexpr const char* kDriverDirectory = "/vmfs/devices/char/vmkdriver/";
constexpr unsigned long kNetXenPrivateRequest = SIOCDEVPRIVATE + 1;  // 0x89F1
constexpr const char* kNetXenDriver = "nx_nic";

struct Command {
    uint32_t code;
    const char* name;
};

// A command needs an entry here as well as a case in ethtool(): codes missing from this table are
// refused before the switch. The names appear in the records and in the fault points, so scenarios
// depend on their spelling.
constexpr Command kCommands[] = {
    {ETHTOOL_GDRVINFO, "GDRVINFO"}, {ETHTOOL_GLINK, "GLINK"},         {ETHTOOL_GSET, "GSET"},
    {ETHTOOL_GSTRINGS, "GSTRINGS"}, {ETHTOOL_GSTATS, "GSTATS"},       {ETHTOOL_GCOALESCE, "GCOALESCE"},
    {ETHTOOL_GWOL, "GWOL"},         {ETHTOOL_GPERMADDR, "GPERMADDR"},
};

const char* commandName(uint32_t code) {
    for (const Command& c : kCommands)
        if (c.code == code) return c.name;
    return nullptr;
}

// Copies the record out of the caller's memory, which need not be aligned for it. The caller's
// buffer must hold sizeof(Record) bytes. Handlers change the copy and write it back, so fields
// they do not set return as they were sent.
template <typename Record>
Record readRecord(const void* from) {
    Record r;
    std::memcpy(&r, from, sizeof r);
    return r;
}

// One object stands for one open of a node. The interface it answers for comes from the name in
// each request, not from the path.
class NicNode : public VRK::sys::SimulatedDevice {
public:
    explicit NicNode(std::string path) : path_(std::move(path)) {}

    int ioctl(unsigned long request, void* arg) override {
        if (arg == nullptr) return fail(EFAULT);
        struct ifreq ifr;
        std::memcpy(&ifr, arg, sizeof ifr);
        // A name without a terminating zero would make the string built below read past the field.
        if (::strnlen(ifr.ifr_name, IFNAMSIZ) == IFNAMSIZ) return fail(EINVAL);
        const std::string name = ifr.ifr_name;
        try {
            if (request == SIOCETHTOOL) return ethtool(name, ifr.ifr_data);
            // This answer goes into the ifreq itself, so the handler gets arg; the other two
            // requests answer in the memory ifr_data points to.
            if (request == SIOCGIFHWADDR) return hardwareAddress(name, static_cast<struct ifreq*>(arg));
            if (request == kNetXenPrivateRequest) return netXen(name, ifr.ifr_data);
        } catch (const std::exception&) {
            return fail(EIO);  // an unreadable description
        }
        // Handled requests write their own record; this one keeps a trace of a request that is not
        // known.
        vrksim::record("nics.ioctl", name + " " + hex(request));
        return fail(ENOTTY);
    }

private:
    static int fail(int err) {
        errno = err;
        return -1;
    }

    static std::string hex(unsigned long v) {
        char b[24];
        std::snprintf(b, sizeof b, "0x%lx", v);
        return b;
    }

    // A fault on `what` of this interface ("nics.ioctl[vmnic0:GLINK]"): the
    // result to give, errno set.
    static std::optional<int> fault(const std::string& name, const std::string& what) {
        // A fault without an error number gives EIO. The optional separates a fault with rc 0,
        // where the call returns 0 and leaves the caller's data as it was, from no fault at all.
        if (auto f = vrksim::checkFault("nics.ioctl[" + name + ":" + what + "]")) {
            errno = f->err ? f->err : EIO;
            return f->rc;
        }
        return std::nullopt;
    }

    int ethtool(const std::string& name, void* data) {
        if (data == nullptr) return fail(EFAULT);
        // Each ethtool record begins with its 32-bit command code, so the code can be read before
        // the record's type is known.
        const uint32_t code = readRecord<uint32_t>(data);
        const char* command = commandName(code);
        vrksim::record("nics.ioctl", name + " SIOCETHTOOL " + (command ? command : hex(code)));
        if (command == nullptr) return fail(EOPNOTSUPP);
        // Faults come before the lookup, so a scenario can also set one for an interface that is
        // not described.
        if (auto rc = fault(name, command)) return *rc;
        const FoundInterface nic = findByName(name, Family::Legacy);
        if (!nic) return fail(ENODEV);
        switch (code) {
            case ETHTOOL_GDRVINFO:
                return driverInfo(*nic, data);
            case ETHTOOL_GLINK: {
                auto v = readRecord<ethtool_value>(data);
                v.data = flag(*nic, "link", false) ? 1 : 0;
                std::memcpy(data, &v, sizeof v);
                return 0;
            }
            case ETHTOOL_GSET:
                return settings(*nic, data);
            case ETHTOOL_GSTRINGS:
                return strings(*nic, data);
            case ETHTOOL_GSTATS:
                return statistics(*nic, data);
            case ETHTOOL_GCOALESCE: {
                auto c = readRecord<ethtool_coalesce>(data);
                // The only field filled; the other coalescing values return as the caller sent
                // them.
                c.rate_sample_interval = static_cast<uint32_t>(vrksim::number(*nic, "sampleInterval", 0));
                std::memcpy(data, &c, sizeof c);
                return 0;
            }
            case ETHTOOL_GWOL: {
                auto w = readRecord<ethtool_wolinfo>(data);
                w.supported = static_cast<uint32_t>(vrksim::number(*nic, "wolSupported", 0));
                w.wolopts = static_cast<uint32_t>(vrksim::number(*nic, "wolEnabled", 0));
                std::memcpy(data, &w, sizeof w);
                return 0;
            }
            case ETHTOOL_GPERMADDR: {
                auto p = readRecord<ethtool_perm_addr>(data);
                // The driver's address length: 6 but for a scenario.
                const auto length = static_cast<uint32_t>(vrksim::number(*nic, "permanentMacLength", 6));
                // p.size is the room the caller has for the address. A room of 4 for 6 bytes is
                // refused, and so is a described length of 8 however large the room, which limits
                // the copy below to 6 bytes.
                if (p.size < length || length > 6) return fail(EOVERFLOW);
                p.size = length;
                std::memcpy(data, &p, sizeof p);
                const auto bytes = mac(*nic, "permanentMac");
                // The address follows directly after the fixed part of the record, so the caller's
                // buffer must reach length bytes beyond it.
                std::memcpy(static_cast<unsigned char*>(data) + sizeof p, bytes.data(), length);
                return 0;
            }
            default:
                break;
        }
        return fail(EOPNOTSUPP);
    }

    int driverInfo(const json& nic, void* data) {
        auto d = readRecord<ethtool_drvinfo>(data);
        const bool fill = flag(nic, "unterminatedTexts", false);
        copySlot(reinterpret_cast<unsigned char*>(d.driver), sizeof d.driver, text(nic, "driver"), fill);
        copySlot(reinterpret_cast<unsigned char*>(d.version), sizeof d.version, text(nic, "driverVersion"),
                 fill);
        copySlot(reinterpret_cast<unsigned char*>(d.fw_version), sizeof d.fw_version,
                 text(nic, "firmwareVersion"), fill);
        // The "pci" text is used only when there is no "busInfo" key.
        const std::string bus = nic.contains("busInfo") ? text(nic, "busInfo") : text(nic, "pci");
        copySlot(reinterpret_cast<unsigned char*>(d.bus_info), sizeof d.bus_info, bus, fill);
        // Counted before this answer is noted below, so the first answer of an open gives the
        // count without growth. If 10 is reported and the list then grows to 12, a caller that
        // made room for 10 meets the overrun in room().
        d.n_stats = static_cast<uint32_t>(counters(nic, grown(nic)).size());
        std::memcpy(data, &d, sizeof d);
        // Locked only now because grown() above takes the same mutex, which is not recursive;
        // locking at the top would deadlock.
        std::lock_guard<std::mutex> lock(mutex_);
        ++driverInfoAnswered_;
        return 0;
    }

    static int settings(const json& nic, void* data) {
        auto c = readRecord<ethtool_cmd>(data);
        const uint64_t speed = vrksim::number(nic, "speed", 0xFFFF);
        // The speed is split over two 16-bit fields: 100000 is 0x186A0, giving speed 0x86A0
        // (34464) and speed_hi 1. The default 0xFFFF gives speed_hi 0.
        c.speed = static_cast<uint16_t>(speed);
        c.speed_hi = static_cast<uint16_t>(speed >> 16);
        const std::string duplex = text(nic, "duplex");
        // Any text other than "full" and "half" is answered as unknown.
        c.duplex = duplex == "full" ? DUPLEX_FULL : duplex == "half" ? DUPLEX_HALF : DUPLEX_UNKNOWN;
        c.port = static_cast<uint8_t>(vrksim::number(nic, "connector", PORT_TP));
        c.autoneg = flag(nic, "autoneg", false) ? AUTONEG_ENABLE : AUTONEG_DISABLE;
        std::memcpy(data, &c, sizeof c);
        return 0;
    }

    int strings(const json& nic, void* data) {
        auto h = readRecord<ethtool_gstrings>(data);
        // Only the names of the statistics are offered; the other string sets are refused.
        if (h.string_set != ETH_SS_STATS) return fail(EOPNOTSUPP);
        const auto list = counters(nic, grown(nic));
        // strings() and statistics() take their lists from the same call, so the name in slot i
        // belongs to value i as long as the description and the growth stay the same between the
        // two requests.
        const std::size_t n = room(text(nic, "name"), "GSTRINGS", list.size(), h.len);
        const bool fill = flag(nic, "unterminatedNames", false);
        unsigned char* out = static_cast<unsigned char*>(data) + sizeof h;
        for (std::size_t i = 0; i < n; ++i)
            copySlot(out + i * ETH_GSTRING_LEN, ETH_GSTRING_LEN, list[i].first, fill);
        // Tells the caller how many slots were filled, which may be fewer than it had room for.
        h.len = static_cast<uint32_t>(n);
        std::memcpy(data, &h, sizeof h);
        return 0;
    }

    int statistics(const json& nic, void* data) {
        auto h = readRecord<ethtool_stats>(data);
        const auto list = counters(nic, grown(nic));
        const std::size_t n = room(text(nic, "name"), "GSTATS", list.size(), h.n_stats);
        unsigned char* out = static_cast<unsigned char*>(data) + sizeof h;
        // Values are packed 8 bytes apart right after the header, in the order of the names.
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(out + i * sizeof(uint64_t), &list[i].second, sizeof(uint64_t));
        h.n_stats = static_cast<uint32_t>(n);
        std::memcpy(data, &h, sizeof h);
        return 0;
    }

    // Counters that appeared after the first driver information this open
    // answered (a driver whose count grows while it runs).
    std::size_t grown(const json& nic) const {
        std::lock_guard<std::mutex> lock(mutex_);
        // The growth depends on this open alone: an open that has not answered GDRVINFO sees none.
        return driverInfoAnswered_ > 0 ? vrksim::number(nic, "counterGrowth", 0) : 0;
    }

    // As many counters as the caller's record has room for; a driver with
    // more records an overrun (the kernel would have written them all).
    static std::size_t room(const std::string& name, const char* what, std::size_t count, uint32_t room) {
        if (count <= room) return count;
        vrksim::record("nics.overrun", name + " " + what + ": " + std::to_string(count) +
                                           " counters, room for " + std::to_string(room));
        return room;
    }

    static int hardwareAddress(const std::string& name, struct ifreq* out) {
        vrksim::record("nics.ioctl", name + " SIOCGIFHWADDR");
        if (auto rc = fault(name, "SIOCGIFHWADDR")) return *rc;
        const FoundInterface nic = findByName(name, Family::Legacy);
        if (!nic) return fail(ENODEV);
        const auto bytes = mac(*nic, "mac");
        struct ifreq ifr;
        std::memcpy(&ifr, out, sizeof ifr);
        ifr.ifr_hwaddr.sa_family = ARPHRD_ETHER;
        // The field is longer than the 6 address bytes, so clearing it first leaves no bytes of
        // the caller's request behind the address.
        std::memset(ifr.ifr_hwaddr.sa_data, 0, sizeof ifr.ifr_hwaddr.sa_data);
        std::memcpy(ifr.ifr_hwaddr.sa_data, bytes.data(), 6);
        std::memcpy(out, &ifr, sizeof ifr);
        return 0;
    }

    // The NetXen driver's register read (96-byte record: command at 0,
    // register address at 8, length at 16, driver result at 20, data at 24):
    // the interface's "partitionInfo" word.  Other drivers do not know it.
    static int netXen(const std::string& name, void* data) {
        vrksim::record("nics.ioctl", name + " " + hex(kNetXenPrivateRequest));
        if (auto rc = fault(name, "PRIVATE")) return *rc;
        const FoundInterface nic = findByName(name, Family::Legacy);
        if (!nic) return fail(ENODEV);
        // Tested before the data pointer, so another driver's interface answers EOPNOTSUPP even
        // for a null pointer.
        if (text(*nic, "driver") != kNetXenDriver) return fail(EOPNOTSUPP);
        if (data == nullptr) return fail(EFAULT);
        unsigned char* record = static_cast<unsigned char*>(data);
        const uint32_t value = static_cast<uint32_t>(vrksim::number(*nic, "partitionInfo", 0));
        const uint32_t driverResult = static_cast<uint32_t>(vrksim::number(*nic, "partitionResult", 0));
        // Only bytes 20 to 27 are written. The command and register address in the record are not
        // looked at, so each register reads as the same word.
        std::memcpy(record + 20, &driverResult, 4);
        std::memcpy(record + 24, &value, 4);
        return 0;
    }

    std::string path_;
    // Mutable because grown() is const and still has to lock. It guards the count below.
    mutable std::mutex mutex_;
    int driverInfoAnswered_ = 0;
};

// Calls `visit(node)` for every node the nics document describes, in order;
// stops when it returns true.
void eachDescribedNode(const VRK::sys::NodeVisit& visit) {
    // The local pointer keeps the document alive for the whole walk.
    const std::shared_ptr<const json> doc = vrksim::view("nics");
    for (const json& nic : interfaceList(*doc)) {
        if (familyOf(nic) != Family::Legacy) continue;
        const std::string name = text(nic, "name");
        // The name becomes the last part of both paths. An empty one would name the directory
        // itself, and one with a slash would land in another directory.
        if (name.empty() || name.find('/') != std::string::npos) continue;
        if (visit(VRK::sys::SimulatedNode{kDriverDirectory + name, VRK::sys::NodeKind::Character})) return;
        if (visit(VRK::sys::SimulatedNode{"/dev/" + name, VRK::sys::NodeKind::Character})) return;
    }
}

// Null with errno set is a failed open, ENOENT unless the fault names another error. The attempt
// is recorded first, so failed opens show as well.
std::unique_ptr<VRK::sys::SimulatedDevice> openNode(const std::string& path) {
    vrksim::record("nics.open", path);
    if (auto f = vrksim::checkFault("nics.open[" + path + "]")) {
        errno = f->err ? f->err : ENOENT;
        return nullptr;
    }
    return std::make_unique<NicNode>(path);
}

// The initializer runs while the library is loaded, which is what makes the registration happen.
// The document is passed as a function, so it is fetched when needed and not at load time.
const bool registered = [] {
    VRK::sys::registerDeviceKind(
        "nic", VRK::sys::walkedDeviceKind([] { return vrksim::view("nics"); }, eachDescribedNode, openNode));
    return true;
}();

}  // namespace
}  // namespace nicsim
