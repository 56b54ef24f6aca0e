// One physical Ethernet adapter (the ports of one card, or of one embedded
// controller) with its PCI names, driver texts and location.  Copied by
// value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "EthernetPort.h"
#include "Logger.h"
#include "OperationalStatus.h"
#include "vorbmc.h"

class EthernetAdapterDataObject {
public:
    EthernetAdapterDataObject();
    explicit EthernetAdapterDataObject(Logger& logger);
    EthernetAdapterDataObject(const EthernetAdapterDataObject&) = default;
    EthernetAdapterDataObject& operator=(const EthernetAdapterDataObject&) = default;
    virtual ~EthernetAdapterDataObject();

    // Text getters: 1 (out untouched) while the text is "Unavailable".
    int getModel(std::string& out) const;
    int getManufacturer(std::string& out) const;
    int getHardwareVersion(std::string& out) const;
    int getFirmwareVersion(std::string& out) const;
    int getDriverName(std::string& out) const;
    int getDriverVersion(std::string& out) const;
    // The others: 0.
    int getNumberOfPorts(uint32_t& out) const;
    int getPhysLoc(physloc_t& out) const;
    // The location as the BMC access library writes it.
    int getPhysLocStr(std::string& out) const;
    int getControllerNumber(uint32_t& out) const;
    int getVendorId(uint32_t& out) const;
    int getDeviceId(uint32_t& out) const;
    int getAdapterStatus(VRK::operationalStatus& out) const;

    int setModel(const std::string& v);
    int setManufacturer(const std::string& v);
    int setHardwareVersion(const std::string& v);
    int setFirmwareVersion(const std::string& v);
    int setDriverName(const std::string& v);
    int setDriverVersion(const std::string& v);
    int setPhysLoc(const physloc_t& v);
    int setControllerNumber(uint32_t v);
    int setVendorId(uint32_t v);
    int setDeviceId(uint32_t v);
    int setAdapterStatus(VRK::operationalStatus v);

    // Refreshes every port (none skipped): true when one reported a change.
    bool updatePorts();

    std::vector<EthernetPort> ports;

private:
    uint32_t _controllerNumber = 255;
    uint32_t _vendorId = 0;
    uint32_t _deviceId = 0;
    Logger _logger;
    std::string _model;
    std::string _manufacturer;
    std::string _hardwareVersion;
    std::string _firmwareVersion;
    std::string _driverName;
    std::string _driverVersion;
    VRK::operationalStatus _adapterStatus = VRK::OPSTATUS_UNKNOWN;
    physloc_t _physloc;
};
