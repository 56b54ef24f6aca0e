// Sends one fan event as an alert indication of the class
// VRK_FanIndication.  Events with a trap also carry the trap on the
// instance (TrapID, flags, the MIB variables, "IndicationOIDs") and hand it
// to the management processor before the indication is delivered: removed
// 6039, inserted 6038, failed 6036 (in a redundancy group) or 6020 / 6023
// (outside, the latter for a processor fan), repaired outside a group 6022
// / 6024, redundancy lost and set failed 6037.  The callers make a sender
// for one change and destroy it.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_FanIndication {
public:
    VRK_FanIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_FanIndication();
    VRK_FanIndication(const VRK_FanIndication&) = delete;
    VRK_FanIndication& operator=(const VRK_FanIndication&) = delete;

    // `index` is the fan's or the set's number, `fanType` the fan's type,
    // `redundant` whether the fan is in a redundancy group, `elementPath`
    // the text of the element's path.  Failures of the trap and the
    // delivery are logged; nothing is thrown for them.
    void sendIndication(int eventId, int index, unsigned short fanType, bool redundant,
                        const std::string& elementPath, const CmpiCpp::CmpiContext& context);

    // The trap of an event (number 0: none), its flags and the form of its
    // variables.
    enum class TrapForm { None, FanIndex, Chassis, SystemStatus, HostOnly };
    struct Trap {
        unsigned int number = 0;
        int flags = 0;
        TrapForm form = TrapForm::None;
    };
    static Trap trapOf(int eventId, unsigned short fanType, bool redundant);

private:
    std::string _namespace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _indicationDB;
};

}  // namespace VRK
