// One port of a Fibre Channel adapter: its attributes and 15 statistics
// counters as the HBA API last gave them, its index in the adapter, and the
// texts of its codes and world-wide names.  A value type: the adapter's port
// list holds copies.
#pragma once

#include <cstdint>
#include <string>

#include "Logger.h"
#include "VRKFcHbaApi.h"

// Port speed bits of the HBA API.
enum FcHbaPortSpeedEnum : uint32_t {
    FC_HBA_PORT_SPEED_1GBIT = HBA_PORTSPEED_1GBIT,
    FC_HBA_PORT_SPEED_2GBIT = HBA_PORTSPEED_2GBIT,
    FC_HBA_PORT_SPEED_10GBIT = HBA_PORTSPEED_10GBIT,
    FC_HBA_PORT_SPEED_4GBIT = HBA_PORTSPEED_4GBIT,
    FC_HBA_PORT_SPEED_8GBIT = HBA_PORTSPEED_8GBIT,
    FC_HBA_PORT_SPEED_16GBIT = HBA_PORTSPEED_16GBIT,
    FC_HBA_PORT_SPEED_NOT_NEGOTIATED = HBA_PORTSPEED_NOT_NEGOTIATED,
};

class FcHbaPort {
public:
    explicit FcHbaPort(Logger& logger);
    FcHbaPort(const FcHbaPort&) = default;
    FcHbaPort& operator=(const FcHbaPort&) = default;
    virtual ~FcHbaPort();

    // Takes the port's attributes (texts as delivered) and its index.
    void loadAttributes(const HBA_PORTATTRIBUTES& attributes, int portNumber);
    // Takes every counter that is not -1; a counter of -1 keeps its value.
    void loadStatistics(const HBA_PORTSTATISTICS& statistics);
    // Fixed values, without any HBA call.
    void loadEmulated(int portNumber);

    const uint8_t* getPortWWN() const { return _portWWN; }
    std::string portWWNtoString() const;  // "20:00:..:.." (23 characters)
    uint32_t getPortFcID() const { return _portFcId; }
    HBA_PORTTYPE getPortType() const { return _portType; }
    std::string getPortTypeStr() const;
    HBA_PORTSTATE getPortState() const { return _portState; }
    std::string getPortStateStr() const;
    std::string getSymbolicName() const { return _symbolicName; }
    std::string getOSDeviceName() const { return _osDeviceName; }
    int32_t getPortNumber() const { return _portNumber; }
    HBA_PORTSPEED getPortSupportedSpeed() const { return _supportedSpeed; }
    HBA_PORTSPEED getPortSpeed() const { return _speed; }
    // The text of the first bit set, in the order not negotiated, 16, 10, 8,
    // 4, 2, 1 Gbit/s; "Unknown" when none is.
    std::string FcHbaPortSpeedToStr(FcHbaPortSpeedEnum speed) const;
    uint32_t getPortMaxFrameSize() const { return _maxFrameSize; }
    const uint8_t* getFabricName() const { return _fabricName; }
    std::string fabricNametoString() const;

    int64_t getSecondsSinceLastReset() const { return _statistics.SecondsSinceLastReset; }
    int64_t getTxFrames() const { return _statistics.TxFrames; }
    int64_t getTxWords() const { return _statistics.TxWords; }
    int64_t getRxFrames() const { return _statistics.RxFrames; }
    int64_t getRxWords() const { return _statistics.RxWords; }
    int64_t getLIPCount() const { return _statistics.LIPCount; }
    int64_t getNOSCount() const { return _statistics.NOSCount; }
    int64_t getErrorFrames() const { return _statistics.ErrorFrames; }
    int64_t getDumpedFrames() const { return _statistics.DumpedFrames; }
    int64_t getLinkFailureCount() const { return _statistics.LinkFailureCount; }
    int64_t getLossOfSyncCount() const { return _statistics.LossOfSyncCount; }
    int64_t getLossOfSignalCount() const { return _statistics.LossOfSignalCount; }
    int64_t getPrimitiveSeqProtocolErrCount() const { return _statistics.PrimitiveSeqProtocolErrCount; }
    int64_t getInvalidTxWordCount() const { return _statistics.InvalidTxWordCount; }
    int64_t getInvalidCRCCount() const { return _statistics.InvalidCRCCount; }

private:
    Logger _logger;
    uint8_t _portWWN[8];
    uint32_t _portFcId;
    HBA_PORTTYPE _portType;
    HBA_PORTSTATE _portState;
    std::string _symbolicName;
    std::string _osDeviceName;
    HBA_PORTSPEED _supportedSpeed;
    HBA_PORTSPEED _speed;
    uint32_t _maxFrameSize;
    uint8_t _fabricName[8];
    int32_t _portNumber;
    HBA_PORTSTATISTICS _statistics;
};
