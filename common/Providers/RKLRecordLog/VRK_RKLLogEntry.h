// One entry of the management log.  Its values are read from the entry's
// data object each time the path or the instance is built.
#pragma once

#include <memory>
#include <string>

#include "CmpiCpp.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "RKLMRA.h"

namespace VRK {

class VRK_RKLLogEntry : public CmpiManagedInstance {
public:
    // Takes ownership of `entry`.
    VRK_RKLLogEntry(Logger& logger, const std::string& nameSpace, RKLMRADataObject* entry,
                    const std::string& systemModel, const std::string& hostName,
                    const std::string& serialNumber, const std::string& productId, int osType);
    ~VRK_RKLLogEntry() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
    std::unique_ptr<RKLMRADataObject> _entry;
    std::string _systemModel;
    std::string _hostName;
    std::string _serialNumber;
    std::string _productId;
    int _osType;
};

}  // namespace VRK
