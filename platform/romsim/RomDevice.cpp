// The ROM call device: each ioctl (request 0) is one ROM call on a 32-byte
// register block, answered from sim/memory.json at the time of the call.
#include <cerrno>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "Devices.h"
#include "LastingObject.h"
#include "QRVRegisters.h"
#include "RomSim.h"
#include "SimMemory.h"
#include "SimState.h"

using vrksim::json;

namespace romsim {
namespace {

constexpr std::size_t kMaxCalls = 65536;

struct CallLog {
    std::mutex mutex;
    std::deque<RomCall> calls;
};

CallLog& callLog() {
    static CallLog* log = VRK::sys::lasting(new CallLog);
    return *log;
}

std::string hex4(uint16_t v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", v);
    return text;
}

bool fault(const std::string& point) { return vrksim::checkFault(point).has_value(); }

using vrksim::memory::element;
using vrksim::memory::number;

// Module data bits: present, degraded, failed, in use, spare.
uint32_t moduleBits(const json& m) {
    if (m.contains("rawStatus")) return number(m, "rawStatus");
    uint32_t bits = number(m, "present") ? 0x01 : 0;
    const uint32_t state = number(m, "state");
    if (state == 1) bits |= 0x02;
    if (state == 2) bits |= 0x04;
    if (number(m, "usage") == 1) bits |= 0x08;
    if (number(m, "spare")) bits |= 0x10;
    return bits;
}

uint32_t infoByte(const json& m, std::size_t i) { return element(m, "info", i) & 0xFF; }

// Group g's board mask (bit n-1 for board n); all ones past the list.
uint32_t groupMask(const json& doc, std::size_t group) {
    if (group == 0) return 0xFFFFFFFFu;
    return element(doc, "mirrorGroups", group - 1, 0xFFFFFFFFu);
}

// Fills the result registers of one call; false sets carry.
bool answer(_CMN_REGISTERS& r) {
    const std::shared_ptr<const json> held = vrksim::memory::document();
    const json& doc = *held;
    const uint8_t bl = qrv::bl(r), bh = qrv::bh(r);
    switch (qrv::ax(r)) {
        case qrv::QUERY_MODE:
            r.eax = number(doc, "activeMode");
            return true;
        case qrv::CONFIGURED_MODE:
            r.eax = number(doc, "configuredMode");
            return true;
        case qrv::CAPABILITIES:
            r.eax = number(doc, "capabilities");
            return true;
        case qrv::SUBSYSTEM_STATUS:
            r.eax = number(doc, "subsystemStatus");
            return true;
        case qrv::BOARD_STATUS: {
            const json b = vrksim::memory::board(doc, bl);
            r.eax = b.empty() ? 2 : number(b, "status");  // a board not described is not installed
            uint32_t flags = 0;
            for (std::size_t i = 0; i < 4; ++i)
                if (element(b, "flags", i)) flags |= 1u << i;
            r.ebx = (r.ebx & ~0xFFu) | flags;
            return true;
        }
        case qrv::READ_SPD_BYTE: {
            const uint16_t offset = qrv::upperEbx(r);
            const auto image = vrksim::memory::spd(doc, bl, bh);
            if (offset >= image.size() || fault("rom.spd[" + std::to_string(offset) + "]")) {
                r.eax = 1;  // the byte cannot be read
                return true;
            }
            r.eax = 0;
            r.ebx = (r.ebx & ~0xFFu) | image[offset];
            return true;
        }
        case qrv::MODULE_DATA: {
            const json m = vrksim::memory::module(doc, bl, bh);
            r.eax = moduleBits(m);
            r.ebx = infoByte(m, 0) | (infoByte(m, 1) & 0x0F) << 8 | infoByte(m, 2) << 16;
            return true;
        }
        case qrv::RESILIENCY_GROUPS: {
            const json groups = doc.value("mirrorGroups", json::array());
            if (!groups.is_array() || groups.empty()) {
                r.eax = 0xFF;  // no mirror groups
                return true;
            }
            r.eax = 0;
            for (std::size_t g = 1; g <= 4 && g <= groups.size(); ++g)
                r.eax |= (groupMask(doc, g) & 0xFF) << (8 * (g - 1));
            return true;
        }
        case qrv::RESILIENCY_GROUP: {
            const json groups = doc.value("mirrorGroups", json::array());
            const uint32_t count = groups.is_array() ? static_cast<uint32_t>(groups.size()) : 0;
            uint8_t echoed = bl;
            if (auto f = vrksim::checkFault("rom.echoGroup")) echoed = static_cast<uint8_t>(f->rc);
            r.eax = groupMask(doc, bl);
            r.ebx = echoed | (count & 0xFF) << 8;
            return true;
        }
        case qrv::GET_EVENT: {
            auto event = vrksim::memory::popEvent();
            if (!event) {
                r.eax = 0;  // the queue is empty
                return true;
            }
            const json& e = *event;
            r.eax = (number(e, "type") & 0xFFFF) | (number(e, "subtype") & 0xFFFF) << 16;
            r.ebx = (number(e, "dimm") & 0xFF) | (number(e, "board") & 0xFF) << 8 |
                    (number(e, "group") ? 1u << 16 : 0);
            if (e.contains("ecx"))
                r.ecx = number(e, "ecx");
            else
                r.ecx = (number(e, "offset") & 0xFF) | (number(e, "operation") & 0xFF) << 8 |
                        (number(e, "value") & 0xFF) << 16 | (number(e, "value2") & 0xFF) << 24;
            return true;
        }
        default:
            return false;
    }
}

class RomDevice : public VRK::sys::SimulatedDevice {
public:
    int ioctl(unsigned long request, void* arg) override {
        if (request != qrv::IoctlRequest || !arg) {
            errno = EINVAL;
            return -1;
        }
        _CMN_REGISTERS r;
        std::memcpy(&r, arg, sizeof r);
        record(r);
        const std::string ax = hex4(qrv::ax(r));
        if (auto f = vrksim::checkFault("rom.ioctl[" + ax + "]")) {
            errno = f->err ? f->err : EIO;
            return f->rc < 0 ? f->rc : -1;
        }
        if (auto f = vrksim::checkFault("rom.ioctl")) {
            errno = f->err ? f->err : EIO;
            return f->rc < 0 ? f->rc : -1;
        }
        bool ok = answer(r);
        if (!ok || fault("rom.carry[" + ax + "]"))
            r.eflags |= qrv::Carry;
        else
            r.eflags &= ~qrv::Carry;
        std::memcpy(arg, &r, sizeof r);
        return 0;
    }

private:
    static void record(const _CMN_REGISTERS& r) {
        RomCall c;
        c.ax = qrv::ax(r);
        c.bl = qrv::bl(r);
        c.bh = qrv::bh(r);
        c.upperEbx = qrv::upperEbx(r);
        c.thread = std::this_thread::get_id();
        CallLog& log = callLog();
        std::lock_guard<std::mutex> lock(log.mutex);
        vrksim::keepCall(log.calls, c, kMaxCalls);
    }
};

// Asked on every device look-up: the memory document is read in place.
std::vector<VRK::sys::SimulatedNode> romNodes() {
    const std::shared_ptr<const json> held = vrksim::view("memory");
    const json& doc = *held;
    if (!doc.is_object() || !doc.value("romDriver", false)) return {};
    return {{qrv::DevicePath, VRK::sys::NodeKind::Character}};
}

std::unique_ptr<VRK::sys::SimulatedDevice> openRom(const std::string& path) {
    if (auto f = vrksim::checkFault("rom.open[" + path + "]")) {
        errno = f->err ? f->err : ENOENT;
        return nullptr;
    }
    return std::make_unique<RomDevice>();
}

const bool registered = [] {
    VRK::sys::registerDeviceKind("rom", {romNodes, openRom});
    return true;
}();

}  // namespace

std::vector<RomCall> calls() {
    CallLog& log = callLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    return {log.calls.begin(), log.calls.end()};
}

void clearCalls() {
    CallLog& log = callLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    log.calls.clear();
}

std::size_t callCount(uint16_t ax) {
    CallLog& log = callLog();
    std::lock_guard<std::mutex> lock(log.mutex);
    std::size_t n = 0;
    for (const RomCall& c : log.calls)
        if (c.ax == ax) ++n;
    return n;
}

}  // namespace romsim
