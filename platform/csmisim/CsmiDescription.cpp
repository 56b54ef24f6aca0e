/*
 * Turns the simulated "sas" document into a Model of adapters, devices and device nodes, and keeps
 * a log of requests, opens and closes. model() builds that Model again when the document object
 * changes and otherwise hands out the cached one. The small readers (member, list, text,
 * addressOf) give an empty result for missing or mistyped members, so the builder needs few checks
 * of its own. Pointers in an AdapterView lead into the Model's own copy of the document, so a
 * caller must hold the shared_ptr from model() while using them. The cache and the log each have
 * their own mutex.
 */
#include <cctype>
#include <deque>
#include <mutex>

#include "CsmiState.h"
#include "JsonValues.h"
#include "SimState.h"

namespace csmisim {
namespace {

// The model of one version of the description: built again only when the
// simulated documents give a new version (a change of the file, or another
// root).
struct Cache {
    std::mutex mutex;
    // Holding the document here also keeps its address from being reused, so comparing pointers is
    // enough to notice a new version.
    std::shared_ptr<const json> doc;  // the version `model` was built from, null for no root
    // Starts as an empty Model, so that with no root, where both documents are null and compare
    // equal, model() still returns a usable object.
    std::shared_ptr<const Model> model = std::make_shared<const Model>();
};

Cache& cache() {
    static Cache c;
    return c;
}

struct Log {
    std::mutex mutex;
    std::deque<Request> requests;
    long opens = 0;
    long closes = 0;
};

Log& log() {
    static Log l;
    return l;
}

constexpr std::size_t kLogLimit = 16384;

// Without a "present" member a device counts as present; a description has to say false to pull it
// out.
bool present(const json& device) { return !device.is_object() || device.value("present", true); }

// The devices reachable from the adapter's phys: directly attached, and
// behind present expanders, however deep.
void walkReachable(AdapterView& a) {
    // An explicit stack replaces recursion, so a deep chain of expanders does not use up call
    // stack.
    std::vector<std::string> pending;
    for (const json& phy : list(*a.adapter, "phys")) pending.push_back(addressOf(phy, "attached"));
    while (!pending.empty()) {
        const std::string address = pending.back();
        pending.pop_back();
        auto it = a.devices.find(address);
        // A failed insert means the address was visited before. This ends loops, as when expander
        // A lists B on a phy and B lists A back. A device that is not present is dropped here, and
        // what hangs behind it is then found only by another path.
        if (it == a.devices.end() || !present(*it->second) || !a.reachable.insert(address).second) continue;
        if (text(*it->second, "kind") == "expander")
            for (const json& phy : list(*it->second, "phys")) pending.push_back(addressOf(phy, "attached"));
    }
}

std::shared_ptr<const Model> build(json doc) {
    auto m = std::make_shared<Model>();
    // The document must be in its final place before the loops below, because they store pointers
    // to its elements. It must not be modified afterwards.
    m->doc = std::move(doc);
    bool kinds[2] = {false, false};
    const json& adapters = list(m->doc, "adapters");
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        AdapterView a;
        a.adapter = &adapters[i];
        if (!a.adapter->is_object()) continue;
        // The fallback 9 is neither 0 nor 1, so an adapter without a kind gets no control node.
        a.kind = static_cast<int>(vrksim::number(*a.adapter, "kind", 9));
        a.controller = static_cast<std::uint32_t>(vrksim::number(*a.adapter, "controller"));
        if (a.kind == 0 || a.kind == 1) kinds[a.kind] = true;
        // Devices are keyed by normalised address, and a later entry with the same address
        // replaces an earlier one. The map has to be complete before walkReachable looks addresses
        // up in it.
        for (const json& d : list(*a.adapter, "devices"))
            if (d.is_object()) a.devices[addressOf(d)] = &d;
        walkReachable(a);
        // Just the reachable devices get SCSI and carrier addresses, so a pulled drive disappears
        // from these lookups while staying in `devices`.
        for (const std::string& address : a.reachable) {
            const json* d = a.devices[address];
            auto scsi = d->find("scsi");
            if (scsi != d->end() && scsi->is_object())
                a.byScsiAddress.emplace(scsiKey(vrksim::number(*scsi, "channel"), vrksim::number(*scsi, "id"),
                                                vrksim::number(*scsi, "lun")),
                                        d);
            auto carrier = d->find("carrier");
            if (carrier != d->end() && carrier->is_object())
                a.byCarrierAddress.emplace(static_cast<std::uint32_t>(vrksim::number(*carrier, "address")),
                                           d);
        }
        auto raidSets = a.adapter->find("raid");
        if (raidSets != a.adapter->end() && raidSets->is_object())
            for (const json& set : list(*raidSets, "sets")) {
                auto scsi = set.find("scsi");
                if (set.is_object() && scsi != set.end() && scsi->is_object())
                    a.raidSetsByScsiAddress.emplace(
                        scsiKey(vrksim::number(*scsi, "channel"), vrksim::number(*scsi, "id"),
                                vrksim::number(*scsi, "lun")),
                        &set);
            }
        m->adapters.push_back(std::move(a));
    }
    // A second pass, since the index stored in genericNodes counts m->adapters, not the document's
    // array. With entries [5, {...}] the object is adapter 0 here, as the non-object was skipped.
    for (std::size_t i = 0; i < m->adapters.size(); ++i) {
        const AdapterView& a = m->adapters[i];
        for (const auto& [address, d] : a.devices)
            if (d->contains("sg") && a.reachable.count(address))
                m->genericNodes["/dev/sg" + std::to_string(vrksim::number(*d, "sg"))] = {i, d, false};
        auto raid = a.adapter->find("raid");
        if (raid != a.adapter->end() && raid->is_object())
            for (const json& set : list(*raid, "sets"))
                if (set.is_object() && set.contains("sg"))
                    m->genericNodes["/dev/sg" + std::to_string(vrksim::number(set, "sg"))] = {i, &set, true};
    }
    // A control node exists if at least one adapter has its kind, however many share it.
    if (kinds[0]) m->nodes.push_back({"/dev/mptctl_sas", VRK::sys::NodeKind::Character});
    if (kinds[1]) m->nodes.push_back({"/dev/mpt2ctl", VRK::sys::NodeKind::Character});
    for (const auto& n : m->genericNodes) m->nodes.push_back({n.first, VRK::sys::NodeKind::Character});
    for (const VRK::sys::SimulatedNode& n : m->nodes) m->kinds.emplace(n.path, n.kind);
    return m;
}

}  // namespace

std::uint32_t scsiKey(std::uint64_t channel, std::uint64_t id, std::uint64_t lun) {
    // Packs one byte each: channel 1, id 2, lun 3 give 0x010203. Higher bits are cut off, so id
    // 256 gives the same key as id 0.
    return static_cast<std::uint32_t>((channel & 0xFF) << 16 | (id & 0xFF) << 8 | (lun & 0xFF));
}

// Returns a reference to a shared null value when nothing is found, which lets callers chain
// lookups such as member(member(d, "smart"), "asc"). A found member is referenced in place, so the
// object must outlive the result.
const json& member(const json& object, const char* key) {
    static const json absent;
    if (!object.is_object()) return absent;
    auto it = object.find(key);
    return it == object.end() ? absent : *it;
}

// Gives an empty array for a missing or non-array member, so that callers can loop over the result
// without a check.
const json& list(const json& object, const char* key) {
    static const json empty = json::array();
    const json& v = member(object, key);
    return v.is_array() ? v : empty;
}

std::string text(const json& object, const char* key) {
    if (!object.is_object()) return {};
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string addressText(const std::uint8_t* bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (int i = 0; i < 8; ++i) {
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 0xF];
    }
    return s;
}

bool addressBytes(const std::string& text, std::uint8_t* bytes) {
    // Exactly 16 hex digits in either case, with no prefix or separators. On a bad digit the bytes
    // before it are already written, so the output counts only when true is returned.
    if (text.size() != 16) return false;
    for (int i = 0; i < 8; ++i) {
        unsigned v = 0;
        for (int j = 0; j < 2; ++j) {
            const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(text[2 * i + j])));
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            // Two digits make one byte: "5A" gives 5 * 16 + 10 = 90, which is 0x5A.
            v = v * 16 +
                static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'A' + 10);
        }
        bytes[i] = static_cast<std::uint8_t>(v);
    }
    return true;
}

// Going through bytes and back gives upper-case text, so "5a..." and "5A..." become the same map
// key. Anything malformed becomes the empty string.
std::string addressOf(const json& object, const char* key) {
    std::uint8_t bytes[8];
    return addressBytes(text(object, key), bytes) ? addressText(bytes) : std::string();
}

std::shared_ptr<const Model> model() {
    Cache& c = cache();
    std::shared_ptr<const json> doc = vrksim::root().empty() ? nullptr : vrksim::view("sas");
    std::lock_guard<std::mutex> lock(c.mutex);
    // The build runs under the lock, so threads that meet a new document at once do not each build
    // it. Callers still holding the old Model keep it alive through their shared_ptr.
    if (doc != c.doc) {
        c.model = doc ? build(*doc) : std::make_shared<const Model>();
        c.doc = std::move(doc);
    }
    return c.model;
}

// Returns a full copy that stays valid, and can be edited, after the Model is replaced.
json description() { return model()->doc; }

void storeDescription(const json& doc) { vrksim::store("sas", doc); }

// The first match wins. The result points into m and lives no longer than it.
const AdapterView* findAdapter(const Model& m, int kind, std::uint32_t controller) {
    for (const AdapterView& a : m.adapters)
        if (a.kind == kind && a.controller == controller) return &a;
    return nullptr;
}

const json* reachableDevice(const AdapterView& a, const std::string& address) {
    if (!a.reachable.count(address)) return nullptr;
    auto it = a.devices.find(address);
    return it == a.devices.end() ? nullptr : it->second;
}

// The numbers are the adapter "kind" values that build() uses for these paths; -1 covers other
// paths, the /dev/sg nodes included.
int controlNodeKind(const std::string& path) {
    if (path == "/dev/mptctl_sas") return 0;
    if (path == "/dev/mpt2ctl") return 1;
    return -1;
}

void recordRequest(Request request) {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    vrksim::keepCall(l.requests, std::move(request), kLogLimit);
}

void countOpen() {
    std::lock_guard<std::mutex> lock(log().mutex);
    ++log().opens;
}

void countClose() {
    std::lock_guard<std::mutex> lock(log().mutex);
    ++log().closes;
}

std::vector<Request> requests() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    // Copied under the lock, so the caller can walk the list while new requests are recorded.
    return {l.requests.begin(), l.requests.end()};
}

void clearRequests() {
    Log& l = log();
    std::lock_guard<std::mutex> lock(l.mutex);
    // The list and both counters are reset under one lock, so no reader sees them half cleared.
    l.requests.clear();
    l.opens = 0;
    l.closes = 0;
}

long opens() {
    std::lock_guard<std::mutex> lock(log().mutex);
    return log().opens;
}

long closes() {
    std::lock_guard<std::mutex> lock(log().mutex);
    return log().closes;
}

}  // namespace csmisim
