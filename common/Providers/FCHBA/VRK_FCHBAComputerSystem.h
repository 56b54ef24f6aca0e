// The system that hosts the server's Fibre Channel HBAs, named by the system
// UUID; its status is the worst of all FC ports, included or not.
#pragma once

#include <string>
#include <vector>

#include "CmpiManagedInstance.h"
#include "Logger.h"

namespace VRK {

class VRK_FCHBAFCPort;

class VRK_FCHBAComputerSystem : public CmpiManagedInstance {
public:
    VRK_FCHBAComputerSystem(Logger& logger, const std::string& nameSpace);
    ~VRK_FCHBAComputerSystem() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

    // The FC ports (not owned), set once by the factory.
    void setPorts(const std::vector<VRK_FCHBAFCPort*>& ports) { _ports = ports; }

private:
    std::string _nameSpace;
    Logger _logger;
    std::vector<VRK_FCHBAFCPort*> _ports;
    std::string _name;
};

}  // namespace VRK
