// An FC port's membership in the port collection, carrying the port's
// writable "Included" flag.  The flag lives in the port, in bit
// (filter index) of the ROM event filter ZKHVM5 and in the data store
// "VRKFCHBA" under the port's path text.
#pragma once

#include <string>

#include "InclusionMembership.h"
#include "VRK_FCHBAFCPort.h"

namespace VRK {

class VRK_FCHBAFCPortGroupSystemSpecific : public InclusionMembership<VRK_FCHBAFCPort> {
public:
    VRK_FCHBAFCPortGroupSystemSpecific(Logger& logger, const std::string& nameSpace,
                                       CmpiManagedInstance* collection, VRK_FCHBAFCPort* member);

    VRK_FCHBAFCPort* member() const { return _member; }

    // ZKHVM5, one flag a filter index (0 to 255).
    static const InclusionRom rom;
};

}  // namespace VRK
