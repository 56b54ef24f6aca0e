// What the FC port, the collection, the FC HBA computer system and the SCSI
// protocol controller publish of a port's HBA API codes.
#pragma once

#include <cstdint>
#include <string>

#include "OperationalStatus.h"
#include "VRKFcHbaApi.h"

namespace VRK {

// OperationalStatus of a port state, with its status text: 2 "OK Online";
// 10 for offline, bypassed, diagnostics, link down, loop-back; 6 "Error";
// 0 "Unknown" for 1 and every other value.
operationalStatus fcPortStatus(HBA_PORTSTATE state, std::string* text = nullptr);

// "OtherPortType" of a port type ("Fabric", ... "Unknown").
std::string fcPortTypeText(HBA_PORTTYPE type);

// Bits per second of a set of speed bits: 0 when not negotiated, else the
// first of 16, 10, 8, 4, 2, 1 Gbit/s set; 0 when none is.
uint64_t fcPortSpeedBitsPerSecond(HBA_PORTSPEED bits);

}  // namespace VRK
