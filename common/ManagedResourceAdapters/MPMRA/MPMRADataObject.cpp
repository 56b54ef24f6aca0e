#include "MPMRADataObject.h"

#include <cstdio>

namespace {

struct Model {
    uint32_t type;
    const char* productName;
    const char* firmwareFamily;
};

// Management-processor models by record type.
const Model kModels[] = {
    // clang-format off
    {1, "Other", "Other"},
    {2, "Lumo", "LM1"},
    {3, "Lumo 2", "LM2"},
    {4, "Lumo 3", "LM3"},
    {5, "Lumo 4", "LM4"},
    {6, "Lumo 5", "LM5"},
    {7, "Lumo Blade", "LMB"},
    {8, "Lumo Partition Manager", "LMP"},
    {9, "Lumo 6", "LM6"},
    {11, "Lumo Embedded", "LME"},
    // clang-format on
};

const Model* model(uint32_t type) {
    for (const Model& m : kModels)
        if (m.type == type) return &m;
    return nullptr;
}

int text(std::string& out, const std::string& value) {
    out = value;
    return value.empty() ? 1 : 0;
}

}  // namespace

MPMRADataObject::MPMRADataObject(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MPMRADataObject");
}

int MPMRADataObject::getMPType(uint32_t& out) {
    if (!_filled) return 1;
    out = _type;
    return 0;
}
int MPMRADataObject::getMPEnabled(uint32_t& out) {
    out = _enabled;
    return 0;
}
int MPMRADataObject::getMPHWVer(uint32_t& out) {
    if (!_filled) return 1;
    out = _hwVersion;
    return 0;
}
int MPMRADataObject::getMPHackerAttemptThreshold(uint16_t& out) {
    if (!_filled) return 1;
    out = _loginThreshold;
    return 0;
}
int MPMRADataObject::getMPHackerAttemptThresholdExceeded(bool& out) {
    if (!_filled) return 1;
    out = _loginThresholdExceeded;
    return 0;
}
int MPMRADataObject::getMPSelfTestError(uint32_t& out) {
    if (!_filled) return 1;
    out = _selfTestError;
    return 0;
}
int MPMRADataObject::getMPInterfaceError(bool& out) {
    if (!_filled) return 1;
    out = _interfaceError;
    return 0;
}
int MPMRADataObject::getMPUID(std::string& out) {
    out = _uid;
    return 0;
}
int MPMRADataObject::getMPHostName(std::string& out) { return text(out, _hostName); }
int MPMRADataObject::getMPIPv4Addr(std::string& out) { return text(out, _ipv4Address); }
int MPMRADataObject::getMPIPv4SubnetMask(std::string& out) { return text(out, _ipv4SubnetMask); }
int MPMRADataObject::getMPIPv4GatewayAddr(std::string& out) { return text(out, _ipv4Gateway); }
int MPMRADataObject::getMPPermanentAddr(std::string& out) { return text(out, _permanentAddress); }
int MPMRADataObject::getMPIPv6Addr(std::string& out) { return text(out, _ipv6Address); }
int MPMRADataObject::getMPIPv6GatewayAddr(std::string& out) { return text(out, _ipv6Gateway); }
int MPMRADataObject::getMPURL(std::string& out) { return text(out, _url); }

int MPMRADataObject::getMPIPv6SubnetPrefixLength(uint16_t& out) {
    out = _ipv6PrefixLength;
    return _ipv6PrefixLength == 0 ? 1 : 0;
}
int MPMRADataObject::getMPIPv6AddressSource(uint16_t& out) {
    if (!_filled) return 1;
    out = _ipv6AddressSource;
    return 0;
}
// The state of the IPv6 address: 2 (preferred, in use) when there is one.
int MPMRADataObject::getMPIPv6CurrentState(uint16_t& out) {
    if (_ipv6Address.empty()) return 1;
    out = 2;
    return 0;
}
int MPMRADataObject::getMPProtocols(std::vector<uint16_t>& out) {
    out = _protocols;
    return 0;
}
int MPMRADataObject::getMPMangdAddr(std::vector<std::string>& out) {
    out = _managedAddresses;
    return out.empty() ? 1 : 0;
}
int MPMRADataObject::getMPMangdPrefixLength(std::vector<uint16_t>& out) {
    out = _managedPrefixLengths;
    return out.empty() ? 1 : 0;
}
int MPMRADataObject::getMPMangdSource(std::vector<uint16_t>& out) {
    out = _managedSources;
    return out.empty() ? 1 : 0;
}
int MPMRADataObject::getMPMangdState(std::vector<uint16_t>& out) {
    out = _managedStates;
    return _managedSources.empty() ? 1 : 0;
}
int MPMRADataObject::getPCIInfo(std::vector<MP_PCIData>& out) {
    out = _pci;
    return 0;
}
int MPMRADataObject::getMPFWVer(std::string& out) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%u.%02u", _fwMajor, _fwMinor);
    out = buffer;
    return 0;
}
int MPMRADataObject::getMPDate(long& out) {
    if (_fwDate == 0) return 1;
    out = _fwDate;
    return 0;
}
int MPMRADataObject::getMPProductName(std::string& out) {
    const Model* m = model(_type);
    out = m ? m->productName : "Unknown";
    return m ? 0 : 1;
}
int MPMRADataObject::getMPFirmwareFamily(std::string& out) {
    const Model* m = model(_type);
    out = m ? m->firmwareFamily : "Unknown";
    return m ? 0 : 1;
}
