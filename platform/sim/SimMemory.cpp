/*
 * Answers questions about the simulated memory from the "memory" document and keeps its event
 * queue in that same document. Readers take a document from the caller, so several lookups can
 * work on one unchanging version. Lookups yield an empty object, an empty image or the fallback
 * instead of failing on a missing or wrongly shaped member.
 */
#include "SimMemory.h"

#include <cstdlib>
#include <mutex>

#include "Hex.h"
#include "LastingObject.h"

namespace vrksim {
namespace memory {
namespace {

std::mutex& queueMutex() {
    static std::mutex* m = VRK::sys::lasting(new std::mutex);
    return *m;
}

std::string key(unsigned entry, unsigned dimm) { return std::to_string(entry) + "/" + std::to_string(dimm); }

// The object at doc[name][at] in place, or an empty object.
const json& memberOf(const json& doc, const char* name, const std::string& at) {
    static const json* const none = VRK::sys::lasting(new json(json::object()));
    // On a const json, [] with an absent key is undefined, so contains() has to come first at each
    // level.
    if (!doc.is_object() || !doc.contains(name) || !doc[name].is_object() || !doc[name].contains(at))
        return *none;
    const json& value = doc[name][at];
    return value.is_object() ? value : *none;
}

json member(const json& doc, const char* name, const std::string& at) { return memberOf(doc, name, at); }

}  // namespace

namespace {

uint32_t numberOf(const json& v, uint32_t fallback) {
    // Keeps the low 32 bits: -1 reads as 0xFFFFFFFF.
    if (v.is_number_integer() || v.is_number_unsigned()) return static_cast<uint32_t>(v.get<int64_t>());
    if (v.is_number_float()) return static_cast<uint32_t>(static_cast<int64_t>(v.get<double>()));
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        char* end = nullptr;
        // Base 0 takes the base from the prefix: "0x41" gives 65, "010" gives 8. Text left over,
        // as in "12 MB", gives the fallback.
        unsigned long n = std::strtoul(text.c_str(), &end, 0);
        if (!text.empty() && end && *end == '\0') return static_cast<uint32_t>(n);
    }
    return fallback;
}

}  // namespace

uint32_t number(const json& object, const char* key, uint32_t fallback) {
    if (!object.is_object() || !object.contains(key)) return fallback;
    return numberOf(object[key], fallback);
}

uint32_t element(const json& object, const char* key, std::size_t i, uint32_t fallback) {
    if (!object.is_object() || !object.contains(key) || !object[key].is_array() || i >= object[key].size())
        return fallback;
    return numberOf(object[key][i], fallback);
}

std::shared_ptr<const json> document() { return view("memory"); }

json board(const json& doc, unsigned number) { return member(doc, "boards", std::to_string(number)); }

json module(const json& doc, unsigned entry, unsigned dimm) {
    return member(doc, "modules", key(entry, dimm));
}

std::vector<unsigned char> spd(const json& doc, unsigned entry, unsigned dimm) {
    const json& m = memberOf(doc, "modules", key(entry, dimm));
    if (!m.contains("spd") || !m["spd"].is_string()) return {};
    std::string text = m["spd"].get<std::string>();
    if (!text.empty() && text[0] == '@') {
        // value() throws on anything but an object; a `doc` of another kind has already returned
        // above, since `m` is then empty.
        const json images = doc.value("spdImages", json::object());
        const std::string name = text.substr(1);
        if (!images.is_object() || !images.contains(name) || !images[name].is_string()) return {};
        text = images[name].get<std::string>();
    }
    return fromHex(text).value_or(std::vector<unsigned char>{});
}

void pushEvent(const json& event) {
    // Reading and storing lock separately, so without this mutex two pushes could start from the
    // same version and one event would be lost.
    std::lock_guard<std::mutex> lock(queueMutex());
    json doc = *document();
    if (!doc.is_object()) doc = json::object();
    if (!doc.contains("events") || !doc["events"].is_array()) doc["events"] = json::array();
    doc["events"].push_back(event);
    store("memory", doc);
}

std::optional<json> popEvent() {
    std::lock_guard<std::mutex> lock(queueMutex());
    json doc = *document();
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array() || doc["events"].empty())
        return std::nullopt;
    // Copied out before erase() shifts the later events down.
    json first = doc["events"][0];
    doc["events"].erase(doc["events"].begin());
    // If store() throws, the event has not been handed out and stays queued in the file.
    store("memory", doc);
    return first;
}

}  // namespace memory
}  // namespace vrksim
