// Sends a change of a physical drive as a VRK_KelvoArrayDiskDriveIndication:
// status 1 to 5 and 7 (trap 3046, none for a rebuild), SSD wear 6 and 8 to
// 11 (trap 3049), secure erase 13 and 14 (trap 3046).  Two status changes
// send nothing at all: back to OK from "Path In Error", and into "Path In
// Error" from OK.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "KelvoArraySender.h"

namespace VRK {

class VRK_KelvoArrayDiskDriveIndication : public kelvoarray::AlertSender {
public:
    VRK_KelvoArrayDiskDriveIndication(Logger& logger, const std::string& nameSpace);

    // `driveIndex` is the box number × 65536 + the bay; the two statuses
    // are drive status codes, or SSD wear codes for the SSD events.
    void sendIndication(int eventId, uint16_t previousStatus, uint16_t currentStatus,
                        const std::string& firmwareVersion, const std::string& location,
                        const std::string& physicalLocation, const std::string& controllerLocation,
                        const std::string& serialNumber, const std::string& model, int controllerNumber,
                        int driveIndex, uint16_t driveInterface, uint16_t lastFailureCode, int boxNumber,
                        const std::string& lastFailureDescription, const std::string& failureDescription,
                        const std::string& elementPath, const CmpiCpp::CmpiContext& context);

    // What is sent for an event: nothing (no value), no trap (number 0), or
    // the trap with its fifteen bindings.
    static std::optional<kelvoarray::Trap> trapFor(int eventId, uint16_t previousStatus,
                                                   uint16_t currentStatus, const std::string& location,
                                                   const std::string& controllerLocation,
                                                   const std::string& serialNumber, const std::string& model,
                                                   const std::string& firmwareVersion, int controllerNumber,
                                                   int driveIndex, uint16_t driveInterface,
                                                   uint16_t lastFailureCode, int boxNumber);
};

}  // namespace VRK
