// VRK_ProcessorCapabilities: the core and hardware-thread counts of a
// processor and whether its virtualization support is on.
#pragma once

#include <string>

#include "CPUMRADataObject.h"
#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_ProcessorCapabilities : public CmpiManagedInstance {
public:
    VRK_ProcessorCapabilities(Logger& logger, const std::string& nameSpace, const CPUMRADataObject& record);
    ~VRK_ProcessorCapabilities() override;

    // Key InstanceID "QZX:VRK_ProcessorCapabilities:<n>".
    CmpiCpp::CmpiObjectPath getPath() override;
    // The virtualization setting is read from the BMC on every call.
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _instanceId() const;

    std::string _nameSpace;
    Logger _logger;
    CPUMRADataObject _record;
};

}  // namespace VRK
