// What the six alert senders of the array-controller plug-in share: the
// event catalogue of their class, the look-up of the event, the record's
// fields on the alert, and the end of every send: "TrapID", the trap's
// bindings and their MIB properties, "IndicationOIDs", the trap handed to
// the management processor, then the delivery.  A failed hand-off does not
// stop the delivery, and a failed delivery is logged, never thrown.
//
// A sender lives for one event: made, sendIndication once, destroyed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndDBRec.h"
#include "IndicationDB.h"
#include "Logger.h"
#include "MPTypes.h"
#include "QZAlertIndication.h"
#include "TrapValues.h"

namespace VRK {
namespace kelvoarray {

// What a send hands the management processor; trap number 0 is no trap.
struct Trap {
    unsigned int number = 0;
    int flags = 16;
    // The trap's own values, after the common three (TrapID, flags, host
    // name).
    TrapValues values;
};

// Every value of a trap, the three common ones first, in the order the
// management processor receives them.
TrapValues allValues(const Trap& trap, const std::string& hostName);
// Their bindings.
std::vector<varbind> trapBindings(const Trap& trap, const std::string& hostName, const Logger& logger);

class AlertSender {
public:
    AlertSender(const AlertSender&) = delete;
    AlertSender& operator=(const AlertSender&) = delete;

protected:
    // Logs "cxtor" and `creating`, then builds the class's catalogue.
    AlertSender(Logger& logger, const std::string& nameSpace, const std::string& className,
                const char* creating);
    ~AlertSender();

    // The event's catalogue record; false, after "No DB record for EventID:
    // %d", when there is none.
    bool lookUp(int eventId, IndDBRec& record);
    // AlertingManagedElement (format 2) when `elementPath` is not empty, and
    // the record's fields with `summary`, then the network addresses.
    void fill(QZAlertIndication& indication, const IndDBRec& record, const std::string& elementPath,
              const std::string& summary, const CmpiCpp::CmpiContext& context);
    // Adds the trap's properties and "IndicationOIDs" (`oidCount` entries;
    // entry 0 "-1" without a trap, "-1" after the trap's entries), logs
    // `beforePass`, passes the trap,
    // logs `afterPass` (each when not null), then delivers the instance.
    void finish(CmpiCpp::CmpiInstance& instance, const Trap& trap, unsigned int oidCount,
                const CmpiCpp::CmpiContext& context, const char* beforePass = nullptr,
                const char* afterPass = nullptr);

    const std::string _className;
    std::string _nameSpace;
    Logger _logger;

private:
    std::unique_ptr<IndicationDB> _catalogue;
};

// The controller element fields of the two controller senders, each when
// its text is not empty.
void setControllerFields(QZAlertIndication& indication, const std::string& location,
                         const std::string& firmwareVersion, const std::string& manufacturer,
                         const std::string& serialNumber, const std::string& model);
// The controller senders' variable properties: the log line always, the
// three properties when `failureDescription` is not empty.
void addControllerVariables(CmpiCpp::CmpiInstance& instance, const Logger& logger,
                            const std::string& failureDescription, uint32_t cacheSizeBytes,
                            const std::string& cacheSerialNumber);

}  // namespace kelvoarray
}  // namespace VRK
