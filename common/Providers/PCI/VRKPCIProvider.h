// The PCI provider: one VRK_PCIDevice per PCI function, one VRK_PCICard per
// run of functions in one slot, one VRK_PCISlot and VRK_PCISlotLocation per
// system slot, and their associations with one another, the computer system
// and the chassis.  The inventory is read once, in the constructor, and
// never changes; no status is computed or posted.  "PerformWork" only tries
// the heart beat, which the event catalogue has no record for: no PCI
// indication is ever delivered.
#pragma once

#include <memory>

#include "CollectionProvider.h"
#include "Logger.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"
#include "VRKPhysloc.h"

namespace VRK {

class VRKPCIProvider : public CollectionProvider {
public:
    VRKPCIProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger);
    ~VRKPCIProvider() override;

protected:
    unsigned int performWork(const CmpiCpp::CmpiContext& ctx) override;
    // Every method but "PerformWork" returns 1 and runs nothing.
    void invokeOtherMethod(const CmpiCpp::CmpiContext& ctx, const CmpiCpp::CmpiObjectPath& path,
                           const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs& inArgs,
                           CmpiCpp::CmpiMethodResult& result) override;

private:
    unsigned int _backgroundWorker(const CmpiCpp::CmpiContext& ctx);

    bool _heartbeatEnabled = false;
    // What the provider holds goes in the reverse of this order, also when
    // the constructor fails: the instances first (_instancesGuard, declared
    // last: they hold the adapters' data objects), the device adapter, the
    // slot adapter, the location service's references.
    PhyslocGuard _physloc{VRKPhysloc::PHYSLOC_ALL};
    std::unique_ptr<PCISlotMRA> _pciSlotMRA;
    std::unique_ptr<PCIDeviceMRA> _pciDevMRA;
    InstancesGuard _instancesGuard{_collection};
};

}  // namespace VRK
