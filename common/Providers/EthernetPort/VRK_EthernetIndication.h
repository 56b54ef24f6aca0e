// Sends one event of the Ethernet plug-in as a VRK_EthernetIndication alert
// indication: the port events 1, 2 and 3 (2 with SNMP trap 18006, 3 with
// 18005, handed to the management processor), the heart beat 100 and the
// inclusion-policy change 201.  Events without a catalogue record (20, 21)
// send nothing.  One sender per event.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "EthernetAdapterDataObject.h"
#include "EthernetPort.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "MPTypes.h"
#include "TrapValues.h"

namespace VRK {

// One event, with copies of the records a port event reads, so that it can
// be sent after the provider mutex was released.
struct EthernetEvent {
    Logger logger;               // of the object the event is about; its sender logs through it
    std::string sent;            // logged when the event is sent: before the send, or
    bool sentAfterSend = false;  // after it
    int eventId = 0;
    std::string alertingElement;  // object path text of the element
    std::string extraText;        // appended to the description
    int subCategory = 0;
    bool hasPort = false;  // a port event: the fields below are set
    int portIndex = 0;     // the port's number over all adapters
    EthernetPort port;
    EthernetAdapterDataObject adapter;
};

// The values of a trap's bindings.
struct EthernetTrapValues {
    unsigned int trap = 0;
    int adapterStatus = 0;
    int portIndex = 0;
    unsigned int slot = 0;
    unsigned int portNumber = 0;
    unsigned int pciBus = 0;
    unsigned int pciDevice = 0;
    std::string hostName, serverSystemId, boardName, address;
};

class VRK_EthernetIndication {
public:
    VRK_EthernetIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_EthernetIndication();
    VRK_EthernetIndication(const VRK_EthernetIndication&) = delete;
    VRK_EthernetIndication& operator=(const VRK_EthernetIndication&) = delete;

    // Failures of the catalogue, the trap, the address look-up and the
    // delivery are logged, never thrown.
    void sendIndication(const EthernetEvent& event, const CmpiCpp::CmpiContext& context);

    // The ten values of trap 18005 or 18006, in the management processor's order.
    static TrapValues trapValues(const EthernetTrapValues& values);
    // Their bindings.
    static std::vector<varbind> trapBindings(const EthernetTrapValues& values, const Logger& logger);

private:
    // The address of the first QZ_IPProtocolEndpoint, "" when none.
    std::string _firstEndpointAddress(const CmpiCpp::CmpiContext& context);

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _catalogue;
};

}  // namespace VRK
