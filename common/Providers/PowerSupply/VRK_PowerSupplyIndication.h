// Sends one power-supply event as an alert indication of the class
// VRK_PowerSupplyIndication.  Eight events also carry an SNMP trap, on the
// instance (TrapID, flags, the MIB variables, "IndicationOIDs") and passed
// to the management processor: removed 6034, inserted 6033 (the short
// supply form), failed 6050, repaired 6048, AC input lost 6069, degraded
// 6049 (the full supply form), redundancy lost 6032 and restored 6054 (the
// redundancy form).  The callers make a sender for one step and destroy it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "MPTypes.h"

namespace VRK {

class VRK_PowerSupply;

class VRK_PowerSupplyIndication {
public:
    VRK_PowerSupplyIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_PowerSupplyIndication();
    VRK_PowerSupplyIndication(const VRK_PowerSupplyIndication&) = delete;
    VRK_PowerSupplyIndication& operator=(const VRK_PowerSupplyIndication&) = delete;

    // `index` is the supply's or set's number, `elementPath` the text of the
    // element's path, `supply` (may be null) gives the serial and part
    // numbers.  Failures are logged; nothing is thrown for them.
    void sendIndication(int eventId, int index, const std::string& elementPath,
                        const CmpiCpp::CmpiContext& context, const VRK_PowerSupply* supply);

    // The trap of an event (0: none), its flags and its form.
    struct Trap {
        unsigned int number = 0;
        int flags = 0;
        int rows = 0;         // 4 redundancy, 5 short supply, 12 full supply
        int statusValue = 0;  // the full form's status binding
    };
    static Trap trapOf(int eventId);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _indicationDB;
};

}  // namespace VRK
