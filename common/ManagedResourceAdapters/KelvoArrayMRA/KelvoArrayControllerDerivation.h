// The controller record of one refresh, derived from the command buffers of
// the freshly filled page, its PCI identity and the driver's texts.
#pragma once

#include <string>

#include "KelvoArrayControllerData.h"
#include "QzZorcTypes.h"

struct KelvoArrayControllerSources {
    zorc_identify_controller_t identify;
    zorc_posted_write_status_t cacheStatus;  // posted write status
    unsigned char inquiry[64];               // the controller's standard INQUIRY data
    zorc_sense_subsystem_info_t subsystem;
    zorc_controller_parameters_t parameters;
    KelvoArrayControllerPCIInfo pci;
    std::string driverName;
    std::string driverVersion;
};

// Applies the rules in their order to `record`, a copy of the current record:
// a field that no rule sets keeps its value, and the split-cache, HBA-mode
// and sanitize flags are only ever set.
void deriveKelvoArrayControllerData(const KelvoArrayControllerSources& sources,
                                    KelvoArrayControllerData& record);
