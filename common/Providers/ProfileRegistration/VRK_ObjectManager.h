// The suite's single object manager, in "interop".
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

// Holds just a namespace and a logger. Its keys are constants in the source file, so two objects
// made for one namespace would have equal paths.
class VRK_ObjectManager : public CmpiManagedInstance {
public:
    VRK_ObjectManager(Logger& logger, const std::string& nameSpace);
    ~VRK_ObjectManager() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _nameSpace;
    Logger _logger;
};

}  // namespace VRK
