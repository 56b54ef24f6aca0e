#include "FcHbaAdapter.h"

#include <cstring>

#include "FcHbaLibrary.h"
#include "FcHbaText.h"
#include "VRKTolvi.h"
#include "vorbmc.h"

namespace {

const char* const kUndefined = "Undefined";

}  // namespace

FcHbaAdapter::FcHbaAdapter(Logger& logger)
    : _adapterIndex(0),
      _logger(logger),
      _name(kUndefined),
      _manufacturer(kUndefined),
      _serialNumber(kUndefined),
      _model(kUndefined),
      _modelDescription(kUndefined),
      _nodeWWN{},
      _nodeSymbolicName(kUndefined),
      _hardwareVersion(kUndefined),
      _driverVersion(kUndefined),
      _optionROMVersion(kUndefined),
      _firmwareVersion(kUndefined),
      _numberOfPorts(0),
      _physloc(BMC_physloc_NULL),
      _pciKnown(false),
      _pciBus(0),
      _pciDevFn(0),
      _pciSegment(0),
      _holdsLibrary(false) {
    _logger.appendLogSource(":FcHbaAdapter");
    // Last, so that nothing can throw once the reference is held.
    _holdsLibrary = fchba::acquireLibrary(_logger);
    _logger.info("cxtor()");
}

FcHbaAdapter::~FcHbaAdapter() {
    _logger.info("dxtor()");
    if (_holdsLibrary) fchba::releaseLibrary(_logger);
}

int FcHbaAdapter::updateAll() {
    std::lock_guard<std::mutex> lock(_mutex);
    int result = 0;
    _logger.info("updateAll()");

    // One byte more than the library may write, so the name always ends.
    char name[HBA_ADAPTER_NAME_SIZE + 1] = {};
    if (HBA_GetAdapterName(_adapterIndex, name) != HBA_STATUS_OK) {
        _logger.error("HBA_GetAdapterName() Failed()");
        return 1;
    }
    _name = fchba::fieldText(name, HBA_ADAPTER_NAME_SIZE);

    const HBA_HANDLE handle = HBA_OpenAdapter(name);
    if (handle == 0) {
        _logger.error("HBA_OpenAdapter() %s Failed()", _name.c_str());
        return 1;
    }
    _logger.info("updateAll adapterName is %s, hba_handle is 0x%x...", _name.c_str(), handle);

    HBA_ADAPTERATTRIBUTES attributes;
    std::memset(&attributes, 0, sizeof attributes);
    if (HBA_GetAdapterAttributes(handle, &attributes) != HBA_STATUS_OK) {
        _logger.error("HBA_GetAdapterAttributes() %s Failed()", _name.c_str());
        result = 1;
    } else {
        ports.clear();
        _cleanHbaAttribs(&attributes);
        _manufacturer = fchba::fieldText(attributes.Manufacturer);
        _serialNumber = fchba::fieldText(attributes.SerialNumber);
        // A serial number of blanks only is none: the keys and the provider's
        // comparison of adapters then take it as empty.
        if (_serialNumber.find_first_not_of(" \t\n\v\f\r") == std::string::npos) _serialNumber.clear();
        _model = fchba::fieldText(attributes.Model);
        _modelDescription = fchba::fieldText(attributes.ModelDescription);
        std::memcpy(_nodeWWN, attributes.NodeWWN.wwn, sizeof _nodeWWN);
        _nodeSymbolicName = fchba::fieldText(attributes.NodeSymbolicName);
        _hardwareVersion = fchba::fieldText(attributes.HardwareVersion);
        _driverVersion = fchba::fieldText(attributes.DriverVersion);
        _optionROMVersion = fchba::fieldText(attributes.OptionROMVersion);
        _firmwareVersion = fchba::fieldText(attributes.FirmwareVersion);
        _numberOfPorts = attributes.NumberOfPorts;

        for (HBA_UINT32 index = 0; index < _numberOfPorts; ++index) {
            HBA_PORTATTRIBUTES portAttributes;
            std::memset(&portAttributes, 0, sizeof portAttributes);
            if (HBA_GetAdapterPortAttributes(handle, index, &portAttributes) != HBA_STATUS_OK) {
                _logger.error("HBA_GetAdapterPortAttributes() %s Failed()", _name.c_str());
                result = 1;
                continue;
            }
            FcHbaPort port(_logger);
            port.loadAttributes(portAttributes, static_cast<int>(index));
            HBA_PORTSTATISTICS statistics;
            std::memset(&statistics, 0, sizeof statistics);
            if (HBA_GetPortStatistics(handle, index, &statistics) != HBA_STATUS_OK) {
                _logger.error("HBA_GetPortStatistics() %s Failed()", _name.c_str());
                result = 1;
            } else {
                port.loadStatistics(statistics);
            }
            ports.push_back(port);
        }
    }

    loadPCISlotInfo(handle & 0xFFFF);
    HBA_CloseAdapter(handle);
    return result;
}

void FcHbaAdapter::loadPCISlotInfo(unsigned int vendorHandle) {
    _logger.info("loadPCISlotInfo for adapterNumber %d, adaptername %s", static_cast<int>(_adapterIndex),
                 _name.c_str());
    if (_pciKnown) return;

    char pathBuffer[HBA_LIBRARY_PATH_SIZE + 1] = {};
    const char* path = HBA_GetLibraryPath(_adapterIndex, pathBuffer);
    _logger.info("Calling getTolviPCIInfo...");
    if (path == nullptr) {
        _logger.error("tolvi access failed: %s", "no vendor library path for the adapter");
        return;
    }

    uint32_t value = 0;
    uint8_t bus = 0, devfn = 0, segment = 0;
    char message[TOLVI_MESSAGE_SIZE + 1] = {};
    const int rc = getTolviPCIInfo(path, static_cast<uint16_t>(vendorHandle & 0xFFFF), &value, &bus, &devfn,
                                   &segment, message);
    if (rc != 0) {
        _logger.error("tolvi access failed: %s", message);
        return;
    }
    _logger.info("tolvi access success: %s", message);
    _pciKnown = true;
    _pciBus = bus;
    _pciDevFn = devfn;
    _pciSegment = segment == 255 ? 0 : segment;
    pcidev_t pci;
    getPCIInfo(pci);
    _physloc = VRK::VRKPhysloc::getPhyslocFromPCITuple(pci);
}

void FcHbaAdapter::_cleanHbaAttribs(HBA_ADAPTERATTRIBUTES* attributes) {
    cleanStr(attributes->SerialNumber, sizeof attributes->SerialNumber);
    cleanStr(attributes->ModelDescription, sizeof attributes->ModelDescription);
    cleanStr(attributes->Manufacturer, sizeof attributes->Manufacturer);
    cleanStr(attributes->HardwareVersion, sizeof attributes->HardwareVersion);
    cleanStr(attributes->OptionROMVersion, sizeof attributes->OptionROMVersion);
    cleanStr(attributes->FirmwareVersion, sizeof attributes->FirmwareVersion);
}

std::string FcHbaAdapter::nodeWWNtoString() const { return fchba::wwnText(_nodeWWN, ""); }

int FcHbaAdapter::getPCIInfo(pcidev_t& pci) const {
    if (!_pciKnown) return 1;
    pci.segment = _pciSegment;
    pci.bus = _pciBus;
    pci.device = _pciDevFn >> 3;
    pci.function = _pciDevFn & 7;
    return 0;
}

std::string FcHbaAdapter::getPhyslocStr() const {
    char text[BMC_PHYSLOC_STR_MAX + 1] = {};
    BMC_physloc_to_str(_physloc, text);
    text[BMC_PHYSLOC_STR_MAX] = '\0';
    return text;
}

std::string FcHbaAdapter::getPCISlot() const {
    if (std::memcmp(&_physloc, &BMC_physloc_NULL, sizeof _physloc) == 0) return "-1";
    return std::to_string(_physloc.byte[2]);
}
