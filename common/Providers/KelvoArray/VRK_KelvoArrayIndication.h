// Sends a controller event of the array-controller plug-in as a
// VRK_KelvoArrayIndication: battery 6 to 8 (trap 3040 for a failure), cache
// 9 to 12 (trap 3038), encryption self test and CSP NVRAM 13 to 16, and the
// heart beat 100.
#pragma once

#include <cstdint>
#include <string>

#include "KelvoArraySender.h"

namespace VRK {

class VRK_KelvoArrayIndication : public kelvoarray::AlertSender {
public:
    static const int HeartBeat = 100;

    VRK_KelvoArrayIndication(Logger& logger, const std::string& nameSpace);

    // The heart beat is event 100 with zero numbers and empty texts.
    void sendIndication(int eventId, int controllerNumber, uint16_t cacheState,
                        const std::string& firmwareVersion, const std::string& location,
                        const std::string& manufacturer, const std::string& serialNumber,
                        const std::string& model, const std::string& failureDescription,
                        uint32_t cacheSizeBytes, const std::string& cacheSerialNumber,
                        const std::string& elementPath, const CmpiCpp::CmpiContext& context);

    // The trap of an event (number 0 for none).
    static kelvoarray::Trap trapFor(int eventId, int controllerNumber, uint16_t cacheState,
                                    const std::string& location, uint32_t cacheSizeBytes,
                                    const std::string& cacheSerialNumber);
    // The accelerator error code the cache state gives events 10 and 11.
    static int cacheErrorCode(uint16_t cacheState);
};

}  // namespace VRK
