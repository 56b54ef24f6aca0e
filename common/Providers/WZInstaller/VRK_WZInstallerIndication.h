// The installer's alert indication; the plug-in sends only the heart beat
// (event 100).
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "IndicationDB.h"
#include "Logger.h"

namespace VRK {

class VRK_WZInstallerIndication {
public:
    VRK_WZInstallerIndication(Logger& logger, const std::string& nameSpace);
    ~VRK_WZInstallerIndication();

    // Builds and delivers one indication; a failed delivery is logged and
    // swallowed.
    void sendIndication(int eventId, const std::string& element, const CmpiCpp::CmpiContext& context);

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<IndicationDB> _catalogue;
};

}  // namespace VRK
