// The PCI plug-in through the host, beside the base server and the
// management-processor plug-in, on a working copy of a built-in server.
#pragma once

#include <string>

#include "PluginSession.h"

namespace pcitest {

using vrktest::CimObject;

class PCISession : public vrktest::PluginSession {
public:
    explicit PCISession(const std::string& server = "standard")
        : PluginSession(server, "cimom-pci", "VRKPCI") {}

    // The key every plug-in uses for a PCI function.
    CmpiCpp::CmpiObjectPath devicePath(const std::string& deviceID);
    CmpiCpp::CmpiObjectPath autoStartPath();
    unsigned int performWork() { return invoke(autoStartPath(), "PerformWork"); }
};

}  // namespace pcitest
