// Sends one PCI event as an alert indication of the class
// VRK_PCIIndication.  The event catalogue holds no record of this class, so
// every send (the heart beat is the only one) ends at the look-up with "No
// DB record for EventID: %d" and nothing is delivered; with a record the
// indication would carry the record's texts and go to the namespace.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_PCIIndication {
public:
    VRK_PCIIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_PCIIndication();
    VRK_PCIIndication(const VRK_PCIIndication&) = delete;
    VRK_PCIIndication& operator=(const VRK_PCIIndication&) = delete;

    // `elementPath` is the text of the path of the element the event is
    // about, `detail` a text added to the description.  A failed delivery
    // is logged; nothing is thrown for it.
    void sendIndication(int eventId, const std::string& elementPath, const std::string& detail,
                        const CmpiCpp::CmpiContext& context);

private:
    std::string _namespace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _indicationDB;
};

}  // namespace VRK
