/*
 * Turns the adapters' PCI functions and slots into managed instances in two passes. The functions
 * come first, because the slot pass links each slot to the cards gathered from them. Both passes
 * build an instance, add it to the collection and use its path in the associations that follow.
 * Functions, cards and slots are numbered separately from 1, in the order they are met.
 */
#include "PCIInstanceFactory.h"

#include <utility>
#include <vector>

#include "PCILocationRules.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_PCICard.h"
#include "VRK_PCICardInSlot.h"
#include "VRK_PCIDevice.h"
#include "VRK_PCISlot.h"
#include "VRK_PCISlotElementLocation.h"
#include "VRK_PCISlotLocation.h"
#include "VRK_RealizesPCIDevice.h"
#include "VRK_SystemPCIDevice.h"
#include "VRK_SystemPCISlot.h"

namespace VRK {
namespace pci {

namespace {

// Ends a list quietly when getNextData() returns it. As a first result, or in place of a null
// adapter, it is logged as a failure and the loop is skipped.
const int endOfList = 2;

// A card with the location of the function that started it, kept for matching against slots.
struct Card {
    CmpiCpp::CmpiObjectPath path;
    physloc_t location;
};

}  // namespace

void fillPCICollection(Logger& logger, const std::string& ns, CmpiManagedInstanceCollection& collection,
                       PCIDeviceMRA* devices, PCISlotMRA* slots, bool partitionable) {
    logger.info("_cmpiManagedInstanceFactory");
    CmpiCpp::CmpiObjectPath chassis = VRKUtil::getChassisPath();
    const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();
    auto add = [&](CmpiManagedInstance* instance) {
        collection.createInstance(instance);
        instance->setVisible(true);
        return instance;
    };

    std::vector<Card> cards;
    physloc_t lastCard = BMC_physloc_NULL;
    int functionNumber = 1, cardNumber = 1, slotNumber = 1;

    PCIDeviceMRADataObject* function = nullptr;
    int rc = devices ? devices->getFirstData(false, &function) : endOfList;
    if (rc != 0) logger.error("failed to _pciDevMRA::getFirstData()");
    while (rc == 0) {
        const CmpiCpp::CmpiObjectPath device =
            add(new VRK_PCIDevice(logger, ns, functionNumber, function))->getPath();
        physloc_t location = BMC_physloc_NULL;
        if (function->getPhysLoc(location) == 0 && inSlot(location)) {
            // Only the latest card is compared, so a card's functions must arrive together:
            // locations A, A, B give two cards, but A, B, A give three. Functions outside a slot
            // leave lastCard alone and do not split a card.
            if (startsNewCard(location, lastCard, partitionable)) {
                cards.push_back({add(new VRK_PCICard(logger, ns, cardNumber++))->getPath(), location});
                lastCard = location;
            }
            add(new VRK_RealizesPCIDevice(logger, ns, cards.back().path, device));
        }
        add(new VRK_SystemPCIDevice(logger, ns, computerSystem, device));
        // This moves function on to the next record, so everything built from the current one must
        // come before it. A failure here ends the pass but keeps what was already added.
        rc = devices->getNextData(false, &function);
        if (rc != 0 && rc != endOfList) logger.error("failed to _pciDevMRA::getNextData()");
        ++functionNumber;
    }

    PCISlotMRADataObject* slotData = nullptr;
    rc = slots ? slots->getFirstData(false, &slotData) : endOfList;
    if (rc != 0) logger.error("failed to _pciSlotMRA::getFirstData()");
    while (rc == 0) {
        const CmpiCpp::CmpiObjectPath slot =
            add(new VRK_PCISlot(logger, ns, slotNumber, slotData))->getPath();
        physloc_t location;
        const bool located = readSlotLocation(*slotData, location);
        // A slot without a readable location is linked to no card, yet still gets its location
        // instance and associations below.
        if (located) {
            for (const Card& card : cards)
                if (cardInSlot(card.location, location))
                    add(new VRK_PCICardInSlot(logger, ns, slot, card.path));
        }
        const CmpiCpp::CmpiObjectPath where =
            add(new VRK_PCISlotLocation(logger, ns, slotNumber, slotData))->getPath();
        add(new VRK_PCISlotElementLocation(logger, ns, slot, where));
        if (partitionable && located) chassis = VRKUtil::getChassisPath(location.byte[5]);
        add(new VRK_SystemPCISlot(logger, ns, chassis, slot));
        rc = slots->getNextData(false, &slotData);
        if (rc != 0 && rc != endOfList) logger.error("failed to _pciSlotMRA::getNextData()");
        ++slotNumber;
    }
}

}  // namespace pci
}  // namespace VRK
