/*
 * Turns one socket record into the CIM instance of the module plugged into it. getInstance()
 * starts from newInstance(), takes the name text from getElementName() and then reads the record
 * getter by getter, where a return of 0 means success. Some properties are added only on success;
 * others start from a default and are added whatever the getter returned. The Spd array is kept
 * between calls: spdArray() builds it once and later instances share it.
 */
#include "VRK_MemoryModule.h"

#include "LocalPath.h"
#include "MemoryStatusBlock.h"
#include "VRKPhysloc.h"

namespace VRK {

namespace {
const std::string className("VRK_MemoryModule");
const std::string unavailable("unavailable");
}  // namespace

VRK_MemoryModule::VRK_MemoryModule(Logger& logger, const std::string& nameSpace, int number,
                                   const MemoryMRAMemModuleSlotObject& record, const std::string& board)
    : TaggedElement(logger, nameSpace, className, number, board), moduleData(record) {}

// call_once makes concurrent callers wait while one of them builds the array. When getSpd() fails,
// the early return still uses up the flag, so _spd stays null and is not tried again; an exception
// would leave the flag open for the next call.
const CmpiCpp::CmpiArray& VRK_MemoryModule::spdArray(const CmpiCpp::CmpiBroker& broker) {
    std::call_once(_spdMade, [&] {
        std::vector<unsigned char> spd;
        if (moduleData.getSpd(spd) != 0) return;
        CmpiCpp::CmpiArray bytes =
            CmpiCpp::makeCmpiArray(broker, static_cast<unsigned int>(spd.size()), CMPI_uint8);
        for (std::size_t i = 0; i < spd.size(); ++i) bytes.setElementAt(static_cast<unsigned int>(i), spd[i]);
        _spd = bytes;
    });
    return _spd;
}

void VRK_MemoryModule::getElementName(std::string& text) const {
    physloc_t location;
    if (moduleData.getPhysLoc(location) == 0)
        text = "Physical Memory Module " + VRKPhysloc::physlocToHWLocation(location);
    else
        text = "Physical Memory Module Unknown [instance id:" + std::to_string(_number) + "]";
    // Added to both forms of the name, whether the location is known or not.
    text += memory::processorSuffix(moduleData);
}

CmpiCpp::CmpiInstance VRK_MemoryModule::getInstance() {
    const CmpiCpp::CmpiBroker broker = localBroker();
    std::string tagText;
    CmpiCpp::CmpiInstance instance = newInstance(broker, tagText);
    const MemoryMRAMemModuleSlotObject& m = moduleData;
    std::string text;
    getElementName(text);
    instance.addProperty("Tag", tagText);
    for (const char* name : {"Name", "Caption", "Description", "ElementName"})
        instance.addProperty(name, text);
    instance.addProperty("FormFactor", static_cast<unsigned short>(8));
    // One of MaxMemorySpeed (MHz) and Speed (access time, ns) carries a value.
    unsigned int u32 = 0;
    if (m.getMaxMemSpeed(u32) == 0) {
        instance.addProperty("MaxMemorySpeed", u32);
        instance.addProperty("IsSpeedInMhz", true);
        instance.addProperty("Speed", 0u);
    } else {
        // Reached when the maximum speed cannot be read. If getSpeed() fails too and leaves its
        // argument alone, Speed is published as 0.
        unsigned int speed = 0;
        m.getSpeed(speed);
        instance.addProperty("Speed", speed);
        instance.addProperty("IsSpeedInMhz", false);
        instance.addProperty("MaxMemorySpeed", 0u);
    }
    unsigned short u16 = 0;
    if (m.getType(u16) == 0) instance.addProperty("Type", u16);
    // Cleared because u32 may still hold the speed, say 2133, and MinimumVoltage is added without
    // looking at the getter's result.
    u32 = 0;
    m.getMinVoltage(u32);
    instance.addProperty("MinimumVoltage", u32);
    u16 = 0;
    m.getRank(u16);
    instance.addProperty("Ranks", u16);
    if (m.getTechnology(u16) == 0) instance.addProperty("Technology", u16);
    auto textOr = [&](int (MemoryMRAMemModuleSlotObject::*getter)(std::string&) const) {
        // The default survives when the getter leaves its argument untouched; the return code is
        // not looked at.
        std::string value = unavailable;
        (m.*getter)(value);
        return value;
    };
    instance.addProperty("BankLabel", textOr(&MemoryMRAMemModuleSlotObject::getBankLabel));
    instance.addProperty("Model", unavailable);
    instance.addProperty("SerialNumber", textOr(&MemoryMRAMemModuleSlotObject::getSerialNumber));
    instance.addProperty("PartNumber", textOr(&MemoryMRAMemModuleSlotObject::getPartNumber));
    instance.addProperty("Manufacturer", textOr(&MemoryMRAMemModuleSlotObject::getManufacturer));
    if (m.getInterleavePosition(u32) == 0) instance.addProperty("InterleavePosition", u32);
    if (m.getPositionInRow(u32) == 0) instance.addProperty("PositionInRow", u32);
    instance.addProperty("SKU", unavailable);
    unsigned long long capacity = 0;
    m.getCapacity(capacity);
    // Shifting by 20 multiplies by 1048576, so 16384 becomes 17179869184. That no longer fits in
    // 32 bits, hence the 64-bit type.
    instance.addProperty("Capacity", capacity << 20);
    unsigned short width = 0;
    m.getDataWidth(width);
    instance.addProperty("DataWidth", width);
    width = 0;
    m.getTotalWidth(width);
    instance.addProperty("TotalWidth", width);
    VRK::removalConditions removal = REMOVAL_UNKNOWN;
    m.getRemovalConditions(removal);
    instance.addProperty("RemovalConditions", static_cast<unsigned short>(removal));
    const CmpiCpp::CmpiArray& spd = spdArray(broker);
    // The array is still null when the SPD bytes could not be read, and the property is then left
    // out.
    if (spd.toCMPI()) instance.addProperty("Spd", spd);
    u16 = 0;
    m.getMemoryType(u16);
    instance.addProperty("MemoryType", u16);
    u16 = 0;
    m.getHealthState(u16);
    instance.addProperty("HealthState", u16);
    memory::addStatusBlock(instance, broker, m, &MemoryMRAMemModuleSlotObject::getOperationalStatus,
                           &MemoryMRAMemModuleSlotObject::getStatusDescriptions, _logger,
                           "MemoryModuleMRADataObject");
    return instance;
}

}  // namespace VRK
