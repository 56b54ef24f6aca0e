// Physical locations: turns the BMC's location tuples into the texts,
// location-information parts and identifiers the providers publish, and maps
// PCI functions to their slot locations.
//
// Static operations under one mutex.  init/close take and drop references on
// two shared resources: the PCI inventory (flag bit 0, value 1) and the
// helper's own BMC handle (flag bit 1, value 2); 255 names both.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "vorbmc.h"

// A PCI function address.
struct pcidev_t {
    uint32_t segment;
    uint32_t bus;
    uint32_t device;
    uint32_t function;
};
static_assert(sizeof(pcidev_t) == 16, "pcidev_t is four 32-bit words");

namespace VRK {

class VRKPhysloc {
public:
    enum { PHYSLOC_PCI = 1, PHYSLOC_BMC = 2, PHYSLOC_ALL = 255 };

    // 0 when every resource the bits name is ready; 1 when the BMC handle
    // cannot be opened (no BMC reference is then taken).
    static int init(const int& flags);
    // Drops the references init took for the same bits; returns 0.
    static int close(const int& flags);

    // Class 8 with the slot number in byte 2 (kind 5), or 0 for an embedded
    // function (kind 8); 0x8F and 0xFF elsewhere for a function the inventory
    // does not list.  The segment is not used.  Never fails.
    static physloc_t getPhyslocFromPCITuple(const pcidev_t& pci);

    // True on the large partitionable platform (SMBIOS system Family text);
    // scanned once and cached.
    static bool isKorrowind();

    // A readable location text, "Unknown Physical Location" when the BMC
    // cannot be opened or the class is not rendered.
    static std::string physlocToHWLocation(const physloc_t& location);
    // That text for a location it cannot render.
    static const std::string& unknownLocation();

    // Appends the location's parts, smallest unit outward, and one CIM
    // location-type code per part.  0 when both vectors end with equal
    // lengths, 1 when they differ, 2 (nothing appended) without a BMC.
    static int createLocationInfoVectors(const physloc_t& location, std::vector<std::string>* texts,
                                         std::vector<unsigned short>* types, bool partitionable);
    // The same for a location text of BMC_physloc_to_str's form.
    static int createLocationInfoVectors(const std::string& text, std::vector<std::string>* texts,
                                         std::vector<unsigned short>* types);

    // "QZX:" + className + ":" + the parts last first joined by "-" (plus
    // "-CELL" / "-IOC"), or the number when no part results.
    static std::string physlocToUniqueID(const std::string& className, const physloc_t& location,
                                         const int& number);
    // The same with `fallback` in place of the number.
    static std::string physlocToUniqueID(const std::string& className, const physloc_t& location,
                                         const std::string& fallback);
};

// The references of one user of the service, held for the life of the
// object: init(flags) when it is made, close when it goes, also when an
// exception leaves the scope.  Only what init took is dropped: when the BMC
// handle cannot be opened no BMC reference is taken, so none is released
// (a close with the BMC bit would drop another user's reference).
class PhyslocGuard {
public:
    explicit PhyslocGuard(int flags) : _flags(flags), _result(VRKPhysloc::init(flags)) {}
    ~PhyslocGuard() { VRKPhysloc::close(_result == 0 ? _flags : _flags & ~VRKPhysloc::PHYSLOC_BMC); }
    PhyslocGuard(const PhyslocGuard&) = delete;
    PhyslocGuard& operator=(const PhyslocGuard&) = delete;

    // init's answer: true when every resource the flags name is ready.
    bool ready() const { return _result == 0; }

private:
    const int _flags;
    const int _result;
};

}  // namespace VRK
