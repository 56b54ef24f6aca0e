/*
 * Reads one enclosure's sense-bus-parameters buffer from the controller and decodes it into text,
 * numbers and status values. update_all must succeed before the getters mean anything; until then
 * they work on a zeroed buffer, so counts are 0 and fans and temperature sensors read as not
 * detected. The getters send no command, they pick bytes at fixed offsets out of the stored
 * buffer.
 */
#include "KA_enclosure.h"

#include <cctype>

#include "KA_physical_disk.h"
#include "KelvoArrayBuffers.h"

namespace {

// Byte offsets of the sense-bus-parameters buffer.
namespace bus {
constexpr std::size_t kVendor = 8, kModel = 16, kFirmware = 32, kBoxNumber = 105, kFailure = 107,
                      kTemperature = 108, kPresence = 109, kFans = 131, kPort = 214, kBays = 266,
                      kSerial = 268, kPathsPresent = 423, kPathsFailed = 424, kActivePath = 425,
                      kPathPorts = 426, kPathBoxes = 442;
constexpr std::size_t kVendorLength = 8, kModelLength = 16, kFirmwareLength = 4, kSerialLength = 40;
}  // namespace bus

}  // namespace

using kelvoarray::fieldText;

KA_enclosure::KA_enclosure() { initialize(); }

KA_enclosure::KA_enclosure(KelvoArrayControllerPrivateData* page) {
    // initialize() clears the page pointer, so it has to run before the pointer is set.
    initialize();
    _host_ctlrptr = page;
}

// An index of -1 converts to 0xFFFFFFFF, the same value initialize() uses for no box.
KA_enclosure::KA_enclosure(KelvoArrayControllerPrivateData* page, int boxIndex) {
    initialize();
    _host_ctlrptr = page;
    _boxIndex = static_cast<unsigned int>(boxIndex);
}

void KA_enclosure::initialize() {
    _boxIndex = 0xFFFFFFFFu;
    _busParameters.fill(0);
    _host_ctlrptr = nullptr;
}

int KA_enclosure::update_all(int fd, const unsigned char* lun, bool /*rescan*/,
                             const KA_enclosure* /*previous*/) {
    zorc_box_address_t address;
    zorc_sense_bus_parameters_init_sas_box_index(&address, static_cast<int>(_boxIndex));
    // The answer goes into a local buffer and replaces the stored one only after the checks, so a
    // failed read keeps the earlier data.
    BusParameters answer{};
    kelvoarray_error_info_t err{};
    if (zorc_sense_bus_parameters(fd, lun, address, answer.data(), &err) != 0 || err.command_status != 0 ||
        answer[bus::kBays] == 0)
        return -1;
    _busParameters = answer;
    return 0;
}

int KA_enclosure::getBoxNumber() const { return _busParameters[bus::kBoxNumber]; }
int KA_enclosure::getDriveBays() const { return _busParameters[bus::kBays]; }

std::string KA_enclosure::getFWVersion() const {
    return fieldText(&_busParameters[bus::kFirmware], bus::kFirmwareLength);
}

std::string KA_enclosure::getManufacturer() const {
    return fieldText(&_busParameters[bus::kVendor], bus::kVendorLength);
}

std::string KA_enclosure::getModel() const {
    return fieldText(&_busParameters[bus::kModel], bus::kModelLength);
}

std::string KA_enclosure::getSerialNumber() const {
    std::string serial;
    for (std::size_t i = 0; i < bus::kSerialLength; ++i) {
        const std::uint8_t c = _busParameters[bus::kSerial + i];
        // The range test comes first because isalnum may accept bytes of 0x80 and above in some
        // locales. Blanks and punctuation are dropped: "AB-12 " gives "AB12".
        if (c < 0x80 && std::isalnum(c)) serial += static_cast<char>(c);
    }
    return serial;
}

std::vector<std::string> KA_enclosure::getKAPorts() const {
    return {fieldText(&_busParameters[bus::kPort], 2)};
}

EnclosureFanStatusTypeEnum KA_enclosure::getFanStatus() const {
    // Presence is tested first, then failure, so a fan flagged both failed and degraded is
    // reported as failed.
    if (!(_busParameters[bus::kPresence] & 0x01)) return KA_FAN_NOT_DETECTED;
    if (_busParameters[bus::kFailure] & 0x01) return KA_FAN_FAILED;
    if (_busParameters[bus::kFans] & 0x01) return KA_FAN_DEGRADED;
    return KA_FAN_OK;
}

EnclosurePowerSupplyStatusTypeEnum KA_enclosure::getPowerSupplyStatus() const {
    // Without the presence bit the supply counts as non-redundant and the failure bit is not
    // looked at.
    if (!(_busParameters[bus::kPresence] & 0x08)) return KA_POWER_NON_REDUNDANT;
    if (_busParameters[bus::kFailure] & 0x08) return KA_POWER_REDUNDANT_DEGRADED;
    return KA_POWER_REDUNDANT;
}

EnclosureTempSensorStatusTypeEnum KA_enclosure::getTempSensorStatus() const {
    if (!(_busParameters[bus::kPresence] & 0x02)) return KA_TEMPERATURE_NOT_DETECTED;
    if (_busParameters[bus::kTemperature] & 0x01) return KA_TEMPERATURE_WARNING;
    if (_busParameters[bus::kTemperature] & 0x02) return KA_TEMPERATURE_CRITICAL;
    return KA_TEMPERATURE_OK;
}

std::vector<KelvoArrayPhysicalPath> KA_enclosure::getPaths() const {
    // The helper gets pointers into the stored buffer for the ports and boxes, not copies.
    const std::uint8_t* b = _busParameters.data();
    return build_physical_paths(b[bus::kPathsPresent], b[bus::kPathsFailed], b[bus::kActivePath],
                                b + bus::kPathPorts, b + bus::kPathBoxes, b + bus::kPort, b[bus::kBoxNumber]);
}
