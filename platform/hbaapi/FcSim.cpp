/*
 * Turns the loosely typed "fc" document into the fixed values that its callers need. adapters()
 * hands out a shared snapshot of the adapter list, and the other functions read one JSON object,
 * usually an adapter or a port from that list. Callers have to hold the returned pointer for as
 * long as they use references into it. A missing or wrongly typed member gives a fallback, an
 * empty string or no value, so callers need not test the types first.
 */
#include "FcSim.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "LastingObject.h"

namespace fcsim {

// The adapters of the document now; worked out again only when the
// simulated documents give a new version of it.
std::shared_ptr<const json> adapters() {
    struct Cache {
        std::mutex mutex;
        std::shared_ptr<const json> doc;  // the version `adapters` was taken from
        std::shared_ptr<const json> adapters;
    };
    static Cache* cache = VRK::sys::lasting(new Cache);  // outlives every caller's static destructors
    std::shared_ptr<const json> doc = vrksim::view("fc");
    std::lock_guard<std::mutex> lock(cache->mutex);
    // Compares pointers, not contents. Keeping the old document in the cache also stops its
    // address from being reused by a newer one, which would look unchanged. A missing or non-array
    // member gives an empty array, so the result is never null.
    if (!cache->adapters || cache->doc != doc) {
        auto it = doc->find("adapters");
        cache->adapters =
            std::make_shared<const json>(it != doc->end() && it->is_array() ? *it : json::array());
        cache->doc = std::move(doc);
    }
    return cache->adapters;
}

int64_t number(const json& object, const char* member, int64_t fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(member);
    if (it == object.end()) return fallback;
    if (it->is_number_integer()) return it->get<int64_t>();
    if (it->is_number_unsigned()) return static_cast<int64_t>(it->get<uint64_t>());
    if (!it->is_string()) return fallback;
    const std::string s = it->get<std::string>();
    if (s.empty()) return fallback;
    char* end = nullptr;
    // Base 0 accepts the C prefixes: "0x10" gives 16, "010" gives 8, and "12x" gives the fallback
    // because text is left over.
    const long long v = std::strtoll(s.c_str(), &end, 0);
    return end != nullptr && *end == '\0' ? static_cast<int64_t>(v) : fallback;
}

std::string text(const json& object, const char* member) {
    if (!object.is_object()) return "";
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

uint16_t vendorHandle(const json& adapter, std::size_t index) {
    // Defaults to the index plus one; larger numbers keep their low 16 bits only.
    return static_cast<uint16_t>(number(adapter, "vendorHandle", static_cast<int64_t>(index) + 1));
}

// Unlike text(), this keeps a missing path apart from an empty one.
std::optional<std::string> libraryPath(const json& adapter) {
    if (!adapter.is_object()) return std::nullopt;
    auto it = adapter.find("libraryPath");
    if (it == adapter.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<PciAddress> pciAddress(const json& adapter) {
    const std::string s = text(adapter, "pci");
    unsigned segment = 0, bus = 0, device = 0, function = 0;
    char tail = 0;
    // The extra %c catches trailing text: "0000:05:00.0" converts four items, "0000:05:00.0x"
    // five, and is refused.
    if (std::sscanf(s.c_str(), "%4x:%2x:%2x.%1x%c", &segment, &bus, &device, &function, &tail) != 4)
        return std::nullopt;
    // Four hex digits can exceed the one-byte segment, so it is checked before the cast; two
    // digits already keep the bus in range.
    if (segment > 0xFF || device > 31 || function > 7) return std::nullopt;
    PciAddress a;
    a.segment = static_cast<uint8_t>(segment);
    a.bus = static_cast<uint8_t>(bus);
    a.device = static_cast<uint8_t>(device);
    a.function = static_cast<uint8_t>(function);
    return a;
}

bool unterminated(const json& object, const char* field) {
    if (!object.is_object()) return false;
    auto it = object.find("unterminated");
    if (it == object.end() || !it->is_array()) return false;
    for (const auto& name : *it)
        if (name.is_string() && name.get<std::string>() == field) return true;
    return false;
}

// With size 4, "abcdef" becomes "abc" and a terminator, or "abcd" without one when filling is
// asked for. A value shorter than the field is terminated in both cases.
void copyText(char* field, std::size_t size, const std::string& value, bool fillWithoutTerminator) {
    // Without this, size - 1 would wrap round to a huge length.
    if (size == 0) return;
    if (fillWithoutTerminator && value.size() >= size) {
        std::memcpy(field, value.data(), size);
        return;
    }
    const std::size_t n = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(field, value.data(), n);
    field[n] = '\0';
}

}  // namespace fcsim
