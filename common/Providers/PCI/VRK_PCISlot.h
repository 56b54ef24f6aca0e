// One system slot.  A slot whose location cannot be read is published with
// Number 255 and the text "PCI Slot Unknown [instance id:n]"; a powered-on
// state or hot-plug bit that cannot be read is taken as on and as no hot
// plug, each with a log line.
#pragma once

#include <string>

#include "CmpiManagedInstance.h"
#include "Logger.h"
#include "PCISlotMRADataObject.h"

namespace VRK {

class VRK_PCISlot : public CmpiManagedInstance {
public:
    // `data` belongs to the PCI slot data adapter, which outlives this.
    VRK_PCISlot(Logger& logger, const std::string& nameSpace, const int& number, PCISlotMRADataObject* data);
    ~VRK_PCISlot() override;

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
