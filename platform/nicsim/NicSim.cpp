/*
 * Turns the nics JSON document into typed answers: which interface has a given name or PCI
 * address, and what its members hold. A look-up walks the interface list of one document version
 * and returns a pointer into it together with shared ownership of that version. Missing or wrongly
 * typed members give a fallback instead of an exception. The functions keep no state between
 * calls, apart from one shared empty list.
 */
#include "NicSim.h"

#include <algorithm>
#include <cstring>

#include "Hex.h"
#include "JsonValues.h"

namespace nicsim {

// A missing or non-text family reads as "" and so becomes Unknown, the same as a spelling not
// listed here. The match is case-sensitive.
Family familyOf(const json& interface) {
    const std::string f = text(interface, "family");
    if (f == "legacy") return Family::Legacy;
    if (f == "elxnet") return Family::Elxnet;
    if (f == "nmlx4_en") return Family::Nmlx4en;
    return Family::Unknown;
}

const char* familyName(Family family) {
    switch (family) {
        case Family::Legacy:
            return "legacy";
        case Family::Elxnet:
            return "elxnet";
        case Family::Nmlx4en:
            return "nmlx4_en";
        case Family::Unknown:
            break;
    }
    return "unknown";
}

const json& interfaceList(const json& nics) {
    // The function returns a reference, so the empty list has to be static; a local one would be
    // gone when the caller iterates it.
    static const json none = json::array();
    auto it = nics.find("interfaces");
    return it != nics.end() && it->is_array() ? *it : none;
}

namespace {

// Whether `object` has the text member `member` equal to `value`, compared
// in place.
bool textIs(const json& object, const char* member, const std::string& value) {
    // An absent member counts as "", as it does in text(), so an empty value matches an object
    // without the member.
    if (!object.is_object()) return value.empty();
    auto it = object.find(member);
    if (it == object.end() || !it->is_string()) return value.empty();
    return it->get_ref<const std::string&>() == value;
}

}  // namespace

// The look-ups read the interface found in place, in the version of the
// document they found it in.
FoundInterface findByName(const std::string& name, Family family) {
    // The result points into this version, so ownership of it moves into the result on a match.
    // With duplicate names the first in document order wins.
    std::shared_ptr<const json> doc = vrksim::view("nics");
    for (const json& i : interfaceList(*doc))
        if (textIs(i, "name", name) && (family == Family::Unknown || familyOf(i) == family))
            return FoundInterface(std::move(doc), &i);
    return FoundInterface();
}

FoundInterface findByPci(const std::string& address, Family family) {
    std::shared_ptr<const json> doc = vrksim::view("nics");
    // Unknown is no wildcard here, unlike in findByName: it matches only interfaces whose own
    // family is Unknown.
    for (const json& i : interfaceList(*doc))
        if (textIs(i, "pci", address) && familyOf(i) == family) return FoundInterface(std::move(doc), &i);
    return FoundInterface();
}

std::string text(const json& object, const char* member) {
    if (!object.is_object()) return "";
    auto it = object.find(member);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool flag(const json& object, const char* member, bool fallback) {
    if (!object.is_object()) return fallback;
    auto it = object.find(member);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

std::vector<unsigned char> mac(const json& object, const char* member) {
    auto bytes = vrksim::fromHex(text(object, member));
    if (!bytes || bytes->size() != 6) return std::vector<unsigned char>(6, 0);
    return *bytes;
}

std::vector<std::pair<std::string, std::uint64_t>> counters(const json& interface, std::size_t extra) {
    std::vector<std::pair<std::string, std::uint64_t>> out;
    // For a non-object, end() only gives the iterator a value; the next line tests the type again
    // before using it.
    auto it = interface.is_object() ? interface.find("counters") : interface.end();
    if (interface.is_object() && it != interface.end()) {
        if (it->is_array()) {
            for (const json& pair : *it) {
                // A malformed pair is skipped and the later ones move up: [["a",5],["b"],["c",7]]
                // gives a and c.
                if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string()) continue;
                out.emplace_back(pair[0].get<std::string>(), vrksim::numberValue(pair[1]));
            }
        } else if (it->is_object()) {
            for (auto c = it->begin(); c != it->end(); ++c) {
                out.emplace_back(c.key(), vrksim::numberValue(c.value()));
            }
        }
    }
    for (std::size_t n = 1; n <= extra; ++n) out.emplace_back("extra_counter_" + std::to_string(n), n);
    return out;
}

void copySlot(unsigned char* slot, std::size_t width, const std::string& name, bool fill) {
    std::memset(slot, 0, width);
    // Without this return, width - 1 would wrap to the largest size_t and the whole name would be
    // copied into an empty slot.
    if (width == 0) return;
    // For width 8, an 8-character name copies 8 bytes with fill and 7 without. The terminator is a
    // zero left by the memset.
    const std::size_t n = fill && name.size() >= width ? width : std::min(name.size(), width - 1);
    std::memcpy(slot, name.data(), n);
}

}  // namespace nicsim
