// The simulated network interfaces of <root>/sim/nics.json, as the NIC
// device nodes (device kind "nic") and the driver-management stand-in
// (libvmkmgmt) both read them (format in sim/README.md).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SimState.h"

namespace nicsim {

using vrksim::json;

enum class Family { Legacy, Elxnet, Nmlx4en, Unknown };

// "legacy", "elxnet", "nmlx4_en".
Family familyOf(const json& interface);
const char* familyName(Family family);

// The "interfaces" array of a nics document, read in place (an empty list
// when absent).  The stand-ins run this on every driver request and
// directory listing, so they hold vrksim::view("nics") rather than a copy.
const json& interfaceList(const json& nics);

// One interface of the document, read in place: it holds the version of
// the document it was found in.  False when no interface was found.
class FoundInterface {
public:
    FoundInterface() = default;
    FoundInterface(std::shared_ptr<const json> doc, const json* interface)
        : _doc(std::move(doc)), _interface(interface) {}
    explicit operator bool() const { return _interface != nullptr; }
    const json& operator*() const { return *_interface; }
    const json* operator->() const { return _interface; }

private:
    std::shared_ptr<const json> _doc;
    const json* _interface = nullptr;
};

// The interface named `name` of family `family` (any family with Unknown);
// none when there is no such interface.
FoundInterface findByName(const std::string& name, Family family = Family::Unknown);
// The first interface of `family` whose "pci" text equals `address`.
FoundInterface findByPci(const std::string& address, Family family);

// A member's text, "" when absent.
std::string text(const json& object, const char* member);
// A boolean member; `fallback` when absent.
bool flag(const json& object, const char* member, bool fallback);

// The six bytes of a MAC text ("02:1e:f7:00:02:00"); all zero when the text
// is no MAC.
std::vector<unsigned char> mac(const json& object, const char* member);

// The counters in the order the driver lists them: the "counters" member as
// an array of [name, value] pairs in its order, or as an object (in name
// order); then `extra` more counters "extra_counter_<n>" of value n.
std::vector<std::pair<std::string, std::uint64_t>> counters(const json& interface, std::size_t extra = 0);

// Copies a name into a fixed slot of `width` bytes (zero-filled): cut to
// width - 1 and terminated, or, when `fill` and the name is at least the
// slot's width, the first `width` bytes without a terminator.
void copySlot(unsigned char* slot, std::size_t width, const std::string& name, bool fill);

}  // namespace nicsim
