// One Fibre Channel adapter as the HBA API shows it: identity and version
// texts, node world-wide name, PCI address and physical location, and its
// ports.  updateAll refreshes all of it in place under the adapter's own
// mutex; the getters and the port list take no lock, so a caller does not
// read an adapter while another thread refreshes it.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "FcHbaPort.h"
#include "Logger.h"
#include "VRKFcHbaApi.h"
#include "VRKPhysloc.h"

class FcHbaAdapter {
public:
    explicit FcHbaAdapter(Logger& logger);
    FcHbaAdapter(const FcHbaAdapter&) = delete;
    FcHbaAdapter& operator=(const FcHbaAdapter&) = delete;
    virtual ~FcHbaAdapter();

    // The ports read by the last refresh whose attribute read succeeded, in
    // port-index order; a port whose attributes could not be read is not
    // listed.
    std::vector<FcHbaPort> ports;

    uint32_t getAdapterIndex() const { return _adapterIndex; }
    void setAdapterIndex(uint32_t index) { _adapterIndex = index; }

    // Opens the adapter, reads its attributes, ports and statistics, looks
    // its PCI address up until that succeeds once, and closes it.  0 when
    // every HBA API call succeeded, 1 when any failed.
    int updateAll();
    // The PCI address look-up through the adapter-access library.
    void loadPCISlotInfo(unsigned int vendorHandle);
    // Cleans the serial number, model description, manufacturer, hardware,
    // option ROM and firmware versions of a record.
    void _cleanHbaAttribs(HBA_ADAPTERATTRIBUTES* attributes);

    std::string getName() const { return _name; }
    std::string getManufacturer() const { return _manufacturer; }
    // Empty when the adapter reports none or blanks only.
    std::string getSerialNumber() const { return _serialNumber; }
    std::string getModel() const { return _model; }
    std::string getModelDescription() const { return _modelDescription; }
    std::string getNodeSymbolicName() const { return _nodeSymbolicName; }
    std::string getHardwareVersion() const { return _hardwareVersion; }
    std::string getDriverVersion() const { return _driverVersion; }
    std::string getOptionROMVersion() const { return _optionROMVersion; }
    std::string getFWVersion() const { return _firmwareVersion; }
    uint32_t getNumberOfPorts() const { return _numberOfPorts; }
    const uint8_t* getNodeWWN() const { return _nodeWWN; }
    // Sixteen upper-case hexadecimal digits, first byte first.
    std::string nodeWWNtoString() const;
    // 1 while the PCI address is not known (the argument untouched), else 0.
    int getPCIInfo(pcidev_t& pci) const;
    physloc_t getPhysloc() const { return _physloc; }
    std::string getPhyslocStr() const;
    // The slot number (byte 2 of the location), "-1" without a location.
    std::string getPCISlot() const;

private:
    // The location service's references, held while the adapter lives
    // (taken first, given back last).
    VRK::PhyslocGuard _locationService{VRK::VRKPhysloc::PHYSLOC_ALL};
    uint32_t _adapterIndex;
    Logger _logger;
    std::string _name;
    std::string _manufacturer;
    std::string _serialNumber;
    std::string _model;
    std::string _modelDescription;
    uint8_t _nodeWWN[8];
    std::string _nodeSymbolicName;
    std::string _hardwareVersion;
    std::string _driverVersion;
    std::string _optionROMVersion;
    std::string _firmwareVersion;
    uint32_t _numberOfPorts;
    physloc_t _physloc;
    bool _pciKnown;
    uint8_t _pciBus;
    uint8_t _pciDevFn;
    uint8_t _pciSegment;
    std::mutex _mutex;
    bool _holdsLibrary;
};
