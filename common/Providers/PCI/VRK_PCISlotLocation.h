// The physical location of one system slot.  Its location information
// comes from the BMC: without the BMC, getInstance fails with code 100
// while the path (and so the enumeration of names) still answers.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PCISlotMRADataObject.h"

namespace VRK {

class VRK_PCISlotLocation : public CmpiManagedInstance {
public:
    // `data` belongs to the PCI slot data adapter, which outlives this.
    VRK_PCISlotLocation(Logger& logger, const std::string& nameSpace, int number, PCISlotMRADataObject* data);
    ~VRK_PCISlotLocation() override;

    CmpiCpp::CmpiObjectPath getPath() override;
    CmpiCpp::CmpiInstance getInstance() override;
    CmpiCpp::CmpiName getClassName() override;

private:
    std::string _uniqueID(const physloc_t& location) const;

    std::string _namespace;
    Logger _logger;
    int _number;
    PCISlotMRADataObject* _slotData;
};

}  // namespace VRK
