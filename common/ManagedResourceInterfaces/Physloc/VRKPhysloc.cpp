/*
 * Renders eight-byte BMC location tuples as texts, typed parts and identifiers, and finds the
 * tuple of a PCI function through the inventory. The operations share one Helper and lock its
 * mutex before they touch it; the functions in the unnamed namespace expect that lock to be held
 * already. A rendering call takes a BMC lease, settles the platform and memory layout from the
 * handle and the cached SMBIOS answers, and then decodes the bytes. Taking references with init is
 * optional: it keeps the handle and inventory alive between calls, which otherwise get them for
 * one call only.
 */
#include "VRKPhysloc.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "Logger.h"
#include "PCIMRI.h"
#include "PartitionablePlatform.h"
#include "SharedBmcSession.h"
#include "SmBios.h"
#include "SystemPaths.h"

namespace VRK {
namespace {

constexpr int kBmcClient = 1;
// Zero is a real number in a tuple, as in bay 0 or slot 0, so absence needs this separate value.
constexpr uint8_t kUnset = 0xFF;

// The platform families whose location texts differ, told by the BMC.
enum class Platform { Standard, Blade, CellBased, Partitionable };

// How memory sockets are numbered on this server, from the maker's DIMM
// location records: on memory boards, on processors, or on boards that
// belong to processors.
enum class MemoryLayout { Boards, Processors, ProcessorBoards };

// The mutex guards all the other members and is not recursive: code that holds it must not call a
// public operation that locks it again. The logger is declared before the BMC session and the
// inventory and is therefore destroyed after them.
struct Helper {
    std::mutex mutex;
    Logger logger{"VRKPhysloc"};
    SharedBmcSession bmc{kBmcClient};
    // Above zero exactly while pci holds an inventory.
    int pciReferences = 0;
    std::unique_ptr<PCIMRI> pci;
    // SMBIOS answers, cached for the root they were read under.
    bool smbiosRead = false;
    // The cached answers hold for this root only; a different root leads to a new scan on the next
    // use.
    std::string smbiosRoot;
    bool partitionable = false;
    MemoryLayout memoryLayout = MemoryLayout::Processors;
};

// Made as the library loads and destroyed with it: a plug-in that alone
// loads it can be unloaded, and a plug-in whose static objects go at the
// process's exit still finds it (it was made before any of them).
Helper g_helper;

Helper& helper() { return g_helper; }

// Under the helper's mutex.
void readSmBiosLocked(Helper& h) {
    std::string root = VRK::sys::root();
    if (h.smbiosRead && h.smbiosRoot == root) return;
    // Set before the scan, so a failed scan is remembered too: the defaults below then stand until
    // the root changes.
    h.smbiosRead = true;
    h.smbiosRoot = root;
    h.partitionable = false;
    h.memoryLayout = MemoryLayout::Processors;
    SmBios smbios(h.logger);
    if (smbios.scan() != 0) return;
    if (DmiSystem* system = smbios.getDmiSystem())
        h.partitionable = VRK::smbios::isPartitionableFamily(system->Family);
    std::vector<DmiQZXDIMMLocation*> locations;
    smbios.getQZXDIMMLocations(locations);
    // The first record with a board number decides for the whole server. If none has one, the
    // layout stays Processors.
    for (const DmiQZXDIMMLocation* l : locations) {
        if (l->boardNumber == kUnset) continue;
        // Both 0 and 0xFF mean that no processor owns the board. Board 2 with processor 1 gives
        // ProcessorBoards; board 2 with processor 0 gives Boards.
        h.memoryLayout = l->processorNumber != kUnset && l->processorNumber != 0
                             ? MemoryLayout::ProcessorBoards
                             : MemoryLayout::Boards;
        break;
    }
}

// Needs the mutex and an open handle. It also refreshes the SMBIOS answers, so callers read
// memoryLayout only after this call.
Platform platformOf(Helper& h, const BMC_handle* handle) {
    readSmBiosLocked(h);
    // SMBIOS alone is enough, whatever product the BMC reports. Without it, interface type and
    // product id must both match.
    if (h.partitionable || (handle->interfaceType == 11 && handle->productId == 0x1002))
        return Platform::Partitionable;
    switch (handle->productId) {
        case 0x1201:
        case 0x1202:
            return Platform::Blade;
        case 0x1000:
        case 0x1001:
            return Platform::CellBased;
        default:
            return Platform::Standard;
    }
}

bool isSet(uint8_t b) { return b != kUnset; }
std::string dec(uint8_t b) { return std::to_string(b); }
// The format must take one unsigned integer and give at most seven characters. 12 becomes C with
// the default and 0C with %02X.
std::string hex(uint8_t b, const char* format = "%X") {
    char text[8];
    std::snprintf(text, sizeof text, format, b);
    return text;
}
bool isNull(const physloc_t& l) { return std::memcmp(l.byte, BMC_physloc_NULL.byte, 8) == 0; }

// Gives the part of the text that names the thing itself. An empty result marks a class without a
// text, such as 3 or 5, and the caller replaces it with the unknown location.
std::string mainText(const physloc_t& l, Platform platform, MemoryLayout layout) {
    const uint8_t* b = l.byte;
    // The high half of byte 0 is the class and the low half the kind: 0x85 is class 8, kind 5.
    int cls = b[0] >> 4, kind = b[0] & 0xF;
    switch (cls) {
        case 1:
        case 2:
            return "CPUSocket=" + (isSet(b[2]) ? dec(b[2]) : std::string("Unknown")) + " on " +
                   (isSet(b[3]) ? "ProcessorBoard=" + dec(b[3]) : std::string("System Mainboard"));
        case 4:
            return "PowerSupplySlot=" + dec(b[2]);
        case 6:
            switch (kind) {
                case 3:
                    return "CabinetFan=" + dec(b[2]);
                case 4:
                    return "CardCageFan=" + dec(b[2]);
                case 0:
                case 1:
                    return "Platform backplane";
                default:
                    return "Unknown Platform location";
            }
        case 7: {
            std::string board;
            if (!isSet(b[3]))
                board = "System Mainboard";
            else if (layout == MemoryLayout::Boards)
                board = "MemoryBoard=" + dec(b[3]);
            else
                board = "ProcessorBoard=" + dec(b[3]);
            // Only kinds 4 and 9 name a single socket; the other memory kinds stand for the board
            // as a whole.
            if (kind != 4 && kind != 9) return board;
            std::string text = "Socket=" + hex(b[2]);
            if (!isSet(b[3])) return text + " on System Mainboard";
            if (layout == MemoryLayout::ProcessorBoards)
                return text + " memory for Processor Board=" + dec(b[3]);
            // Byte 3 is set here, so board names a memory or processor board. Bytes 0x74, 0xFF,
            // 10, 2 give "Socket=A on ProcessorBoard=2" in the Processors layout.
            return text + " on " + board;
        }
        case 8: {
            if (kind == 5 || kind == 3 || kind == 4) {
                const char* label = "Slot=";
                if (platform == Platform::Blade && kind == 3) label = "Mezzanine Slot=";
                if (platform == Platform::Blade && kind == 4) label = "BLOM Slot=";
                if (platform == Platform::Partitionable && kind == 4) label = "Mezzanine=";
                return label + (isSet(b[2]) ? dec(b[2]) : std::string("Unknown"));
            }
            // The order of these tests matters: root complex, then blade slot, then the plain
            // number, where byte 1 goes before byte 2.
            if (platform == Platform::Partitionable && isSet(b[4]))
                return "Embedded Controller at RootComplex=" + dec(b[4]);
            if (platform == Platform::Blade && isSet(b[2])) return "Embedded Controller in Slot=" + dec(b[2]);
            return "Embedded Controller=" + (isSet(b[1])   ? dec(b[1])
                                             : isSet(b[2]) ? dec(b[2])
                                                           : std::string("Unknown"));
        }
        case 9:
            if (kind == 3) return "CellFan=" + dec(b[2]);
            if (kind == 0 || kind == 1) return "Cell Mainboard";
            return "Unknown Cell location";
        default:
            return "";
    }
}

// Adds the surroundings in the fixed order bay, byte 5, byte 4, byte 7, and nothing for unset
// bytes. On a standard server bytes 5 to 7 of 2, 3, 4 give " in Bay=3 Chassis=2 Cabinet=4".
// Partitionable texts go without the word "in".
std::string qualifiers(const physloc_t& l, Platform platform) {
    const uint8_t* b = l.byte;
    int cls = b[0] >> 4;
    std::string text;
    bool partitionable = platform == Platform::Partitionable;
    if (!partitionable && (isSet(b[5]) || isSet(b[6]) || isSet(b[7]) || (isSet(b[4]) && cls != 8)))
        text += " in";
    if (isSet(b[6])) text += " Bay=" + dec(b[6]);
    if (isSet(b[5])) {
        const char* chassis = platform == Platform::Blade || partitionable ? " Blade="
                              : platform == Platform::CellBased            ? " Backplane="
                                                                           : " Chassis=";
        text += chassis + dec(b[5]);
    }
    // On the partitionable platform byte 4 of an I/O location is its root
    // complex, not a cell.
    if (isSet(b[4]) && !(partitionable && cls == 8))
        text += (platform == Platform::Blade ? " Blade=" : " Cell=") + dec(b[4]);
    if (isSet(b[7])) text += (partitionable ? " Enclosure=" : " Cabinet=") + dec(b[7]);
    return text;
}

// Appends to what the vectors already hold. The partitionable flag is the caller's word and is
// separate from the detected platform, which here only tells blade and cell-based servers from the
// rest.
void appendParts(const physloc_t& l, Platform platform, MemoryLayout layout, bool partitionable,
                 std::vector<std::string>* texts, std::vector<unsigned short>* types) {
    const uint8_t* b = l.byte;
    int cls = b[0] >> 4, kind = b[0] & 0xF;
    bool perProcessor = layout != MemoryLayout::Boards;
    // The one place that appends, so text and code stay paired at the same index.
    auto add = [&](const std::string& t, unsigned short code) {
        texts->push_back(t);
        types->push_back(code);
    };
    // Memory is left out because its byte 1 is joined to the socket number below.
    if (isSet(b[1]) && cls != 7) add(dec(b[1]), 17);
    // Outside memory, byte 1 replaces byte 2: 0x88, 2, 0 yields only "2". For memory with byte 1
    // set to 1 and byte 2 to 12, the part is "0C01", with two digits for each byte.
    if (isSet(b[2]) && (!isSet(b[1]) || cls == 7)) {
        std::string t;
        if (cls == 6 && (kind == 3 || kind == 4))
            t = hex(b[2], "%02X");
        else if (cls == 7)
            t = isSet(b[1]) ? hex(b[2], "%02X") + hex(b[1], "%02X") : hex(b[2], "%02X");
        else
            t = dec(b[2]);
        // Stays 12 for classes without a code of their own, such as 0x30 with byte 2 set to 9,
        // which gives "9" with 12.
        unsigned short code = 12;
        if (cls == 1 || cls == 2 || cls == 6 || cls == 7)
            code = 4;
        else if (cls == 4)
            code = 0;
        else if (cls == 8)
            code = (kind == 5 || kind == 3 || kind == 4) ? 3 : 17;
        add(t, code);
    }
    // Kind 5 leaves byte 3 out: 0x85 with slot 1 and byte 3 set to 9 gives no part for the 9.
    if (isSet(b[3]) && kind != 5) {
        unsigned short code = (cls == 1 || cls == 2) ? 0 : (cls == 7 && perProcessor) ? 15 : 5;
        if (partitionable && cls == 8) code = 15;  // root port
        add(dec(b[3]), code);
    } else if (cls == 7 && !isSet(b[3])) {
        // Memory without a board still gets a second part, so socket 12 alone yields "0C" and "0".
        add("0", perProcessor ? 17 : 5);
    }
    // For class 8, byte 4 is reported only when the caller asked for partitionable parts, where it
    // is the root complex.
    if (isSet(b[4]) && (cls != 8 || partitionable)) {
        unsigned short code = 14;
        if (partitionable && cls == 8)
            code = 9;  // root complex
        else if (platform == Platform::CellBased)
            code = 6;
        add(dec(b[4]), code);
    }
    if (isSet(b[5])) add(dec(b[5]), partitionable || platform == Platform::Blade ? 1 : 14);
    if (isSet(b[6])) add(dec(b[6]), 2);
    if (isSet(b[7])) add(dec(b[7]), partitionable ? 10 : 7);
}

// The mutex must be held. The lease is tested before anything is appended, so result 2 leaves both
// vectors as they were. A null location succeeds without parts.
int createVectorsLocked(Helper& h, const physloc_t& location, std::vector<std::string>* texts,
                        std::vector<unsigned short>* types, bool partitionable) {
    if (!texts || !types) return 1;
    BmcSessionLease lease(h.bmc);
    if (lease.result() != 0) return 2;
    Platform platform = platformOf(h, lease.handle());
    if (!isNull(location)) appendParts(location, platform, h.memoryLayout, partitionable, texts, types);
    // Compares total lengths, earlier contents included: vectors that came in with different
    // lengths give 1 even though the parts were appended.
    return texts->size() == types->size() ? 0 : 1;
}

}  // namespace

int VRKPhysloc::init(const int& flags) {
    Helper& h = helper();
    std::lock_guard<std::mutex> lock(h.mutex);
    int result = 0;
    if (flags & PHYSLOC_PCI) {
        // The count goes up only after the inventory exists, so an exception from its construction
        // leaves the count at 0.
        if (h.pciReferences == 0) h.pci = std::make_unique<PCIMRI>(h.logger);
        ++h.pciReferences;
    }
    if (flags & PHYSLOC_BMC) {
        // A failure here does not undo a PCI reference taken above; the caller still has to close
        // that bit.
        int rc = h.bmc.acquire();
        if (rc != 0) {
            std::printf("BMC_open() init failed: %s\n", BMC_strerror(rc));
            std::fflush(stdout);
            h.logger.error("BMC_open() init failed: %s", BMC_strerror(rc));
            result = 1;
        }
    }
    return result;
}

int VRKPhysloc::close(const int& flags) {
    Helper& h = helper();
    std::lock_guard<std::mutex> lock(h.mutex);
    // The count is tested before it is lowered, so a surplus close cannot take it below zero. The
    // last reference destroys the inventory.
    if ((flags & PHYSLOC_PCI) && h.pciReferences > 0 && --h.pciReferences == 0) h.pci.reset();
    if (flags & PHYSLOC_BMC) h.bmc.release();
    return 0;
}

physloc_t VRKPhysloc::getPhyslocFromPCITuple(const pcidev_t& pci) {
    Helper& h = helper();
    std::lock_guard<std::mutex> lock(h.mutex);
    // Three outcomes: -1 when the look-up fails, 0 for a listed function without a slot, otherwise
    // the slot number.
    int slot = -1;
    // Without a reference of its own, a look-up reads the inventory for this call.
    std::unique_ptr<PCIMRI> temporary;
    PCIMRI* inventory = h.pci.get();
    if (!inventory) {
        temporary = std::make_unique<PCIMRI>(h.logger);
        inventory = temporary.get();
    }
    int found = -1;
    if (inventory->getPCIDeviceSlotNum(static_cast<int>(pci.bus), static_cast<int>(pci.device),
                                       static_cast<int>(pci.function), found) == 0)
        slot = found < 0 ? 0 : found;
    physloc_t location = BMC_physloc_NULL;
    location.byte[0] = 0x8F;
    if (slot > 0) {
        location.byte[0] = 0x85;
        // Capped at 0xFE because 0xFF would read as unset: slot 300 is stored as 254.
        location.byte[2] = static_cast<uint8_t>(slot > 0xFE ? 0xFE : slot);
    } else if (slot == 0) {
        location.byte[0] = 0x88;
        location.byte[2] = 0;
    }
    // The tuple goes through the BMC library's text form, as on the target.
    char text[BMC_PHYSLOC_STR_MAX + 1];
    BMC_physloc_to_str(location, text);
    physloc_t converted;
    // If the text cannot be read back, the tuple built above is returned, so the caller gets a
    // location either way.
    if (BMC_str_to_physloc(text, &converted) != 0) return location;
    return converted;
}

// Needs no BMC, since the answer comes from SMBIOS alone.
bool VRKPhysloc::isKorrowind() {
    Helper& h = helper();
    std::lock_guard<std::mutex> lock(h.mutex);
    readSmBiosLocked(h);
    return h.partitionable;
}

const std::string& VRKPhysloc::unknownLocation() {
    static const std::string unknown = "Unknown Physical Location";
    return unknown;
}

std::string VRKPhysloc::physlocToHWLocation(const physloc_t& location) {
    const std::string& unknown = unknownLocation();
    Helper& h = helper();
    std::lock_guard<std::mutex> lock(h.mutex);
    BmcSessionLease lease(h.bmc);
    // The lease is tested first because platformOf reads its handle. Classes 10 and above stop
    // here; lower ones without a text are caught by the empty result below.
    if (lease.result() != 0 || location.byte[0] > 0x9F) return unknown;
    Platform platform = platformOf(h, lease.handle());
    std::string text = mainText(location, platform, h.memoryLayout);
    if (text.empty()) return unknown;
    return text + qualifiers(location, platform);
}

int VRKPhysloc::createLocationInfoVectors(const physloc_t& location, std::vector<std::string>* texts,
                                          std::vector<unsigned short>* types, bool partitionable) {
    Helper& h = helper();
    std::lock_guard<std::mutex> lock(h.mutex);
    return createVectorsLocked(h, location, texts, types, partitionable);
}

int VRKPhysloc::createLocationInfoVectors(const std::string& text, std::vector<std::string>* texts,
                                          std::vector<unsigned short>* types) {
    physloc_t location;
    BMC_str_to_physloc(text.c_str(), &location);
    return createLocationInfoVectors(location, texts, types, false);
}

std::string VRKPhysloc::physlocToUniqueID(const std::string& className, const physloc_t& location,
                                          const int& number) {
    return physlocToUniqueID(className, location, std::to_string(number));
}

std::string VRKPhysloc::physlocToUniqueID(const std::string& className, const physloc_t& location,
                                          const std::string& fallback) {
    std::string id = "QZX:" + className + ":";
    std::vector<std::string> texts;
    std::vector<unsigned short> types;
    if (!isNull(location)) {
        // The lock covers only the reading of the parts; the identifier is put together after it
        // is released.
        Helper& h = helper();
        std::lock_guard<std::mutex> lock(h.mutex);
        createVectorsLocked(h, location, &texts, &types, false);
    }
    // Covers a null location, an unreachable BMC and a location with no usable byte alike, so the
    // result of the call above need not be examined.
    if (texts.empty()) return id + fallback;
    // Parts were collected from the smallest unit outward, so walking backwards puts the largest
    // first: 1, 2, 3, 4 becomes "4-3-2-1".
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
        if (it != texts.rbegin()) id += "-";
        id += *it;
    }
    int cls = location.byte[0] >> 4, kind = location.byte[0] & 0xF;
    // Reached only with at least one part; a fallback identifier never gets a suffix. Class 9 with
    // byte 4 set to 2 ends as "2-CELL".
    if (cls == 9) id += "-CELL";
    if (cls == 6 && kind == 4) id += "-IOC";
    return id;
}

}  // namespace VRK
