// Sends one management-processor event: a CIM alert indication of the class
// VRK_MPIndication and, for the health events 5, 6 and 7, an SNMP trap
// handed to the management processor first.  One sender per use.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "MPTypes.h"
#include "TrapValues.h"

namespace VRK {

class VRK_MPIndication {
public:
    VRK_MPIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_MPIndication();
    VRK_MPIndication(const VRK_MPIndication&) = delete;
    VRK_MPIndication& operator=(const VRK_MPIndication&) = delete;

    // Failures of the trap or of the delivery are logged, never thrown.
    void sendIndication(int eventId, const std::string& alertingElement, const std::string& extraText,
                        const CmpiCpp::CmpiContext& context, int value);

    // The trap number of an event (0: the event has no trap) and its
    // bindings in the order the management processor expects them.
    static unsigned int trapNumber(int eventId);
    static std::vector<varbind> trapBindings(int eventId, int value, const std::string& hostName,
                                             const Logger& logger);

private:
    // The trap's values, the trap number 0 when the event has none.
    static TrapValues trapValues(int eventId, int value, const std::string& hostName);

    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _catalogue;
};

}  // namespace VRK
