// The management-processor memory requests and the BMC: memory sensor and
// SPD images.
#include <cstring>

#include "ResMemory.h"
#include "SMIFMRI.h"

namespace {

constexpr int kBmcClient = 98;
constexpr uint8_t kMemorySensorType = 0x0C;

// A request with the fields every memory request carries.
void startRequest(unsigned char* request, std::size_t length, uint32_t function) {
    std::memset(request, 0, length);
    iqrv::put(request, iqrv::SignatureAt, iqrv::Signature);
    for (std::size_t at : iqrv::OnesAt) iqrv::put(request, at, 1);
    iqrv::put(request, iqrv::FunctionAt, function);
    if (length > iqrv::SubsystemRequestLength)
        for (std::size_t at : iqrv::AllOnesAt) iqrv::put(request, at, 0xFFFFFFFFu);
}

uint32_t boardStatusFromProcessor(uint32_t raw) {
    switch (raw) {
        case 0:
            return 0;
        case 2:
            return 2;
        case 3:
            return 4;
        case 4:
            return 5;
        default:
            return 1;
    }
}

}  // namespace

bool ResMemory::iqrvExchange(unsigned char* request, std::size_t requestLength, unsigned char* response,
                             std::size_t responseLength) {
    std::memset(response, 0, responseLength);
    int result = 0;
    {
        SMIFMRI mp(_logger);
        if (!mp.openMP()) return false;
        result = mp.getResponse(iqrv::Command, request, static_cast<unsigned>(requestLength), response,
                                static_cast<unsigned>(responseLength));
        mp.closeMP();
    }
    if (!result) return false;
    for (std::size_t at : iqrv::CheckAt)
        if (iqrv::get(response, at) == 0) return false;
    return true;
}

int ResMemory::MemoryiQRVGetSubsystemStatus(unsigned* status) {
    unsigned char request[iqrv::SubsystemRequestLength], response[iqrv::SubsystemResponseLength];
    startRequest(request, sizeof request, iqrv::SUBSYSTEM_STATUS);
    if (!iqrvExchange(request, sizeof request, response, sizeof response)) return 0;
    *status = iqrv::get(response, iqrv::SubsystemStatusAt);
    return 1;
}

int ResMemory::MemoryiQRVGetBoardStatus(_BOARDSTATUS* out, unsigned char board) {
    unsigned char request[iqrv::BoardRequestLength], response[iqrv::BoardResponseLength];
    startRequest(request, sizeof request, iqrv::BOARD_STATUS);
    iqrv::put(request, iqrv::BoardSlotAt, board);
    if (!iqrvExchange(request, sizeof request, response, sizeof response)) return 0;
    out->status = boardStatusFromProcessor(iqrv::get(response, iqrv::BoardStatusAt));
    out->flag0 = static_cast<uint8_t>(iqrv::get(response, iqrv::BoardFlagsAt[0]));
    out->flag1 = static_cast<uint8_t>(iqrv::get(response, iqrv::BoardFlagsAt[1]));
    out->flag2 = static_cast<uint8_t>(iqrv::get(response, iqrv::BoardFlagsAt[2]));
    out->flag3 = static_cast<uint8_t>(iqrv::get(response, iqrv::BoardFlagsAt[3]));
    out->mirrorGroup = iqrv::get(response, iqrv::MirrorGroupAt);
    return 1;
}

int ResMemory::MemoryiQRVGetModuleData(_MODULEDATA* out, unsigned char board, unsigned char dimm,
                                       int layout) {
    unsigned char request[iqrv::ModuleRequestLength], response[iqrv::ModuleResponseLength];
    startRequest(request, sizeof request, iqrv::MODULE_DATA);
    if (layout == resmem::DIMMS_ON_BOARDS || layout == resmem::BOARDS_NO_PROCESSOR) {
        iqrv::put(request, iqrv::ProcessorSlotAt, 0xFFFFFFFFu);
        iqrv::put(request, iqrv::BoardSlotAt, board);
    } else {
        iqrv::put(request, iqrv::ProcessorSlotAt, board);
        iqrv::put(request, iqrv::BoardSlotAt, 0);
    }
    iqrv::put(request, iqrv::DimmSlotAt, dimm);
    if (!iqrvExchange(request, sizeof request, response, sizeof response)) return 0;
    out->present = iqrv::get(response, iqrv::PresentAt) != 0 ? 1 : 0;
    out->state = iqrv::get(response, iqrv::StateAt);
    out->usage = iqrv::get(response, iqrv::UsageAt);
    out->spare = iqrv::get(response, iqrv::SpareAt);
    out->infoLow = static_cast<uint8_t>(iqrv::get(response, iqrv::InfoLowAt));
    out->infoHigh = static_cast<uint8_t>(iqrv::get(response, iqrv::InfoHighAt));
    out->infoExtra = static_cast<uint8_t>(iqrv::get(response, iqrv::InfoExtraAt));
    return 1;
}

void ResMemory::get_MemSDR_RecID() {
    _logger.info("get_MemSDR_RecID(): start");
    _memSensorIndex = -1;
    int rc = BMC_open(&_bmcStorage, 0, kBmcClient);
    if (rc != 0) {
        _logger.error("get_MemSDR_RecID(): BMC_open() failed %s", BMC_strerror(rc));
        return;
    }
    _bmc = &_bmcStorage;
    _logger.info("BMC_open _bmc is 0x%lx, nSDRs is %d",
                 static_cast<unsigned long>(reinterpret_cast<uintptr_t>(_bmc)),
                 static_cast<int>(_bmc->nSDRs));
    for (uint32_t i = 0; i < _bmc->nSDRs && _bmc->sdrs; ++i) {
        const BMC_SDR& r = _bmc->sdrs[i];
        if ((r.recordType != 1 && r.recordType != 2) || r.sensorType != kMemorySensorType) continue;
        _logger.info("Success: Found Memory Sensor!");
        _logger.info("i%02d: RecType is 0x%x: SensorType is 0x%x; EvRdType is 0x%x", static_cast<int>(i),
                     r.recordType, r.sensorType, r.eventReadingType);
        _logger.info("    UnitsFlags is 0x%x, UnitsBase is 0x%x, UnitsMod %d, EntityID is 0x%x  ",
                     r.unitsFlags, r.unitsBase, r.unitsModifier, r.entityId);
        if (!r.hasOemExtension) {
            _memSensorIndex = -1;
            _logger.info("Error! No SDR Extension for Memory found!");
        } else {
            _memSensorIndex = static_cast<int>(i);
            _logger.info("Success! SDR Extension for Memory is found!");
            get_memSensor_errorCount(1);
        }
    }
}

int ResMemory::get_memSensor_errorCount(int initial) {
    _logger.info("get_memSensor_errorCount(): start, RecID is %d", _memSensorIndex);
    if (_memSensorIndex == -1 || !_bmc || static_cast<uint32_t>(_memSensorIndex) >= _bmc->nSDRs) {
        _logger.info("Error! invalid SDR rec id!");
        return 0;
    }
    BMC_sensor_reading reading;
    std::memset(&reading, 0, sizeof reading);
    int rc = BMC_sensor_read(_bmc, &_bmc->sdrs[_memSensorIndex], &reading);
    if (rc == BMC_E_EAGAIN) {
        _logger.info("Error EGAIN in GetSensorReading cmd");
        return 0;
    }
    if (rc != 0) {
        _logger.info("Error %x in GetSensorReading cmd", static_cast<unsigned>(rc));
        return 0;
    }
    _logger.info("raw bytes from BMC_sensor_read: 0x%02x 0x%02x 0x%02x 0x%02x", reading.raw[0],
                 reading.raw[1], reading.raw[2], reading.raw[3]);
    uint32_t count = reading.raw[0];
    _logger.info("m_MemErrorCount is %d,  SensorRdgByte2 is %d", static_cast<int>(_lastErrorCount),
                 static_cast<int>(count));
    int result = 0;
    if (!initial) {
        if (count == _lastErrorCount || count == 0) return 0;
        result = 1;
    }
    _lastErrorCount = count;
    _logger.info("Updated m_MemErrorCount from IPMI is %d", static_cast<int>(count));
    return result;
}

int ResMemory::LMGGetDimmSPDData(unsigned char* buffer, unsigned char processor, unsigned char dimm) {
    if (!_bmc) return 0;
    for (int offset = _runtimeError ? 128 : 0; offset <= 248; offset += 8) {
        const uint8_t request[7] = {0xD8, 0x07, 0x01, processor, dimm, static_cast<uint8_t>(offset), 0x08};
        uint8_t response[9] = {};
        if (BMC_CmdRsp(_bmc, request, 7, response, 9) != 0) return 0;
        std::memcpy(buffer + offset, response + 1, 8);
    }
    return 1;
}
