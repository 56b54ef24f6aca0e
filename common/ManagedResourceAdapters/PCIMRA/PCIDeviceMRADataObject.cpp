#include "PCIDeviceMRADataObject.h"

#include <cstdio>

namespace {

// PCI base class names (PCI Code and ID Assignment Specification, 1.x).
const char* baseClassName(unsigned char code) {
    static const char* const names[] = {"Unclassified device",
                                        "Mass storage controller",
                                        "Network controller",
                                        "Display controller",
                                        "Multimedia controller",
                                        "Memory controller",
                                        "Bridge",
                                        "Communication controller",
                                        "Generic system peripheral",
                                        "Input device controller",
                                        "Docking station",
                                        "Processor",
                                        "Serial bus controller",
                                        "Wireless controller",
                                        "Intelligent controller",
                                        "Satellite communications controller",
                                        "Encryption controller",
                                        "Signal processing controller",
                                        "Processing accelerators",
                                        "Non-Essential Instrumentation"};
    if (code < sizeof names / sizeof names[0]) return names[code];
    if (code == 0x40) return "Coprocessor";
    return "Unassigned class";
}

}  // namespace

PCIDeviceMRADataObject::PCIDeviceMRADataObject() = default;
PCIDeviceMRADataObject::~PCIDeviceMRADataObject() = default;

int PCIDeviceMRADataObject::getPCITuple(pcidev_t& t) {
    t = tuple;
    return 0;
}
int PCIDeviceMRADataObject::getDeviceID(unsigned short& id) {
    id = deviceId;
    return 0;
}
int PCIDeviceMRADataObject::getDeviceID(std::string& name) {
    name = deviceName;
    return 0;
}
int PCIDeviceMRADataObject::getVendorID(unsigned short& id) {
    id = vendorId;
    return 0;
}
int PCIDeviceMRADataObject::getVendorID(std::string& name) {
    name = vendorName;
    return 0;
}
int PCIDeviceMRADataObject::getSubVendorID(unsigned short& id) {
    id = subVendorId;
    return 0;
}
int PCIDeviceMRADataObject::getSubDeviceID(unsigned short& id) {
    id = subDeviceId;
    return 0;
}
int PCIDeviceMRADataObject::getClassCode(unsigned char& code) {
    code = classCode;
    return 0;
}
int PCIDeviceMRADataObject::getClassCode(std::string& text) {
    text = baseClassName(classCode);
    return 0;
}
int PCIDeviceMRADataObject::getSubClassCode(unsigned char& code) {
    code = subClassCode;
    return 0;
}
int PCIDeviceMRADataObject::getProgrammingInterface(unsigned char& code) {
    code = progIf;
    return 0;
}
int PCIDeviceMRADataObject::getRevisionID(unsigned char& id) {
    id = revisionId;
    return 0;
}
int PCIDeviceMRADataObject::getCacheLineSize(unsigned char& size) {
    size = cacheLineSize;
    return 0;
}
int PCIDeviceMRADataObject::getPciProductStr(std::string& text) {
    char rev[8];
    std::snprintf(rev, sizeof rev, "%02x", revisionId);
    text = vendorName + " " + deviceName + "(" + rev + ")";
    return 0;
}
int PCIDeviceMRADataObject::getPhysLoc(std::string& text) {
    text = VRK::VRKPhysloc::physlocToHWLocation(location);
    return 0;
}
int PCIDeviceMRADataObject::getPhysLoc(physloc_t& l) {
    l = location;
    return 0;
}
int PCIDeviceMRADataObject::setPhysLoc(const physloc_t& l) {
    location = l;
    return 0;
}
std::vector<PCICtrlCapabilityEnum> PCIDeviceMRADataObject::getCapabilities() { return capabilities; }

std::string PCIDeviceMRADataObject::CapabilityToString(PCICtrlCapabilityEnum code) {
    static const char* const texts[] = {"Other",
                                        "Supports 66MHz",
                                        "Supports User Definable Features",
                                        "Supports Fast Back-to-Back Transactions",
                                        "PCI-X Capable",
                                        "PCI Power Management Supported",
                                        "Message Signaled Interrupts Supported",
                                        "Parity Error Recovery Capable",
                                        "AGP Supported",
                                        "Vital Product Data Supported",
                                        "Provides Slot Identification",
                                        "Hot Swap Supported",
                                        "Supports PCI Express",
                                        "Supports PCI Express Gen2",
                                        "Supports PCI Express Gen3"};
    const int index = static_cast<int>(code) - 1;
    if (index >= 0 && index < static_cast<int>(sizeof texts / sizeof texts[0])) return texts[index];
    return "Unknown";
}
