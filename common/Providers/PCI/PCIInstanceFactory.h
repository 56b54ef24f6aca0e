// The PCI plug-in's instance factory: every function, card, slot and slot
// location of the two PCI data adapters, with the five associations, added
// to the provider's collection once.
//
// Order in the collection (and so in every answer within a class): per
// function its VRK_PCIDevice, its new VRK_PCICard if it starts one, its
// VRK_RealizesPCIDevice if it sits in a slot, its VRK_SystemPCIDevice; then
// per slot its VRK_PCISlot, a VRK_PCICardInSlot for every card at its
// location, its VRK_PCISlotLocation, VRK_PCISlotElementLocation and
// VRK_SystemPCISlot.  The data objects stay the adapters'.
#pragma once

#include <string>

#include "CmpiManagedInstanceCollection.h"
#include "Logger.h"
#include "PCIDeviceMRA.h"
#include "PCISlotMRA.h"

namespace VRK {
namespace pci {

// An adapter that hands out no first object (null, none or a failure) logs
// its "failed to ...::getFirstData()" line and adds nothing of its kind; the
// other kind is still read.  `partitionable`: the large partitionable
// platform's card rule, and each slot linked to the chassis of its blade.
void fillPCICollection(Logger& logger, const std::string& nameSpace,
                       CmpiManagedInstanceCollection& collection, PCIDeviceMRA* devices, PCISlotMRA* slots,
                       bool partitionable);

}  // namespace pci
}  // namespace VRK
