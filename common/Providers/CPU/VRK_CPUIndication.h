// Sends one processor event as an alert indication of the class
// VRK_CPUIndication: events 1 (failed self test), 2 (disabled), 3
// (predicted failure, with the properties of its SNMP trap; no trap is
// handed to the management processor) and the heart beat 100.  One sender
// per worker run.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_Processor;

class VRK_CPUIndication {
public:
    VRK_CPUIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_CPUIndication();
    VRK_CPUIndication(const VRK_CPUIndication&) = delete;
    VRK_CPUIndication& operator=(const VRK_CPUIndication&) = delete;

    // `processor` gives the trap values of event 3 (may be null).  An event
    // without a catalogue record and a failed delivery are logged; nothing
    // is thrown.
    void sendIndication(int eventId, int processorNumber, const std::string& alertingElement,
                        const CmpiCpp::CmpiContext& context, const VRK_Processor* processor);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _catalogue;
};

}  // namespace VRK
