// Stand-in of the driver-management library (libvmkmgmt) with the two
// simulated native NIC drivers, elxnet and nmlx4_en, answering from the
// simulated server's sim/nics.json (described in sim/README.md).
//
// Every signature is checked field by field against the driver's own (the
// tables below are the drivers' view, written apart from the interface
// layer's), and every request record against the callback it goes to.  A
// mismatch is refused with a non-zero result and recorded as
// "vmkmgmt.refused", which is how the tests see a wire error.  Results are
// written only at their fields and never beyond the callback's result size.
#include "vmkmgmt.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "JsonValues.h"
#include "LastingObject.h"
#include "NicSim.h"
#include "VmkMgmtControl.h"

using nicsim::Family;
using nicsim::json;

namespace {

// Plays both the management library and the drivers behind it. Opening compares the caller's
// signature with a driver's table and, if it matches, stores a new handle that points to that
// driver. An invocation turns the handle back into the driver, checks the request against the
// shape of its callback, finds the interface by the key in the request and writes the simulated
// values into the result. Destroying removes the handle. The open handles and their counts are
// shared by all callers behind one mutex, while the driver tables do not change once built.
constexpr uint32_t kVersion = 0x01000000;
constexpr uint64_t kFirstCallback = 16;
constexpr int kRefused = 1;

// What a descriptor must declare for its two parameters, request first and result second. A
// descriptor has room for four, and mismatch() wants zeros in the other two.
struct CallbackShape {
    uint32_t requestSize;
    uint32_t resultSize;
    uint32_t types[2];
};

struct Driver {
    Family family;
    const char* name;
    const char* vendor;
    uint64_t cookie;
    std::vector<CallbackShape> callbacks;  // ids 16, 17, ...
    // The status word is the last four bytes of the usual request: 24 of 28 for elxnet, 32 of 36
    // for nmlx4_en.
    std::size_t statusOffset;              // of the request record
    std::size_t nameSlot;                  // width of a statistics name slot
    // Fits the result sizes below, with a four-byte count in front: 4 + 42 * 1200 = 50404 for
    // elxnet names and 4 + 8 * 1200 = 9604 for its values; 4 + 64 * 256 = 16388 and 4 + 8 * 256 =
    // 2052 for nmlx4_en. Change a size and its slot count together.
    std::size_t slots;                     // statistics slots of the result buffers
};

// Built once and not changed afterwards, so a pointer to an entry stays good for as long as a
// handle holds it. The position in the callback list is the id minus 16, so inserting a shape in
// the middle renumbers those after it.
const std::vector<Driver>& drivers() {
    static const std::vector<Driver> d = {
        // clang-format off
        {Family::Elxnet, "elxnetMgmtToKernel", "emulex", 401,
         {{28, 12288, {2, 1}}, {28, 1540, {2, 1}}, {28, 65536, {2, 2}}, {28, 209, {2, 1}}, {28, 4, {2, 1}},
          {28, 167, {2, 1}}, {28, 192, {2, 1}}, {28, 24, {2, 1}}, {28, 16, {2, 1}}, {28, 6, {2, 1}},
          {28, 4, {2, 1}}, {28, 50404, {2, 1}}, {28, 9604, {2, 1}}},
         24, 42, 1200},
        {Family::Nmlx4en, "nmlx4_en_mgmtIF", "Mellanox", 444,
         {{36, 128, {2, 1}}, {36, 6, {2, 1}}, {36, 4, {2, 1}}, {36, 804, {2, 1}}, {36, 24, {2, 1}},
          {36, 64, {2, 1}}, {36, 4, {2, 1}}, {36, 16388, {2, 1}}, {36, 2052, {2, 1}}, {5, 69, {0, 1}},
          {36, 5, {2, 1}}},
         32, 64, 256},
        // clang-format on
    };
    return d;
}

struct Library {
    std::mutex mutex;
    // The last handle given out. It is raised before use, so the first handle is 0x4D01, and
    // closing a handle does not free its number for the next open.
    uint32_t next = 0x4D00;
    std::map<vmk_MgmtUserHandle, const Driver*> open;
    vmkmgmtsim::HandleCounts counts;
};

Library& library() {
    static Library* l = VRK::sys::lasting(new Library);  // outlives every caller's static destructors
    return *l;
}

int refuse(const std::string& why) {
    vrksim::record("vmkmgmt.refused", why);
    return kRefused;
}

// Compares the whole field, padding included: bytes left over after the terminator make it differ,
// even though the text reads the same. A field of another width does not match either.
bool fixedText(const char* field, std::size_t width, const char* expected) {
    char want[VMK_MGMT_NAME_LEN] = {};
    std::memcpy(want, expected, std::min(std::strlen(expected), sizeof want));
    return width == sizeof want && std::memcmp(field, want, sizeof want) == 0;
}

// Why the signature differs from the driver's, or "" when it matches.
std::string mismatch(const vmk_MgmtApiSignature& sig, const Driver& d) {
    const vmk_MgmtSignatureRecord& r = sig.record;
    if (r.version != kVersion) return "revision";
    if (!fixedText(r.vendor, sizeof r.vendor, d.vendor)) return "vendor";
    // Has to come before the loop over the table, which takes its length from the driver and would
    // otherwise read past a shorter table.
    if (r.numCallbacks != d.callbacks.size()) return "callback count " + std::to_string(r.numCallbacks);
#if UINTPTR_MAX > 0xFFFFFFFFu
    // Here the record's own address word must stay zero, and the table is reached through
    // vmk_MgmtCallbackTableOf.
    if (r.callbacks != 0) return "table address word on a 64-bit build";
#endif
    const vmk_MgmtCallbackInfo* table = vmk_MgmtCallbackTableOf(sig);
    if (table == nullptr) return "no descriptor table";
    for (std::size_t i = 0; i < d.callbacks.size(); ++i) {
        const vmk_MgmtCallbackInfo& c = table[i];
        const CallbackShape& want = d.callbacks[i];
        const std::string at = "descriptor " + std::to_string(i) + ": ";
        if (c.location != 1 || c.callback != 0 || c.synchronous != 1) return at + "header words";
        if (c.numParms != 2 || c.reserved[0] != 0 || c.reserved[1] != 0) return at + "parameter count";
        if (c.parmSizes[0] != want.requestSize || c.parmSizes[1] != want.resultSize || c.parmSizes[2] != 0 ||
            c.parmSizes[3] != 0)
            return at + "parameter sizes";
        if (c.parmTypes[0] != want.types[0] || c.parmTypes[1] != want.types[1] || c.parmTypes[2] != 0 ||
            c.parmTypes[3] != 0)
            return at + "type codes";
        // Ids run on without gaps in table order, so descriptor 4 must carry id 20.
        if (vmk_MgmtCallbackIdOf(c) != kFirstCallback + i) return at + "callback id";
    }
    return "";
}

const Driver* driverNamed(const char* name) {
    for (const Driver& d : drivers())
        if (fixedText(name, VMK_MGMT_NAME_LEN, d.name)) return &d;
    return nullptr;
}

// A value that does not fit whole is left out, not cut. memcpy is used because the offset need not
// be aligned for a 32-bit write.
void put32(unsigned char* buffer, std::size_t size, std::size_t at, uint32_t v) {
    if (at + 4 <= size) std::memcpy(buffer + at, &v, 4);
}

void put8(unsigned char* buffer, std::size_t size, std::size_t at, uint8_t v) {
    if (at < size) buffer[at] = v;
}

void putText(unsigned char* buffer, std::size_t size, std::size_t at, std::size_t width,
             const std::string& v) {
    if (at + width <= size) nicsim::copySlot(buffer + at, width, v, false);
}

// A missing or unknown word gives 0, the same as no duplex.
uint32_t duplexCode(const json& nic) {
    const std::string d = nicsim::text(nic, "duplex");
    return d == "half" ? 1 : d == "full" ? 2 : 0;
}

// Fills the result of callback `id` for `nic` (the buffer is `size` bytes).
void answer(const Driver& d, uint64_t id, const json& nic, unsigned char* out, std::size_t size) {
    const uint32_t link = nicsim::flag(nic, "link", false) ? 1 : 0;
    const uint32_t speed = static_cast<uint32_t>(vrksim::number(nic, "speed", 0));
    // These helpers hold the layouts the two drivers share; the switches below differ in which id
    // leads to which layout.
    auto driverInfo = [&] {
        putText(out, size, 0, 32, nicsim::text(nic, "driver"));
        putText(out, size, 32, 32, nicsim::text(nic, "driverVersion"));
        putText(out, size, 64, 32, nicsim::text(nic, "firmwareVersion"));
    };
    auto wol = [&] {
        put32(out, size, 0, static_cast<uint32_t>(vrksim::number(nic, "wolSupported", 0)));
        put32(out, size, 4, static_cast<uint32_t>(vrksim::number(nic, "wolEnabled", 0)));
    };
    auto mac = [&] {
        const auto bytes = nicsim::mac(nic, "permanentMac");
        if (size >= 6) std::memcpy(out, bytes.data(), 6);
    };
    const auto counters = nicsim::counters(nic);
    // The full number of counters, not limited by the slots. With 1500 counters elxnet reports
    // 1500 here, while names and values each carry 1200.
    auto count = [&] { put32(out, size, 0, static_cast<uint32_t>(counters.size())); };
    const std::size_t shown = std::min(counters.size(), d.slots);
    auto names = [&] {
        put32(out, size, 0, static_cast<uint32_t>(shown));
        const bool fill = nicsim::flag(nic, "unterminatedNames", false);
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t at = 4 + d.nameSlot * i;
            if (at + d.nameSlot <= size) nicsim::copySlot(out + at, d.nameSlot, counters[i].first, fill);
        }
    };
    // Uses the same order and the same limit as names, so slot i of both buffers is one counter.
    // For elxnet, slot 2 has its name at 4 + 42 * 2 = 88 and its value at 4 + 8 * 2 = 20.
    auto values = [&] {
        put32(out, size, 0, static_cast<uint32_t>(shown));
        for (std::size_t i = 0; i < shown; ++i) {
            const std::size_t at = 4 + 8 * i;
            if (at + 8 <= size) std::memcpy(out + at, &counters[i].second, 8);
        }
    };
    // The same id means different things to the two drivers: 20 is the link state for elxnet and
    // the wol pair for nmlx4_en.
    if (d.family == Family::Elxnet) {
        switch (id) {
            case 20:
                put32(out, size, 0, link);
                break;
            case 21:
                put32(out, size, 0, speed);
                put32(out, size, 4, duplexCode(nic));
                put8(out, size, 140, static_cast<uint8_t>(vrksim::number(nic, "connector", 0)));
                put8(out, size, 142, nicsim::flag(nic, "autoneg", false) ? 1 : 0);
                break;
            case 22:
                driverInfo();
                break;
            case 23:
                wol();
                break;
            case 25:
                mac();
                break;
            case 26:
                count();
                break;
            case 27:
                names();
                break;
            case 28:
                values();
                break;
            // Ids 16 to 19 and 24 reach this point. The call still succeeds, and the result buffer
            // stays as the caller left it.
            default:
                break;
        }
        return;
    }
    switch (id) {
        case 16:
            driverInfo();
            break;
        case 17:
            mac();
            break;
        case 18:
            put32(out, size, 0, link);
            break;
        case 19:
            put32(out, size, 0, link);
            put32(out, size, 4, speed);
            put32(out, size, 8, duplexCode(nic));
            put32(out, size, 532, static_cast<uint32_t>(vrksim::number(nic, "connector", 0)));
            put32(out, size, 540, nicsim::flag(nic, "autoneg", false) ? 1 : 0);
            break;
        case 20:
            wol();
            break;
        case 21:
            // Only the last word of the 64-byte result is written; the 60 bytes before it keep
            // what the caller had there.
            put32(out, size, 60, static_cast<uint32_t>(vrksim::number(nic, "sampleInterval", 0)));
            break;
        case 22:
            count();
            break;
        case 23:
            names();
            break;
        case 24:
            values();
            break;
        // Id 26 ends here with its result unwritten. Id 25 does not get this far, since its 5-byte
        // request is refused earlier.
        default:
            break;
    }
}

// The lock is released before the return. The pointer stays usable even if another thread destroys
// the handle meanwhile, because it leads into the fixed driver table and not into the map.
const Driver* driverOf(vmk_MgmtUserHandle handle) {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    auto it = l.open.find(handle);
    return it == l.open.end() ? nullptr : it->second;
}

}  // namespace

namespace vmkmgmtsim {

HandleCounts handleCounts() {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    return l.counts;
}

// Handles stay open across a reset, so the current and highest numbers restart from them. With two
// open, the counts become 0 opens, 0 closes, 2 open now and a maximum of 2; closing those two
// later gives more closes than opens.
void resetHandleCounts() {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    l.counts = HandleCounts{};
    l.counts.openNow = l.open.size();
    l.counts.maxOpen = l.open.size();
}

}  // namespace vmkmgmtsim

// The attempt is recorded before the name, signature and cookie are checked, so a refused one also
// shows up with its raw record. The handle is written and the counts move only after each check
// and fault point has passed.
extern "C" int vmk_MgmtUserInit(vmk_MgmtApiSignature* signature, uint64_t cookie,
                                vmk_MgmtUserHandle* handle) {
    if (signature == nullptr || handle == nullptr) return refuse("vmk_MgmtUserInit: null argument");
    const Driver* d = driverNamed(signature->record.name);
    const std::string family = d ? nicsim::familyName(d->family) : "unknown";
    vrksim::record("vmkmgmt.vmk_MgmtUserInit", family + " cookie " + std::to_string(cookie),
                   std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(&signature->record),
                                              reinterpret_cast<const unsigned char*>(&signature->record) +
                                                  sizeof signature->record));
    if (d == nullptr) return refuse("vmk_MgmtUserInit: no driver of that name");
    const std::string why = mismatch(*signature, *d);
    if (!why.empty()) return refuse("vmk_MgmtUserInit " + family + ": signature " + why);
    if (cookie != d->cookie)
        return refuse("vmk_MgmtUserInit " + family + ": cookie " + std::to_string(cookie));
    std::optional<vrksim::Fault> f = vrksim::checkFault("vmkmgmt.vmk_MgmtUserInit");
    // A fault set for one family replaces the general one when both are set. As elsewhere, rc 0 is
    // turned into 1 so that a fault cannot pass for success.
    if (auto g = vrksim::checkFault("vmkmgmt.vmk_MgmtUserInit[" + family + "]")) f = g;
    if (f) return f->rc != 0 ? f->rc : 1;
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    *handle = ++l.next;
    l.open[*handle] = d;
    ++l.counts.opens;
    l.counts.openNow = l.open.size();
    l.counts.maxOpen = std::max(l.counts.maxOpen, l.counts.openNow);
    vrksim::countOpen("vmkmgmt.handle");
    return 0;
}

// Fails in two ways that a caller must tell apart. A refusal or an invoke fault gives a non-zero
// return, whereas a status fault returns 0 and puts the error in the request's status word. The
// result is meaningful only when both are zero.
extern "C" int vmk_MgmtUserCallbackInvokeInt(vmk_MgmtUserHandle handle, uint64_t instanceId,
                                             uint64_t callbackId, uint32_t numParms, void* parm1,
                                             void* parm2) {
    const Driver* d = driverOf(handle);
    if (d == nullptr) return refuse("invoke: handle " + std::to_string(handle) + " is not open");
    const std::string family = nicsim::familyName(d->family);
    const std::string point = family + ":" + std::to_string(callbackId);
    if (instanceId != 0) return refuse("invoke " + point + ": instance id " + std::to_string(instanceId));
    if (numParms != 2) return refuse("invoke " + point + ": " + std::to_string(numParms) + " parameters");
    // Guards the index below: elxnet takes ids 16 to 28 and nmlx4_en 16 to 26.
    if (callbackId < kFirstCallback || callbackId >= kFirstCallback + d->callbacks.size())
        return refuse("invoke " + point + ": no such callback");
    if (parm1 == nullptr || parm2 == nullptr) return refuse("invoke " + point + ": null buffer");
    const CallbackShape& shape = d->callbacks[callbackId - kFirstCallback];
    unsigned char* request = static_cast<unsigned char*>(parm1);
    // Copies the full declared request size, so the caller's buffer must be at least that long,
    // even for a request that is refused afterwards.
    vrksim::record("vmkmgmt.invoke", point, std::vector<unsigned char>(request, request + shape.requestSize));

    // The key of the request: the PCI address text (elxnet) or the
    // interface name (nmlx4_en), terminated within its field.
    const std::size_t keyWidth = d->family == Family::Elxnet ? 20 : 32;
    // Makes sure that the key and the status word lie inside the request. The 5-byte request of
    // nmlx4_en callback 25 stops here, as 5 < 32 + 4.
    if (shape.requestSize < d->statusOffset + 4)
        return refuse("invoke " + point + ": request of another size");
    // Must precede the string built from the key, which would otherwise run on into the fields
    // behind it.
    if (::strnlen(reinterpret_cast<const char*>(request), keyWidth) == keyWidth)
        return refuse("invoke " + point + ": key not terminated");
    const std::string key(reinterpret_cast<const char*>(request));
    if (d->family == Family::Elxnet) {
        // An elxnet request states the result length right after its 20-byte key, and it must
        // equal the driver's figure: 4 for callback 20, 167 for callback 21.
        uint32_t length = 0;
        std::memcpy(&length, request + 20, 4);
        if (length != shape.resultSize)
            return refuse("invoke " + point + ": result length " + std::to_string(length) + ", not " +
                          std::to_string(shape.resultSize));
    }
    const nicsim::FoundInterface nic =
        d->family == Family::Elxnet ? nicsim::findByPci(key, d->family) : nicsim::findByName(key, d->family);
    if (!nic) return refuse("invoke " + point + ": no interface " + key);

    if (auto f = vrksim::checkFault("vmkmgmt.invoke[" + point + "]")) return f->rc != 0 ? f->rc : 1;
    uint32_t status = 0;
    if (auto f = vrksim::checkFault("vmkmgmt.status[" + point + "]")) status = f->rc != 0 ? f->rc : 1;
    std::memcpy(request + d->statusOffset, &status, 4);
    // The size comes from the driver's table, not from the caller, so parm2 must really have that
    // many bytes. When the status is non-zero the result is left untouched.
    if (status == 0) answer(*d, callbackId, *nic, static_cast<unsigned char*>(parm2), shape.resultSize);
    return 0;
}

// Searches the map itself instead of calling driverOf, which would lock the same non-recursive
// mutex again. A second destroy of one handle finds nothing and is refused, without moving the
// counts.
extern "C" int vmk_MgmtUserDestroy(vmk_MgmtUserHandle handle) {
    Library& l = library();
    std::lock_guard<std::mutex> lock(l.mutex);
    auto it = l.open.find(handle);
    if (it == l.open.end()) {
        vrksim::record("vmkmgmt.refused",
                       "vmk_MgmtUserDestroy: handle " + std::to_string(handle) + " is not open");
        return kRefused;
    }
    // Recorded before the erase, which invalidates the iterator that the family is read from.
    vrksim::record("vmkmgmt.vmk_MgmtUserDestroy", nicsim::familyName(it->second->family));
    l.open.erase(it);
    ++l.counts.closes;
    l.counts.openNow = l.open.size();
    vrksim::countClose("vmkmgmt.handle");
    return 0;
}
