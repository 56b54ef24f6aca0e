#include "ComputerSystemMRAx86.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#include "FlagFiles.h"
#include "LastingObject.h"
#include "PartitionablePlatform.h"
#include "SharedBmcSession.h"
#include "SmBios.h"
#include "SmBiosDate.h"
#include "SolutionVariable.h"
#include "SystemInfo.h"

namespace {

constexpr int kBmcClient = 1;
const char* const kCompatibilityFlag = "/tmp/CIMPAT.text";
const std::string kProductIdPrefix = "Product ID: ";

// The library's shared BMC session.
struct Session {
    std::mutex mutex;
    VRK::SharedBmcSession bmc{kBmcClient};
};

Session& session() {
    static Session* s = VRK::sys::lasting(new Session);
    return *s;
}

bool platformForced() { return VRK::sys::rootOwnedFlagFile(kCompatibilityFlag); }

// Characters below 32 and DEL written as "\x" and their decimal code.
std::string escapeControls(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (c < 32 || c == 127)
            out += "\\x" + std::to_string(c);
        else
            out += static_cast<char>(c);
    }
    return out;
}

// SMBIOS chassis types 0, 1 and 3 to 28 as they are; 2 (unknown) as 0,
// 29 as 28, anything else as 0.  The lock bit is already masked off.
int mappedChassisType(int type) {
    if (type == 2) return 0;
    if (type == 29) return 28;
    if (type > 29) return 0;
    return type;
}

// "mm/dd/yyyy" (or "mm/dd/yy", year 19yy) as "yyyy.mm.dd"; empty when the
// text is not of that form.
std::string biosDate(const std::string& date) {
    VRK::SmBiosDate d;
    if (!VRK::parseSmBiosDate(date, d)) return "";
    return d.year + "." + d.month + "." + d.day;
}

TPMStatusEnum tpmStatus(uint8_t status) {
    switch (status & 3) {
        case 1:
            return TPM_PRESENT_ENABLED;
        case 2:
            return TPM_PRESENT_ENABLED_OPTION;
        case 3:
            return TPM_NOT_PRESENT;
        default:
            return TPM_PRESENT_DISABLED;
    }
}

// The MAC address of the BMC's LAN channel (IPMI Get LAN Configuration
// Parameters, parameter 5), as "aa:bb:cc:dd:ee:ff"; empty when it cannot be read.
std::string lanMacAddress(BMC_handle* handle) {
    const uint8_t request[] = {0x0C, 0x02, 0x01, 0x05, 0x00, 0x00};
    uint8_t response[8] = {};
    if (BMC_CmdRsp(handle, request, sizeof request, response, sizeof response) != 0 || response[0] != 0)
        return "";
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", response[2], response[3], response[4],
                  response[5], response[6], response[7]);
    return text;
}

}  // namespace

ComputerSystemMRA* computerSystemMRAFactory(Logger& logger) {
    logger.info("computerSystemMRAFactory()");
    return new (std::nothrow) ComputerSystemMRAx86(logger);
}

ComputerSystemMRAx86::ComputerSystemMRAx86(Logger& logger) : ComputerSystemMRA(logger) {
    _logger.appendLogSource(":ComputerSystemMRAx86");
}

ComputerSystemMRAx86::~ComputerSystemMRAx86() = default;

int ComputerSystemMRAx86::getFirstData(bool forceGet, ComputerSystemMRADataObject& data) {
    _logger.info("getFirstData() Forceget:%s", forceGet ? "yes" : "no");
    _readSmBios(data);
    if (auto uts = VRK::sys::tryGetUname()) {
        data._hostOSName = uts->sysname;
        data._hostOSVersion = uts->release;
        data._hostOSDescription = uts->version;
    }
    Session& s = session();
    std::lock_guard<std::mutex> lock(s.mutex);
    VRK::BmcSessionLease lease(s.bmc);
    if (lease.result() != 0) {
        _logger.warn("BMC_open() failed: %s", BMC_strerror(lease.result()));
        data._haveSolution = false;
        data._haveShutdownCause = false;
        data._havePostErrors = false;
        return 0;
    }
    data._macAddress = lanMacAddress(lease.handle());
    if (data._isKorrowind) data._partitionNumber = std::to_string(lease.handle()->partitionNumber);
    VRK::readSolutionInfo(lease.handle(), _logger, data._haveSolution, data._includedInSolution,
                          data._solutionName);
    _readManagementLog(lease.handle(), data);
    return 0;
}

void ComputerSystemMRAx86::_readSmBios(ComputerSystemMRADataObject& data) {
    bool forced = platformForced();
    data._isKorrowind = forced;
    SmBios smbios(_logger);
    if (smbios.scan() != 0) {
        _logger.warn("could not find SMBios, ensure root permission");
        return;
    }
    DmiSystem* system = smbios.getDmiSystem();
    if (!system) {
        _logger.warn("could not find SMBios, ensure root permission");
    } else {
        data._productName = system->ProductName;
        data._manufacturer = system->Manufacturer;
        data._serialNumber = system->SerialNumber;
        data._hwVersion = system->Version;
        data._skuNumber = system->SKUNumber;
        data._uuid = system->UUID;
        data._isKorrowind = forced || VRK::smbios::isPartitionableFamily(system->Family);
    }
    data._productId = data._skuNumber;
    std::vector<DmiOEMStrings*> oem;
    smbios.getOEMStrings(oem);
    bool productIdFound = false;
    for (const DmiOEMStrings* o : oem) {
        for (const std::string& text : o->strings) {
            if (productIdFound) break;
            if (text.compare(0, kProductIdPrefix.size(), kProductIdPrefix) == 0 &&
                text.size() > kProductIdPrefix.size()) {
                data._productId = text.substr(kProductIdPrefix.size());
                productIdFound = true;
            }
        }
    }

    std::vector<DmiQZXVirtualId*> virtualIds;
    smbios.getQZXVirtualId(virtualIds);
    if (!virtualIds.empty() && !data._isKorrowind && system) {
        const DmiQZXVirtualId* v = virtualIds.front();
        data._serialNumber = v->SerialNumber;
        data._uuid = v->UUID;
        if (v->SerialNumber != system->SerialNumber && v->UUID != system->UUID) {
            data._virtualSerialNumber = system->SerialNumber;
            data._virtualUUID = system->UUID;
        }
    }
    data._correlatableId = data._uuid;

    std::vector<DmiChassis*> chassis;
    smbios.getChassis(chassis);
    if (!chassis.empty()) {
        const DmiChassis* c = chassis.front();
        if (!c->assetTag.empty()) data._assetTag = escapeControls(c->assetTag);
        data._chassisType = mappedChassisType(c->chassisType);
        data._chassisTypeText = c->typeText;
    }

    if (DmiBios* bios = smbios.getDmiBios()) data._biosReleaseDate = biosDate(bios->releaseDate);

    data._cpldVersions.clear();
    data._cpldScaleOut = false;
    std::vector<DmiQZXVersionIndicator*> versions;
    smbios.getQZXVersionIndicator(versions);
    for (const DmiQZXVersionIndicator* v : versions) {
        if (v->firmwareTypeIndicator != 8 && v->firmwareTypeIndicator != 10) continue;
        data._cpldVersions.push_back(v->versionString);
        if (v->firmwareTypeIndicator == 10) data._cpldScaleOut = true;
    }

    std::vector<DmiQZXTPMInfo*> tpm;
    smbios.getQZXTPMInfo(tpm);
    data._tpmStatus = tpm.empty() ? TPM_NOT_PRESENT : tpmStatus(tpm.front()->status);
}

// Shutdown causes (class BMC_RKL_CLASS_SHUTDOWN, the last one counts) and
// power-on self-test errors (class BMC_RKL_CLASS_POST) from the management log.
void ComputerSystemMRAx86::_readManagementLog(BMC_handle* handle, ComputerSystemMRADataObject& data) {
    data._haveShutdownCause = false;
    data._havePostErrors = false;
    data._shutdownCause = SHUTDOWN_NONE;
    data._postErrorCodes.clear();
    data._postErrorMessages.clear();
    BMC_RKL_entry entry{};
    entry.entryNumber = 0;
    shutdownCauseEnum cause = SHUTDOWN_NONE;
    std::vector<unsigned char> codes;
    std::vector<std::string> messages;
    while (true) {
        int rc = BMC_RKL_get_entry(handle, &entry, 0);
        if (rc != 0) {
            _logger.warn("reading the management log failed: %s", BMC_strerror(rc));
            return;
        }
        if (entry.entryNumber == -1) break;
        if (entry.entryClass == BMC_RKL_CLASS_SHUTDOWN && entry.code >= 1 && entry.code <= 4)
            cause = static_cast<shutdownCauseEnum>(entry.code);
        if (entry.entryClass == BMC_RKL_CLASS_POST) {
            codes.push_back(entry.code);
            messages.emplace_back(entry.text, strnlen(entry.text, sizeof entry.text));
        }
    }
    data._haveShutdownCause = true;
    data._shutdownCause = cause;
    data._havePostErrors = true;
    data._postErrorCodes = codes;
    data._postErrorMessages = messages;
}

void ComputerSystemMRAx86::_loadBlades() {
    if (_bladesLoaded) return;
    _bladesLoaded = true;
    _blades.clear();
    bool forced = platformForced();
    SmBios smbios(_logger);
    if (smbios.scan() != 0) return;
    DmiSystem* system = smbios.getDmiSystem();
    if (!forced && !(system && VRK::smbios::isPartitionableFamily(system->Family))) return;
    std::vector<DmiChassis*> chassis;
    smbios.getChassis(chassis);
    for (const DmiChassis* c : chassis) {
        std::string type = c->typeText;
        for (char& ch : type) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (!forced && type != "blade") continue;
        ComputerSystemChassisMRADataObject blade(_logger);
        blade._manufacturer = c->manufacturer;
        blade._serialNumber = c->serialNumber;
        blade._skuNumber = c->skuNumber;
        blade._version = c->version;
        blade._type = c->chassisType;
        blade._oemInformation = forced ? 0x01000000u : c->oemDefined;
        _blades.push_back(blade);
    }
}

int ComputerSystemMRAx86::getFirstBladeData(bool, ComputerSystemChassisMRADataObject& data) {
    _bladesLoaded = false;
    _loadBlades();
    _nextBlade = 0;
    return getNextBladeData(false, data);
}

int ComputerSystemMRAx86::getNextBladeData(bool, ComputerSystemChassisMRADataObject& data) {
    _loadBlades();
    if (_nextBlade >= _blades.size()) return 2;
    data = _blades[_nextBlade++];
    return 0;
}

int ComputerSystemMRAx86::updateSolutionInfo(ComputerSystemMRADataObject& data) {
    Session& s = session();
    std::lock_guard<std::mutex> lock(s.mutex);
    VRK::BmcSessionLease lease(s.bmc);
    if (lease.result() != 0) {
        data._haveSolution = false;
        return 1;
    }
    VRK::readSolutionInfo(lease.handle(), _logger, data._haveSolution, data._includedInSolution,
                          data._solutionName);
    return data._haveSolution ? 0 : 1;
}

bool ComputerSystemMRAx86::is_TMQ() {
    if (platformForced()) return true;
    SmBios smbios(_logger);
    if (smbios.scan() != 0) return false;
    DmiSystem* system = smbios.getDmiSystem();
    return system && VRK::smbios::isPartitionableFamily(system->Family);
}
