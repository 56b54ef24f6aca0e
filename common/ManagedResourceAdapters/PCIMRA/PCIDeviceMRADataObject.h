// One PCI function as the PCI provider publishes it.
#pragma once

#include <string>
#include <vector>

#include "PCIMRAEnums.h"
#include "VRKPhysloc.h"
#include "vorbmc.h"

class PCIDeviceMRADataObject {
public:
    PCIDeviceMRADataObject();
    virtual ~PCIDeviceMRADataObject();
    PCIDeviceMRADataObject(const PCIDeviceMRADataObject&) = default;
    PCIDeviceMRADataObject& operator=(const PCIDeviceMRADataObject&) = default;

    // Every getter fills its out-parameter and returns 0.
    virtual int getPCITuple(pcidev_t& tuple);
    virtual int getDeviceID(unsigned short& id);
    virtual int getDeviceID(std::string& name);
    virtual int getVendorID(unsigned short& id);
    virtual int getVendorID(std::string& name);
    virtual int getSubVendorID(unsigned short& id);
    virtual int getSubDeviceID(unsigned short& id);
    virtual int getClassCode(unsigned char& code);
    virtual int getClassCode(std::string& text);  // the base class's name
    virtual int getSubClassCode(unsigned char& code);
    virtual int getProgrammingInterface(unsigned char& code);
    virtual int getRevisionID(unsigned char& id);
    virtual int getCacheLineSize(unsigned char& size);
    virtual int getPciProductStr(std::string& text);  // "vendor device(rr)"
    virtual int getPhysLoc(std::string& text);        // the location's readable text
    virtual int getPhysLoc(physloc_t& location);
    virtual int setPhysLoc(const physloc_t& location);
    virtual std::vector<PCICtrlCapabilityEnum> getCapabilities();

    static std::string CapabilityToString(PCICtrlCapabilityEnum code);

    // Filled by the adapter.
    pcidev_t tuple{};
    unsigned short deviceId = 0, vendorId = 0, subVendorId = 0, subDeviceId = 0;
    unsigned char classCode = 0, subClassCode = 0, progIf = 0, revisionId = 0, cacheLineSize = 0;
    std::string vendorName, deviceName;
    physloc_t location = BMC_physloc_NULL;
    std::vector<PCICtrlCapabilityEnum> capabilities;
};
