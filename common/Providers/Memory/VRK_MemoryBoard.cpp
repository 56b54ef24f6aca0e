#include "VRK_MemoryBoard.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "MemoryStatusBlock.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryBoard");
}

VRK_MemoryBoard::VRK_MemoryBoard(Logger& logger, const std::string& nameSpace, int number,
                                 const MemoryMRAMemBoardSlotObject& record, const std::string& tagEnd)
    : TaggedElement(logger, nameSpace, className, number, {}, tagEnd) {
    boardData = record;
}

void VRK_MemoryBoard::getElementName(std::string& text) const {
    physloc_t location;
    if (boardData.getPhysLoc(location) == 0)
        text = "Physical Memory " + VRKPhysloc::physlocToHWLocation(location);
    else if (_number != 0)
        text = "Physical Memory Board Unknown [instance id:" + std::to_string(_number) + "]";
    else
        text = "Physical Memory System Mainboard";
    text += memory::processorSuffix(boardData);
}

CmpiCpp::CmpiInstance VRK_MemoryBoard::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    std::string tagText;
    CmpiCpp::CmpiInstance instance = newInstance(broker, tagText);
    const MemoryMRAMemBoardSlotObject& b = boardData;
    std::string text;
    getElementName(text);
    instance.addProperty("Tag", tagText);
    for (const char* name : {"Name", "Caption", "ElementName", "Description"})
        instance.addProperty(name, text);
    instance.addProperty("VendorCompatibilityStrings", stringArray(broker, {"QZX:MemoryBoard"}));
    bool hosting = false;
    b.getHostingBoard(hosting);
    instance.addProperty("HostingBoard", hosting);
    unsigned short locked = 1;
    b.getLocked(locked);
    instance.addProperty("Locked", locked);
    int sockets = -1, total = -1, available = -1;
    b.getNumberOfSockets(sockets);
    instance.addProperty("NumberOfSockets", sockets);
    VRK::removalConditions removal = REMOVAL_UNKNOWN;
    b.getRemovalConditions(removal);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(removal));
    VRK::packageType package = PACKAGE_UNKNOWN;
    b.getPackageType(package);
    instance.addProperty("PackageType", static_cast<unsigned short>(package));
    b.getTotalMemory(total);
    instance.addProperty("TotalMemory", total);
    b.getAvailableMemory(available);
    instance.addProperty("AvailableMemory", available);
    unsigned short health = 0;
    b.getHealthState(health);
    instance.addProperty("HealthState", health);
    memory::addStatusBlock(instance, broker, b, &MemoryMRAMemBoardSlotObject::getOperationalStatus,
                           &MemoryMRAMemBoardSlotObject::getStatusDescriptions, _logger,
                           "MemoryBoardMRADataObject");
    return instance;
}

}  // namespace VRK
