#include "EthernetAdapterDataObject.h"

#include <cstring>

namespace {

using VRK::eth::textValue;
const char* const kUnavailable = VRK::eth::Unavailable;
// Room for BMC_physloc_to_str's text.
constexpr std::size_t kLocationText = 28;
static_assert(kLocationText > BMC_PHYSLOC_STR_MAX, "location text buffer");

}  // namespace

EthernetAdapterDataObject::EthernetAdapterDataObject()
    : _model(kUnavailable),
      _manufacturer(kUnavailable),
      _hardwareVersion(kUnavailable),
      _firmwareVersion(kUnavailable),
      _driverName(kUnavailable),
      _driverVersion(kUnavailable) {
    std::memset(_physloc.byte, 0xFF, sizeof _physloc.byte);
    _physloc.byte[0] = 0x88;
}

EthernetAdapterDataObject::EthernetAdapterDataObject(Logger& logger) : EthernetAdapterDataObject() {
    _logger = logger;
    _logger.appendLogSource(":EthernetAdapterDataObject");
    _logger.info("cxtor()");
}

EthernetAdapterDataObject::~EthernetAdapterDataObject() { _logger.info("dxtor()"); }

int EthernetAdapterDataObject::getModel(std::string& out) const { return textValue(_model, out); }
int EthernetAdapterDataObject::getManufacturer(std::string& out) const {
    return textValue(_manufacturer, out);
}
int EthernetAdapterDataObject::getHardwareVersion(std::string& out) const {
    return textValue(_hardwareVersion, out);
}
int EthernetAdapterDataObject::getFirmwareVersion(std::string& out) const {
    return textValue(_firmwareVersion, out);
}
int EthernetAdapterDataObject::getDriverName(std::string& out) const { return textValue(_driverName, out); }
int EthernetAdapterDataObject::getDriverVersion(std::string& out) const {
    return textValue(_driverVersion, out);
}

int EthernetAdapterDataObject::getNumberOfPorts(uint32_t& out) const {
    out = static_cast<uint32_t>(ports.size());
    return 0;
}

int EthernetAdapterDataObject::getPhysLoc(physloc_t& out) const {
    out = _physloc;
    return 0;
}

int EthernetAdapterDataObject::getPhysLocStr(std::string& out) const {
    char buffer[kLocationText] = {};
    BMC_physloc_to_str(_physloc, buffer);
    buffer[kLocationText - 1] = '\0';
    out = buffer;
    return 0;
}

int EthernetAdapterDataObject::getControllerNumber(uint32_t& out) const {
    out = _controllerNumber;
    return 0;
}

int EthernetAdapterDataObject::getVendorId(uint32_t& out) const {
    out = _vendorId;
    return 0;
}

int EthernetAdapterDataObject::getDeviceId(uint32_t& out) const {
    out = _deviceId;
    return 0;
}

int EthernetAdapterDataObject::getAdapterStatus(VRK::operationalStatus& out) const {
    out = _adapterStatus;
    return 0;
}

int EthernetAdapterDataObject::setModel(const std::string& v) {
    _model = v;
    return 0;
}

int EthernetAdapterDataObject::setManufacturer(const std::string& v) {
    _manufacturer = v;
    return 0;
}

int EthernetAdapterDataObject::setHardwareVersion(const std::string& v) {
    _hardwareVersion = v;
    return 0;
}

int EthernetAdapterDataObject::setFirmwareVersion(const std::string& v) {
    _firmwareVersion = v;
    return 0;
}

int EthernetAdapterDataObject::setDriverName(const std::string& v) {
    _driverName = v;
    return 0;
}

int EthernetAdapterDataObject::setDriverVersion(const std::string& v) {
    _driverVersion = v;
    return 0;
}

int EthernetAdapterDataObject::setPhysLoc(const physloc_t& v) {
    _physloc = v;
    return 0;
}

int EthernetAdapterDataObject::setControllerNumber(uint32_t v) {
    _controllerNumber = v;
    return 0;
}

int EthernetAdapterDataObject::setVendorId(uint32_t v) {
    _vendorId = v;
    return 0;
}

int EthernetAdapterDataObject::setDeviceId(uint32_t v) {
    _deviceId = v;
    return 0;
}

int EthernetAdapterDataObject::setAdapterStatus(VRK::operationalStatus v) {
    _adapterStatus = v;
    return 0;
}

bool EthernetAdapterDataObject::updatePorts() {
    _logger.info("updatePorts()");
    bool changed = false;
    for (EthernetPort& p : ports) changed = p.refresh() || changed;
    return changed;
}
