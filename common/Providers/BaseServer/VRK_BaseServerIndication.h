// Sends the base server's events: one alert indication of the class
// VRK_BaseServerIndication per event, built from the event catalogue, and
// for five of them the matching SNMP trap through the management processor.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_BaseServerIndication {
public:
    VRK_BaseServerIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_BaseServerIndication();
    VRK_BaseServerIndication(const VRK_BaseServerIndication&) = delete;
    VRK_BaseServerIndication& operator=(const VRK_BaseServerIndication&) = delete;

    // Builds, traps and delivers event `eventId`; an event without a
    // catalogue record is logged and not sent.  The POST lists are used by
    // event 202 only.
    void send(int eventId, const std::string& alertingElement,
              const std::vector<unsigned char>& postErrorCodes,
              const std::vector<std::string>& postErrorMessages, const CmpiCpp::CmpiContext& context);

    // The operating-system boot time published by event 4 as its EventTime.
    static void setOSBootTime(time_t bootTime);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _catalogue;
};

}  // namespace VRK
