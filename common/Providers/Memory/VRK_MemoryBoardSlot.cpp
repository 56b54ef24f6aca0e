#include "VRK_MemoryBoardSlot.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "MemoryStatusBlock.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryBoardSlot");
}

VRK_MemoryBoardSlot::VRK_MemoryBoardSlot(Logger& logger, const std::string& nameSpace, int number,
                                         const MemoryMRAMemBoardSlotObject& record, const std::string& tagEnd)
    : TaggedElement(logger, nameSpace, className, number, {}, tagEnd) {
    boardData = record;
}

void VRK_MemoryBoardSlot::getElementName(std::string& text) const {
    physloc_t location;
    if (boardData.getPhysLoc(location) == 0)
        text = "Memory Board Slot " + VRKPhysloc::physlocToHWLocation(location);
    else
        text = "Memory Board Slot Unknown [instance id:" + std::to_string(_number) + "]";
    text += memory::processorSuffix(boardData);
}

CmpiCpp::CmpiInstance VRK_MemoryBoardSlot::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    std::string tagText;
    CmpiCpp::CmpiInstance instance = newInstance(broker, tagText);
    const MemoryMRAMemBoardSlotObject& b = boardData;
    std::string text;
    getElementName(text);
    unsigned short number = 0;
    const bool numbered = b.getNumber(number) == 0;
    instance.addProperty("Number", numbered ? number : static_cast<unsigned short>(0));
    instance.addProperty("Tag", tagText);
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, text);
    if (!numbered) {
        instance.addProperty("ConnectorType", uint16Array(broker, {1}));
        instance.addProperty("OtherTypeDescription", text);
    }
    unsigned short layout = 1;
    b.getConnectorLayout(layout);
    instance.addProperty("ConnectorLayout", layout);
    instance.addProperty("ConnectorGender", static_cast<unsigned short>(3));
    instance.addProperty("ConnectorDescription", text);
    instance.addProperty("SupportsHotPlug", false);
    instance.addProperty("OtherIdentifyingInfo", text);
    unsigned short health = 0;
    b.getSlotHealthState(health);
    instance.addProperty("HealthState", health);
    memory::addStatusBlock(instance, broker, b, &MemoryMRAMemBoardSlotObject::getSlotOperationalStatus,
                           &MemoryMRAMemBoardSlotObject::getSlotStatusDescriptions, _logger,
                           "MemoryMRAMemBoardSlotObject");
    return instance;
}

}  // namespace VRK
