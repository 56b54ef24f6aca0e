// Sends one memory event as an alert indication of the class
// VRK_MemoryIndication: a failed module (1), a board error (2), redundancy
// degraded (3) and restored (4), the heart beat (100).  Events 1, 3 and 4
// also carry an SNMP trap (6056, 2005, 2006), set on the instance (TrapID,
// flags, the MIB variables, "IndicationOIDs") and handed to the management
// processor before the indication is delivered.  The worker makes one
// sender per scan or heart beat.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_MemoryModule;

class VRK_MemoryIndication {
public:
    VRK_MemoryIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_MemoryIndication();
    VRK_MemoryIndication(const VRK_MemoryIndication&) = delete;
    VRK_MemoryIndication& operator=(const VRK_MemoryIndication&) = delete;

    // `elementPath`: the text of the alerting element's path; `detail`: the
    // text in brackets behind the description; `module`: the failed module
    // of event 1 (null otherwise).  A missing catalogue record, a failed
    // trap and a failed delivery are logged and end nothing else.
    void sendIndication(int eventId, const std::string& elementPath, const std::string& detail,
                        const CmpiCpp::CmpiContext& context, const VRK_MemoryModule* module);

    // The trap of an event (0: none) and its flags value.
    struct Trap {
        unsigned int number = 0;
        int flags = 0;
    };
    static Trap trapOf(int eventId);

private:
    std::string _namespace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _indicationDB;
};

}  // namespace VRK
