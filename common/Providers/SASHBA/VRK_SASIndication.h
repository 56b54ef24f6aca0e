// Sends one SAS HBA event as an alert indication of the class
// VRK_SASIndication, with the catalogue's texts and, for a controller,
// drive or box, the element's hardware data.  The checks make a sender for
// one event and destroy it.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

// The alerting element's firmware version, logical location, manufacturer,
// serial number and model.
struct SASIndicationHwInfo {
    std::string firmwareVersion;
    std::string logicalLocation;
    std::string manufacturer;
    std::string serialNumber;
    std::string model;
};

class VRK_SASIndication {
public:
    VRK_SASIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_SASIndication();
    VRK_SASIndication(const VRK_SASIndication&) = delete;
    VRK_SASIndication& operator=(const VRK_SASIndication&) = delete;

    // Builds and delivers the event; a missing catalogue record or a failed
    // delivery is logged and nothing is thrown for it.
    void sendIndication(int eventId, CmpiManagedInstance& element, const SASIndicationHwInfo* hardware,
                        const CmpiCpp::CmpiContext& context);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _indicationDB;
};

}  // namespace VRK
