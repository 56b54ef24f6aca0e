// How a supply's status reads in the supply's and the module's instances.
#pragma once

#include "PowerSupplyMRA.h"

namespace VRK {
namespace power {

struct StatusText {
    unsigned short operational;  // OperationalStatus
    const char* text;            // StatusDescriptions
    unsigned short health;       // HealthState
    const char* status;          // Status
};
// By the last status read (powerSupplyStatusEnum).
StatusText statusText(int status);

struct ExtendedText {
    unsigned short operational;
    const char* text;
};
// By the extended status (0 when unreadable) and the last status.
ExtendedText extendedText(int extended, int status);

// "Chassis. ", "Software Defined." or "Unknown. " for what the supply powers.
const char* typeText(PowerSupplyMRADataObject& data);

}  // namespace power
}  // namespace VRK
