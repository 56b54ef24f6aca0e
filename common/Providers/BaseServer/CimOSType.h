// The CIM OSType of the host operating system kind the computer-system data
// reports: 39 (VM) for the hypervisor, 36 (LINUX), 0 (Unknown) otherwise or
// when the kind cannot be read.
#pragma once

#include "ComputerSystemMRA.h"

namespace VRK {
unsigned short cimOSType(ComputerSystemMRADataObject& data);
}
