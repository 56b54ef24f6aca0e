/*
 * Turns data-layer records into key strings, display names, CIM object paths and match results.
 * Controller keys start from controllerID, which prefers the serial number and falls back to text
 * derived from the physical location. The path builders pass their class name to newLocalPath and
 * then add the keys, reusing the key functions so that one object is named alike wherever it is
 * referenced. Nothing is cached: each call reads the record again, so a key can change when the
 * record starts or stops giving a serial number.
 */
#include "KelvoArrayKeys.h"

#include <cstdio>
#include <cstring>

#include "FrameworkNames.h"
#include "KelvoArrayNames.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"

namespace VRK {

namespace {

const int pciSlotKind = 5;

std::string decimal(int value) { return std::to_string(value); }

// Common start of the volume and drive paths. The path is incomplete on return, as the caller
// still has to add DeviceID.
CmpiCpp::CmpiObjectPath controllerSystemPath(const char* className, const KelvoArrayControllerData& record,
                                             int controllerNumber) {
    CmpiCpp::CmpiObjectPath path = newLocalPath(kelvoarray::NameSpace, className);
    path.addKey("SystemCreationClassName", kelvoarray::ArraySystemClass);
    path.addKey("CreationClassName", className);
    path.addKey("SystemName", controllerID(record, controllerNumber));
    return path;
}

}  // namespace

std::string removeWhitespace(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    // The characters are compared one by one instead of with isspace, which depends on the locale
    // and is undefined for negative char values.
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r') result += c;
    return result;
}

physloc_t controllerLocation(const KelvoArrayControllerData& record, bool& read) {
    physloc_t location = BMC_physloc_NULL;
    read = record.getPhysloc(location) == 0;
    // On failure, whatever the call left in location is discarded, so callers work with the null
    // location and can tell it from a real one only by read.
    if (!read) location = BMC_physloc_NULL;
    return location;
}

// The high four bits are masked off: a first byte of 0x25 gives 0x25 & 0x0F = 5, a PCI slot.
int locationKind(const physloc_t& location) { return location.byte[0] & 0x0F; }

bool physlocIsNull(const physloc_t& location) {
    return std::memcmp(location.byte, BMC_physloc_NULL.byte, sizeof location.byte) == 0;
}

// The order of the tests matters: a failed read also yields the null location, so read has to be
// tested before physlocIsNull or the controller would be labelled EXTERNAL-. A location of kind 0
// that differs from the null location in another byte becomes EMBEDDED- here, while
// controllerLocationName words it as External.
std::string locationID(bool read, const physloc_t& location, int controllerNumber) {
    std::string prefix;
    if (!read)
        prefix = "UNKNOWN-";
    else if (locationKind(location) == pciSlotKind)
        prefix = "PCISLOT-";
    else if (physlocIsNull(location))
        prefix = "EXTERNAL-";
    else
        prefix = "EMBEDDED-";
    const std::string unique = VRKPhysloc::physlocToUniqueID("bogus", location, controllerNumber);
    // Only the text after the last colon is kept, so "a:b:3" gives "3"; an identifier without a
    // colon is used whole.
    const std::size_t colon = unique.rfind(':');
    return prefix + (colon == std::string::npos ? unique : unique.substr(colon + 1));
}

std::string controllerLocationID(const KelvoArrayControllerData& record, int controllerNumber) {
    bool read = false;
    const physloc_t location = controllerLocation(record, read);
    return locationID(read, location, controllerNumber);
}

std::string controllerID(const KelvoArrayControllerData& record, int controllerNumber) {
    std::string serial;
    // A failed read and an empty serial number both lead to the location key. A serial number that
    // is present is returned as stored, with its white space, unlike in modelSerialKey.
    if (record.getControllerSerialNumber(serial) == 0 && !serial.empty()) return serial;
    return controllerLocationID(record, controllerNumber);
}

std::string controllerLocationName(const KelvoArrayControllerData& record) {
    physloc_t location = BMC_physloc_NULL;
    std::string prefix;
    if (record.getPhysloc(location) != 0) {
        location = BMC_physloc_NULL;
        prefix = "Kelvo Array Unknown ";
    } else if (locationKind(location) == pciSlotKind) {
        // The kind alone decides here; physlocIsNull is not consulted.
        prefix = "Kelvo Array in ";
    } else if (locationKind(location) != 0) {
        prefix = "Kelvo Array ";
    } else {
        prefix = "Kelvo Array External ";
    }
    return prefix + VRKPhysloc::physlocToHWLocation(location);
}

std::string controllerPackageName(const KelvoArrayControllerData& record) {
    physloc_t location = BMC_physloc_NULL;
    std::string prefix;
    if (record.getPhysloc(location) != 0) {
        location = BMC_physloc_NULL;
        prefix = "Kelvo Array Unknown ";
    } else {
        prefix = locationKind(location) == pciSlotKind ? "Kelvo Array in " : "Kelvo Array ";
    }
    return prefix + VRKPhysloc::physlocToHWLocation(location);
}

// The serial number is tested after stripping, so one made of blanks counts as missing. Model "AB
// 12" with serial " X9 " gives "AB12-X9"; blankKey is returned unchanged.
std::string modelSerialKey(const std::string& model, const std::string& serial, const std::string& blankKey) {
    const std::string s = removeWhitespace(serial);
    return s.empty() ? blankKey : removeWhitespace(model) + "-" + s;
}

std::string diskDriveKey(const KelvoArrayPhysicalDisk& disk, int controllerNumber) {
    // For controller 1, box 2 and bay 3 the fallback key is "1-2:3". The controller number keeps
    // equal positions on two controllers apart.
    return modelSerialKey(disk.getModel(), disk.getSerialNumber(),
                          decimal(controllerNumber) + "-" + decimal(disk.getEnclosureBoxNumber()) + ":" +
                              decimal(disk.getBay()));
}

std::string controllerPCIDeviceID(const KelvoArrayControllerData& record) {
    KelvoArrayControllerPCIInfo pci{};
    std::string address = "NO PCI DATA";
    if (record.getPCIInfo(pci) == 0) {
        char text[64];
        // Segment and bus print in hexadecimal, device and function in decimal: segment 0, bus
        // 0x1a, device 16, function 0 gives "0000:1a:16.0". The braces convert to the exact types
        // the format expects and refuse a narrowing conversion at compile time.
        std::snprintf(text, sizeof text, "%04x:%02x:%02d.%d", pci.segment, unsigned{pci.bus}, int{pci.device},
                      int{pci.function});
        address = text;
    }
    return std::string("QZX:") + PCIDeviceClassName + ":" + address;
}

std::string enclosureKey(int controllerNumber, int enclosureBoxNumber) {
    return decimal(controllerNumber) + "-" + decimal(enclosureBoxNumber);
}

std::string enclosureKey(int controllerNumber, const KelvoArrayEnclosure& enclosure) {
    return enclosureKey(controllerNumber, enclosure.getEnclosureBoxNumber());
}

CmpiCpp::CmpiObjectPath arrayControllerPath(const KelvoArrayControllerData& record, int controllerNumber) {
    CmpiCpp::CmpiObjectPath path = newLocalPath(kelvoarray::NameSpace, kelvoarray::ArrayControllerClass);
    path.addKey("CreationClassName", kelvoarray::ArrayControllerClass);
    // The same value is SystemName in volume and drive paths, which is how those refer to this
    // controller.
    path.addKey("Name", controllerID(record, controllerNumber));
    return path;
}

CmpiCpp::CmpiObjectPath controllerPCIDevicePath(const KelvoArrayControllerData& record) {
    // Fetched once so that the path's host and its SystemName key agree.
    const std::string host = VRKUtil::getHostName();
    CmpiCpp::CmpiObjectPath path = newLocalPath(kelvoarray::NameSpace, PCIDeviceClassName, host);
    path.addKey("CreationClassName", PCIDeviceClassName);
    path.addKey("SystemCreationClassName", ComputerSystemClassName);
    path.addKey("SystemName", host);
    path.addKey("DeviceID", controllerPCIDeviceID(record));
    return path;
}

CmpiCpp::CmpiObjectPath storageVolumePath(const KelvoArrayControllerData& record, int controllerNumber,
                                          const KelvoArrayLogicalDisk& volume) {
    CmpiCpp::CmpiObjectPath path =
        controllerSystemPath(kelvoarray::StorageVolumeClass, record, controllerNumber);
    path.addKey("DeviceID", volume.getSerialNumber());
    return path;
}

CmpiCpp::CmpiObjectPath diskDrivePath(const KelvoArrayControllerData& record, int controllerNumber,
                                      const KelvoArrayPhysicalDisk& disk) {
    CmpiCpp::CmpiObjectPath path = controllerSystemPath(kelvoarray::DiskDriveClass, record, controllerNumber);
    path.addKey("DeviceID", diskDriveKey(disk, controllerNumber));
    return path;
}

CmpiCpp::CmpiObjectPath storageEnclosurePath(int controllerNumber, const KelvoArrayEnclosure& enclosure) {
    CmpiCpp::CmpiObjectPath path = newLocalPath(kelvoarray::NameSpace, kelvoarray::StorageEnclosureClass);
    path.addKey("CreationClassName", kelvoarray::StorageEnclosureClass);
    // Controllers are told apart by number alone: box 1 gives "1-1" on controller 1 and "2-1" on
    // controller 2.
    path.addKey("Tag", enclosureKey(controllerNumber, enclosure));
    return path;
}

CmpiCpp::CmpiObjectPath storageEnclosureProcessorPath(int controllerNumber,
                                                      const KelvoArrayEnclosure& enclosure) {
    CmpiCpp::CmpiObjectPath path =
        newLocalPath(kelvoarray::NameSpace, kelvoarray::StorageEnclosureProcessorClass);
    path.addKey("CreationClassName", kelvoarray::StorageEnclosureProcessorClass);
    path.addKey("Name", enclosureKey(controllerNumber, enclosure));
    return path;
}

bool enclosureHasBoxNumber(const KelvoArrayEnclosure& enclosure, int boxNumber) {
    return enclosure.getEnclosureBoxNumber() == boxNumber;
}

bool diskMatchesKey(const KelvoArrayPhysicalDisk& disk, const std::string& serialNumber, int box, int bay) {
    // With a serial number given, box and bay are ignored, so a drive moved to another bay still
    // matches. Without one, a drive that has a serial number is refused even in the right bay.
    if (!serialNumber.empty()) return serialNumber == disk.getSerialNumber();
    return disk.getSerialNumber().empty() && box == disk.getEnclosureBoxNumber() && bay == disk.getBay();
}

bool diskHasPathAt(const KelvoArrayPhysicalDisk& disk, const std::string& port, int box, int bay) {
    // The serial number plays no part, so this tests the position and port, not which drive is
    // there.
    return isPortInPaths(port, disk.getLastAllPhysicalPaths()) && box == disk.getEnclosureBoxNumber() &&
           bay == disk.getBay();
}

}  // namespace VRK
