#include "ClassNameTables.h"

#include <strings.h>

namespace VRK {

const char* const MemoryPhysicalClassNames[] = {
    // clang-format off
    "QZ_MemoryBoard",      "VRK_MemoryBoard",      "QZ_MemoryBoardSlot",  "VRK_MemoryBoardSlot",
    "QZ_MemoryModule",     "VRK_MemoryModule",     "QZ_MemoryModuleSlot", "VRK_MemoryModuleSlot",
    "QZ_MemoryCollection", "VRK_MemoryCollection", nullptr,
    // clang-format on
};

const char* const MemoryClassNames[] = {
    "QZ_Memory",
    "VRK_Memory",
    "QZ_MemoryRedundancySet",
    "VRK_MemoryRedundancySet",
    "QZ_SystemMemory",
    "VRK_SystemMemory",
    "QZ_MemoryBoardInSlot",
    "VRK_MemoryBoardInSlot",
    "QZ_MemoryModuleInSlot",
    "VRK_MemoryModuleInSlot",
    "QZ_MemoryModuleOnBoard",
    "VRK_MemoryModuleOnBoard",
    "QZ_MemoryModuleSlotOnBoard",
    "VRK_MemoryModuleSlotOnBoard",
    "QZ_RealizesMemoryModule",
    "VRK_RealizesMemoryModule",
    "QZ_SystemMemoryBoard",
    "VRK_SystemMemoryBoard",
    "QZ_SystemMemoryBoardSlot",
    "VRK_SystemMemoryBoardSlot",
    "QZ_SystemMemoryModule",
    "VRK_SystemMemoryModule",
    "QZ_SystemMemoryModuleSlot",
    "VRK_SystemMemoryModuleSlot",
    "QZ_HostedMemoryCollection",
    "VRK_HostedMemoryCollection",
    "QZ_HostedMemoryRedundancySet",
    "VRK_HostedMemoryRedundancySet",
    "QZ_MemberOfMemoryCollection",
    "VRK_MemberOfMemoryCollection",
    "QZ_MemberOfMemoryRedundancySet",
    "VRK_MemberOfMemoryRedundancySet",
    nullptr,
};

const char* const LocationClassNames[] = {
    "QZ_Location",
    "VRK_MemoryBoardSlotLocation",
    "VRK_MemoryModuleSlotLocation",
    "VRK_ProcessorLocation",
    "VRK_PowerSupplyLocation",
    "VRK_FanLocation",
    "VRK_PCISlotLocation",
    "VRK_EthernetControllerLocation",
    "VRK_FCHBALocation",
    "VRK_KAArrayControllerLocation",
    "VRK_KAArraySystemLocation",
    "VRK_KADiskDriveLocation",
    "VRK_KADriveCageLocation",
    "VRK_KAStorageEnclosureLocation",
    "VRK_SASArraySystemLocation",
    "VRK_SASDiskDriveLocation",
    "VRK_SASStorageEnclosureLocation",
    "QZ_ElementLocation",
    "VRK_MemoryBoardSlotElementLocation",
    "VRK_MemoryModuleSlotElementLocation",
    "VRK_ProcessorElementLocation",
    "VRK_PowerSupplyElementLocation",
    "VRK_FanElementLocation",
    "VRK_PCISlotElementLocation",
    "VRK_KAArrayControllerPhysicalPackageArrayControllerLocation",
    "VRK_KADiskPhysicalPackageDiskDriveLocation",
    "VRK_KAPhysicalPackageArraySystemLocation",
    "VRK_SASStorageEnclosureEnclosureLocation",
    nullptr,
};

const char* const KelvoArrayClassNames[] = {
    "QZKA_ISASPort",
    "VRK_KAISASPort",
    "QZKA_ISASSCSIProtocolEndpoint",
    "VRK_KAISASSCSIProtocolEndpoint",
    "QZKA_TSASPort",
    "VRK_KATSASPort",
    "QZKA_TSASSCSIProtocolEndpoint",
    "VRK_KATSASSCSIProtocolEndpoint",
    "QZKA_SCSIInitiatorTargetLogicalUnitPath",
    "VRK_KASCSIInitiatorTargetLogicalUnitPath",
    nullptr,
};

const char* const KelvoArrayClassTypes[] = {
    "Instance", "Instance", "Instance",    "Instance",    "Instance", "Instance",
    "Instance", "Instance", "Association", "Association", nullptr,
};

const char* const PostingClassNames[] = {
    "VRK_MPCollection",
    "VRK_MemoryCollection",
    "VRK_ProcessorCollection",
    "VRK_PowerCollection",
    "VRK_FanCollection",
    "VRK_SensorCollection",
    "VRK_EthernetCollection",
    "VRK_FCHBAGroupSystemSpecificCollection",
    "VRK_KAStorageSpecificCollection",
    "VRK_SASStorageSpecificCollection",
    nullptr,
};

unsigned classTableSize(const char* const* table) {
    unsigned n = 0;
    while (table[n]) ++n;
    return n;
}

const char* findClassName(const char* const* table, const std::string& name) {
    for (unsigned i = 0; table[i]; ++i)
        if (name.find('\0') == std::string::npos && ::strcasecmp(table[i], name.c_str()) == 0)
            return table[i];
    return nullptr;
}

}  // namespace VRK
