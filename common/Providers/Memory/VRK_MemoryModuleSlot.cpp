/*
 * Builds the CIM instance of a module socket from its own copy of the socket record. getInstance()
 * uses the text of getElementName() for the four name properties and again for
 * ConnectorDescription. Health and status come from the record's slot getters, not from the ones
 * that describe the module in the socket.
 */
#include "VRK_MemoryModuleSlot.h"

#include "LocalPath.h"
#include "MemoryStatusBlock.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryModuleSlot");
}

VRK_MemoryModuleSlot::VRK_MemoryModuleSlot(Logger& logger, const std::string& nameSpace, int number,
                                           const MemoryMRAMemModuleSlotObject& record,
                                           const std::string& board)
    : TaggedElement(logger, nameSpace, className, number, board) {
    moduleData = record;
}

void VRK_MemoryModuleSlot::getElementName(std::string& text) const {
    physloc_t location;
    // A nonzero result means no location; the socket's position then tells the names on one board
    // apart.
    if (moduleData.getPhysLoc(location) == 0)
        text = "Memory Module " + VRKPhysloc::physlocToHWLocation(location);
    else
        text = "Memory Module Socket Unknown [instance id:" + std::to_string(_number) + "]";
    text += memory::processorSuffix(moduleData);
}

CmpiCpp::CmpiInstance VRK_MemoryModuleSlot::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    std::string tagText;
    CmpiCpp::CmpiInstance instance = newInstance(broker, tagText);
    std::string text;
    getElementName(text);
    instance.addProperty("Tag", tagText);
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, text);
    unsigned short number = 0;
    // Left out when the record has no socket number, while HealthState below is added even if its
    // getter fails, then with the initial 0.
    if (moduleData.getSocketNumber(number) == 0) instance.addProperty("Number", number);
    instance.addProperty("ConnectorGender", static_cast<unsigned short>(3));
    instance.addProperty("ConnectorLayout", static_cast<unsigned short>(1));
    instance.addProperty("ConnectorDescription", text);
    unsigned short health = 0;
    moduleData.getSlotHealthState(health);
    instance.addProperty("HealthState", health);
    memory::addStatusBlock(
        instance, broker, moduleData, &MemoryMRAMemModuleSlotObject::getSlotOperationalStatus,
        &MemoryMRAMemModuleSlotObject::getSlotStatusDescriptions, _logger, "MemoryModuleMRADataObject");
    return instance;
}

}  // namespace VRK
