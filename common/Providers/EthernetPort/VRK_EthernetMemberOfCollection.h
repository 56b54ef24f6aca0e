// The membership of one Ethernet port in the port collection, with the
// port's writable "Included" flag: kept in the port, in the data store
// "VRKEthernetPort" under the port's path text and in the port's entry of
// the 256-flag ROM filter ZKHVM4.
#pragma once

#include <string>

#include "InclusionMembership.h"
#include "VRK_EthernetPort.h"

namespace VRK {

class VRK_EthernetCollection;

class VRK_EthernetMemberOfCollection : public InclusionMembership<VRK_EthernetPort> {
public:
    VRK_EthernetMemberOfCollection(Logger& logger, const std::string& nameSpace, CmpiManagedInstance* member,
                                   VRK_EthernetCollection* collection);

    // ZKHVM4, one flag a port in the order the ports are made.
    static const InclusionRom rom;
};

}  // namespace VRK
