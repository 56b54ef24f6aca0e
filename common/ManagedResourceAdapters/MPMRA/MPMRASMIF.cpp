#include "MPMRASMIF.h"

#include <algorithm>
#include <cstring>

#include "SMIFCommands.h"
#include "SMIFMRI.h"

#ifndef VRK_ENTERPRISE_NUMBER
#define VRK_ENTERPRISE_NUMBER 32473
#endif

namespace {

constexpr uint32_t kGenericTrapEnterpriseSpecific = 6;
constexpr std::size_t kMaxRecords = 16;

// One exchange with the management processor on a channel opened for it.
// False when the channel does not open or the exchange fails.
template <class Request, class Answer>
bool exchange(Logger& logger, unsigned int command, Request& request, Answer& answer) {
    SMIFMRI mp(logger);
    if (!mp.openMP()) {
        logger.error("cannot open the management-processor channel for command %u", command);
        return false;
    }
    int ok = mp.getResponse(command, &request, sizeof request, &answer, sizeof answer);
    mp.closeMP();
    if (!ok) logger.error("management-processor command %u failed", command);
    return ok != 0;
}

std::string textOf(const char* field, std::size_t size) { return std::string(field, strnlen(field, size)); }
#define FIELD_TEXT(a, f) textOf((a).f, sizeof((a).f))

mpNICCondEnum nicCondition(uint32_t raw) {
    switch (raw) {
        case MP_NIC_OK:
        case MP_NIC_DISABLED:
        case MP_NIC_NOT_IN_USE:
        case MP_NIC_DISCONNECTED:
        case MP_NIC_FAILED:
            return static_cast<mpNICCondEnum>(raw);
        default:
            return MP_NIC_UNKNOWN;
    }
}

// Copies `text` into a fixed, zero-terminated field; false when it does not fit.
template <std::size_t N>
bool fits(char (&field)[N], const std::string& text) {
    if (text.size() >= N) return false;
    std::memcpy(field, text.data(), text.size());
    field[text.size()] = '\0';
    return true;
}

}  // namespace

MPMRASMIF::MPMRASMIF(Logger& logger) : MPMRA(logger) { _logger.appendLogSource(":MPMRASMIF"); }

MPMRASMIF::~MPMRASMIF() = default;

bool MPMRASMIF::_query(uint32_t index, smif::InfoAnswer& answer) {
    smif::InfoRequest request{};
    request.index = index;
    answer = smif::InfoAnswer{};
    if (!exchange(_logger, smif::CMD_GET_INFO, request, answer)) return false;
    return answer.errorCode == 0;
}

void MPMRASMIF::_applyAddresses(const smif::InfoAnswer& a, MPMRADataObject& r) {
    r._ipv4Address = FIELD_TEXT(a, ipv4Address);
    r._ipv4SubnetMask = FIELD_TEXT(a, ipv4SubnetMask);
    r._ipv4Gateway = FIELD_TEXT(a, ipv4Gateway);
    r._ipv6Address = FIELD_TEXT(a, ipv6Address);
    r._ipv6Gateway = FIELD_TEXT(a, ipv6Gateway);
    r._ipv6PrefixLength = static_cast<uint16_t>(a.ipv6PrefixLength);
    r._ipv6AddressSource = static_cast<uint16_t>(a.ipv6AddressSource);
}

void MPMRASMIF::_applyFirmware(const smif::InfoAnswer& a, MPMRADataObject& r) {
    r._fwMajor = a.fwMajor;
    r._fwMinor = a.fwMinor;
    r._fwDate = static_cast<long>(a.fwDate);
}

void MPMRASMIF::_gather(std::vector<MPMRADataObject>& records) {
    for (uint32_t index = 0; index < kMaxRecords; ++index) {
        smif::InfoAnswer a;
        if (!_query(index, a)) break;
        MPMRADataObject r(_logger);
        r._filled = true;
        r._index = index;
        r._type = a.type;
        r._enabled = a.enabled == 3 ? 3 : 2;
        r._hwVersion = a.hwVersion;
        r._loginThreshold = a.loginThreshold;
        r._loginThresholdExceeded = a.loginThresholdExceeded != 0;
        r._selfTestError = a.selfTestError;
        r._interfaceError = a.interfaceError != 0;
        r._hostName = FIELD_TEXT(a, hostName);
        r._permanentAddress = FIELD_TEXT(a, permanentAddress);
        r._url = FIELD_TEXT(a, url);
        _applyAddresses(a, r);
        for (uint32_t i = 0; i < std::min<uint32_t>(a.protocolCount, smif::MAX_PROTOCOLS); ++i)
            r._protocols.push_back(static_cast<uint16_t>(a.protocols[i]));
        for (uint32_t i = 0; i < std::min<uint32_t>(a.managedCount, smif::MAX_MANAGED); ++i) {
            r._managedAddresses.push_back(FIELD_TEXT(a.managed[i], address));
            r._managedPrefixLengths.push_back(a.managed[i].prefixLength);
            r._managedSources.push_back(a.managed[i].source);
            r._managedStates.push_back(static_cast<uint16_t>(a.managed[i].state));
        }
        for (uint32_t i = 0; i < std::min<uint32_t>(a.pciCount, smif::MAX_PCI); ++i)
            r._pci.push_back(MP_PCIData{static_cast<int>(a.pci[i].segment), static_cast<int>(a.pci[i].bus),
                                        static_cast<int>(a.pci[i].device),
                                        static_cast<int>(a.pci[i].function)});
        _applyFirmware(a, r);
        r._nicCondition = nicCondition(a.nicCondition);
        records.push_back(r);
    }
}

int MPMRASMIF::setOSHostNameInMP(const std::string& hostName) {
    smif::HostNameRequest request{};
    if (!fits(request.hostName, hostName)) {
        _logger.error("host name of %zu characters does not fit the management processor's %zu",
                      hostName.size(), sizeof request.hostName - 1);
        return 3;
    }
    smif::Answer answer{};
    if (!exchange(_logger, smif::CMD_SET_HOST_NAME, request, answer) || answer.errorCode != 0) return 3;
    return 0;
}

int MPMRASMIF::getUpdatedNicStatus(MPMRADataObject& data) {
    smif::InfoAnswer a;
    if (_query(data._index, a)) data._nicCondition = nicCondition(a.nicCondition);
    return data._nicCondition;
}

int MPMRASMIF::getUpdatedMPStatus(MPMRADataObject& data) {
    smif::InfoAnswer a;
    if (!_query(data._index, a)) return 3;
    data._interfaceError = a.interfaceError != 0;
    if (!data._interfaceError) {
        data._selfTestError = a.selfTestError;
        data._loginThresholdExceeded = a.loginThresholdExceeded != 0;
    }
    return 0;
}

int MPMRASMIF::getUpdatedMPIPAddresses(MPMRADataObject& data) {
    smif::InfoAnswer a;
    if (!_query(data._index, a)) return 3;
    _applyAddresses(a, data);
    return 0;
}

int MPMRASMIF::getUpdatedMPFW(MPMRADataObject& data) {
    smif::InfoAnswer a;
    if (!_query(data._index, a)) return 3;
    _applyFirmware(a, data);
    return 0;
}

int MPMRASMIF::sentSnmpTrapPassThrough(const unsigned int& trapNumber, const std::vector<varbind>& bindings) {
    _logger.info("Inside sentSnmpTrapPassThrough function ");
    smif::TrapRequest request;
    std::memset(&request, 0, sizeof request);
    request.genericTrap = kGenericTrapEnterpriseSpecific;
    request.specificTrap = trapNumber;
    request.enterpriseLength = smif::TRAP_ENTERPRISE_WORDS;
    const uint32_t enterprise[smif::TRAP_ENTERPRISE_WORDS] = {1, 3, 6, 1, 4, 1, VRK_ENTERPRISE_NUMBER};
    std::memcpy(request.enterprise, enterprise, sizeof enterprise);

    // Each record: type, OID length, value length, the OID, the value padded
    // to whole words.  Lengths beyond the varbind's own arrays are cut to
    // them, so a bad record cannot make the packing read past it.
    std::size_t words = 0;
    uint32_t packed = 0;
    for (const varbind& vb : bindings) {
        uint32_t oidLength = std::min<uint32_t>(vb.oidLength, VARBIND_MAX_OID);
        uint32_t valueLength = std::min<uint32_t>(vb.valueLength, VARBIND_MAX_VALUE);
        if (oidLength != vb.oidLength || valueLength != vb.valueLength)
            _logger.warn("varbind lengths %u/%u cut to %u/%u", vb.oidLength, vb.valueLength, oidLength,
                         valueLength);
        std::size_t valueWords = (valueLength + 3) / 4;
        if (words + 3 + oidLength + valueWords > smif::TRAP_DATA_WORDS) {
            _logger.warn("exceeded Maximum number of varbinds , varbind length is:%d",
                         static_cast<int>(words));
            break;
        }
        request.data[words++] = vb.type;
        request.data[words++] = oidLength;
        request.data[words++] = valueLength;
        std::memcpy(&request.data[words], vb.oid, oidLength * sizeof(uint32_t));
        words += oidLength;
        std::memcpy(&request.data[words], vb.value, valueLength);
        words += valueWords;
        ++packed;
    }
    // The count tells the management processor how many records to decode:
    // the records packed, not the records offered.
    request.recordCount = packed;
    _logger.info("travers length is:%d", static_cast<int>(words));
    for (std::size_t i = 0; i < words; ++i)
        _logger.info("pRequest.variable_bindings data[%d] is %X", static_cast<int>(i), request.data[i]);

    SMIFMRI mp(_logger);
    if (!mp.openMP()) {
        _logger.error("MRA_STATUS_FAILED");
        return 3;
    }
    _logger.info("sizeof(pRequest) :%d", static_cast<int>(sizeof request));
    smif::Answer answer{};
    int ok = mp.getResponse(smif::CMD_SNMP_TRAP, &request, sizeof request, &answer, sizeof answer);
    mp.closeMP();
    _logger.info("pResponse.error_code is %d ", static_cast<int>(answer.errorCode));
    if (!ok || answer.errorCode != 0) {
        _logger.error("MRA_STATUS_FAILED");
        return 3;
    }
    return 0;
}

int MPMRASMIF::getLumoBlobData(std::string& blobNamespace, std::string& blobName, std::string& data) {
    _logger.info("getLumoBlobData(): reading blob %s/%s", blobNamespace.c_str(), blobName.c_str());
    smif::BlobOpenRequest open{};
    if (!fits(open.blobNamespace, blobNamespace) || !fits(open.blobName, blobName)) {
        _logger.error("getLumoBlobData(): blob name too long");
        return 3;
    }
    SMIFMRI mp(_logger);
    if (!mp.openMP()) {
        _logger.error("getLumoBlobData(): cannot open the management processor");
        return 3;
    }
    smif::BlobOpenAnswer opened{};
    if (!mp.getResponse(smif::CMD_BLOB_OPEN, &open, sizeof open, &opened, sizeof opened) ||
        opened.errorCode != 0) {
        _logger.error("getLumoBlobData(): open failed (error %u)", opened.errorCode);
        mp.closeMP();
        return 3;
    }
    data.clear();
    uint32_t offset = 0;
    while (offset < opened.size) {
        smif::BlobReadRequest read{};
        read.blobHandle = opened.blobHandle;
        read.offset = offset;
        read.length = static_cast<uint32_t>(std::min<std::size_t>(smif::BLOB_PIECE, opened.size - offset));
        smif::BlobReadAnswer piece{};
        // A piece longer than asked for (or empty before the end) is not
        // what was requested: the blob would come out wrong.
        if (!mp.getResponse(smif::CMD_BLOB_READ, &read, sizeof read, &piece, sizeof piece) ||
            piece.errorCode != 0 || piece.length == 0 || piece.length > read.length) {
            _logger.error("getLumoBlobData(): read at %u failed (error %u, %u bytes)", offset,
                          piece.errorCode, piece.length);
            mp.closeMP();
            return 3;
        }
        data.append(reinterpret_cast<const char*>(piece.data), piece.length);
        offset += piece.length;
    }
    mp.closeMP();
    _logger.info("getLumoBlobData(): read %u bytes", offset);
    return 0;
}
