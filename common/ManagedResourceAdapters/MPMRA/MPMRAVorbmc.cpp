#include "MPMRAVorbmc.h"

#include <algorithm>
#include <vector>

#include "vorbmc.h"

namespace {

constexpr int kBmcClient = 1;
// IPMI Set System Info Parameters carries the system name in blocks of 16
// bytes; the first block starts with the encoding and the total length.
constexpr std::size_t kNameBlock = 16;
constexpr std::size_t kMaxName = 255;

// One raw command on a BMC handle opened for it.
int command(Logger& logger, const std::vector<uint8_t>& request, uint8_t* response, int responseLength) {
    BMC_handle handle;
    int rc = BMC_open(&handle, 0, kBmcClient);
    if (rc != 0) {
        logger.error("BMC_open() failed: %s", BMC_strerror(rc));
        return rc;
    }
    rc = BMC_CmdRsp(&handle, request.data(), static_cast<int>(request.size()), response, responseLength);
    BMC_close(&handle);
    if (rc != 0) logger.error("BMC command %02x %02x failed: %s", request[0], request[1], BMC_strerror(rc));
    return rc;
}

int bcd(uint8_t value) { return (value >> 4) * 10 + (value & 0xF); }

}  // namespace

MPMRAVorbmc::MPMRAVorbmc(Logger& logger) : MPMRA(logger) { _logger.appendLogSource(":MPMRAVorbmc"); }

// IPMI Get Device ID: firmware major in byte 3 (7 bits), minor in byte 4 (BCD).
bool MPMRAVorbmc::_readFirmware(uint32_t& major, uint32_t& minor) {
    uint8_t response[16] = {};
    if (command(_logger, {0x06, 0x01}, response, sizeof response) != 0 || response[0] != 0) return false;
    major = response[3] & 0x7F;
    minor = static_cast<uint32_t>(bcd(response[4]));
    return true;
}

void MPMRAVorbmc::_gather(std::vector<MPMRADataObject>& records) {
    uint32_t major = 0, minor = 0;
    if (!_readFirmware(major, minor)) return;
    MPMRADataObject r(_logger);
    r._filled = true;
    r._type = MP_TYPE;
    r._fwMajor = major;
    r._fwMinor = minor;
    records.push_back(r);
}

int MPMRAVorbmc::setOSHostNameInMP(const std::string& hostName) {
    std::string name = hostName.substr(0, std::min(hostName.size(), kMaxName));
    if (name.size() != hostName.size()) _logger.warn("host name cut to %zu characters", kMaxName);
    // Block 0: encoding (ASCII), length, first 14 characters; then 16 per block.
    std::vector<uint8_t> first = {0x06, 0x58, 0x02, 0x00, 0x00, static_cast<uint8_t>(name.size())};
    std::size_t at = std::min<std::size_t>(name.size(), kNameBlock - 2);
    first.insert(first.end(), name.begin(), name.begin() + static_cast<long>(at));
    first.resize(4 + kNameBlock, 0);
    uint8_t response[4];
    if (command(_logger, first, response, sizeof response) != 0 || response[0] != 0) return 3;
    for (uint8_t set = 1; at < name.size(); ++set) {
        std::size_t n = std::min(kNameBlock, name.size() - at);
        std::vector<uint8_t> block = {0x06, 0x58, 0x02, set};
        block.insert(block.end(), name.begin() + static_cast<long>(at),
                     name.begin() + static_cast<long>(at + n));
        block.resize(4 + kNameBlock, 0);
        if (command(_logger, block, response, sizeof response) != 0 || response[0] != 0) return 3;
        at += n;
    }
    return 0;
}

int MPMRAVorbmc::getUpdatedNicStatus(MPMRADataObject& data) { return data._nicCondition; }

int MPMRAVorbmc::getUpdatedMPStatus(MPMRADataObject& data) {
    data._interfaceError = false;
    data._selfTestError = 0;
    data._loginThresholdExceeded = false;
    return 0;
}

int MPMRAVorbmc::getUpdatedMPIPAddresses(MPMRADataObject& data) {
    data._ipv4Address.clear();
    data._ipv4SubnetMask.clear();
    data._ipv4Gateway.clear();
    data._ipv6Address.clear();
    data._ipv6Gateway.clear();
    return 0;
}

int MPMRAVorbmc::getUpdatedMPFW(MPMRADataObject& data) {
    uint32_t major = 0, minor = 0;
    if (!_readFirmware(major, minor)) return 3;
    data._fwMajor = major;
    data._fwMinor = minor;
    return 0;
}
