#include "ProfileCatalogue.h"

#include <string>

#include "ClassNameTables.h"

namespace VRK {

const char PRPNameSpace[] = "interop";

namespace {

const int DMTF = 2;
const int SNIA = 11;
const int OTHER = 1;

PRPDBRec profile(int id, int organization, const char* name, const char* version,
                 std::vector<int> referenced = {}, std::vector<int> extended = {}) {
    PRPDBRec r;
    r.profileId = id;
    r.registeredOrganization = organization;
    if (organization == OTHER) r.otherOrganization = MakerProfileOrganization;
    r.registeredName = name;
    r.registeredVersion = version;
    r.referencedProfiles = std::move(referenced);
    r.extendedProfiles = std::move(extended);
    return r;
}

// A public class and the implementation class behind it, both of one type.
struct ClassPair {
    const char* publicName;
    const char* implementationName;
    const char* type;
};

const char I[] = "Instance";
const char A[] = "Association";

PRPDCRec collection(int id, const char* name, const char* nameSpace, std::vector<ClassPair> classes) {
    PRPDCRec r;
    r.collectionId = id;
    r.collectionName = name;
    r.nameSpace = nameSpace;
    for (const ClassPair& c : classes) {
        for (const char* n : {c.publicName, c.implementationName}) {
            r.classNames.push_back(n);
            r.classTypes.push_back(c.type);
            r.classLevels.push_back(1);
        }
    }
    return r;
}

// A names table of ClassNameTables.h.  Its entries from `firstAssociation`
// on name association classes.
void appendTable(PRPDCRec& r, const char* const* names, const std::string& firstAssociation) {
    bool association = false;
    for (unsigned i = 0; names[i]; ++i) {
        if (names[i] == firstAssociation) association = true;
        r.classNames.push_back(names[i]);
        r.classTypes.push_back(association ? A : I);
        r.classLevels.push_back(1);
    }
}

}  // namespace

std::vector<PRPDBRec> builtInProfiles() {
    return {
        profile(1, DMTF, "Fan", "1.0.0"),
        profile(2, DMTF, "Power Supply", "1.0.0"),
        profile(3, DMTF, "Sensors", "1.0.0"),
        profile(4, DMTF, "CPU", "1.0.0"),
        profile(5, DMTF, "System Memory", "1.0.0"),
        profile(6, DMTF, "Physical Asset", "1.0.0"),
        profile(7, DMTF, "Software Inventory", "1.0.0"),
        profile(8, DMTF, "Record Log", "1.0.0"),
        profile(9, DMTF, "Profile Registration", "1.0.0"),
        profile(10, DMTF, "Indications", "1.1.0"),
        profile(11, DMTF, "PCI Device", "1.0.0"),
        profile(12, DMTF, "Ethernet Port", "1.0.0"),
        profile(13, DMTF, "Software Update", "1.0.0"),
        profile(14, DMTF, "Base Server", "1.0.0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}),
        profile(15, DMTF, "IP Interface", "1.1.0", {12}),
        profile(16, DMTF, "Host LAN Network Port", "1.0.0", {12}),
        profile(17, DMTF, "DHCP Client", "1.0.0", {15}),
        profile(18, SNIA, "Server", "1.4.0", {9}),
        profile(19, OTHER, "QZ Indications", "1.0.0", {}, {10}),
        profile(20, SNIA, "Software", "1.4.0"),
        profile(21, SNIA, "Physical Package", "1.4.0"),
        profile(22, SNIA, "Health", "1.4.0"),
        profile(23, SNIA, "FC Initiator Ports", "1.4.0"),
        profile(24, SNIA, "FC HBA", "1.4.0", {20, 21, 23}),
        profile(25, SNIA, "Host Hardware RAID Controller", "1.4.0", {20, 21, 22}),
        profile(26, OTHER, "QZ Base Server", "1.0.0", {10}, {14}),
        profile(27, SNIA, "Block Services", "1.4.0"),
        profile(28, SNIA, "Disk Drive Lite", "1.4.0", {21}),
        profile(29, SNIA, "Storage Enclosure", "1.4.0", {21}),
        profile(30, SNIA, "Extent Composition", "1.4.0", {27}),
        profile(31, SNIA, "SAS Initiator Ports", "1.4.0"),
        profile(32, SNIA, "Storage HBA", "1.4.0", {20, 21, 31}),
        profile(33, OTHER, "QZ Fan", "1.0.0", {}, {1}),
        profile(34, OTHER, "QZ Power Supply", "1.0.0", {}, {2}),
        profile(35, OTHER, "QZ Sensors", "1.0.0", {}, {3}),
        profile(36, OTHER, "QZ CPU", "1.0.0", {}, {4}),
        profile(37, OTHER, "QZ System Memory", "1.0.0", {}, {5}),
        profile(38, OTHER, "QZ Physical Asset", "1.0.0", {}, {6}),
        profile(39, OTHER, "QZ Software Inventory", "1.0.0", {}, {7}),
        profile(40, OTHER, "QZ Record Log", "1.0.0", {}, {8}),
        profile(41, OTHER, "QZ PCI Device", "1.0.0", {}, {11}),
        profile(42, OTHER, "QZ Ethernet Port", "1.0.0", {}, {12}),
        profile(43, OTHER, "QZ Software Update", "1.0.0", {}, {13}),
        profile(44, OTHER, "QZ Host Hardware RAID Controller", "1.0.0", {27, 28}, {25}),
        profile(45, OTHER, "QZ FC HBA", "1.0.0", {}, {24}),
        profile(46, OTHER, "QZ Storage HBA", "1.0.0", {}, {32}),
        profile(47, OTHER, "QZ IP Interface", "1.0.0", {}, {15}),
        profile(48, OTHER, "QZ Host LAN Network Port", "1.0.0", {}, {16}),
    };
}

std::vector<PRPDCRec> builtInDataCollections() {
    std::vector<PRPDCRec> all = {
        collection(105, "QZ CPU", "root/qzx",
                   {{"QZ_Processor", "VRK_Processor", I},
                    {"QZ_ProcessorCore", "VRK_ProcessorCore", I},
                    {"QZ_HardwareThread", "VRK_HardwareThread", I},
                    {"QZ_CacheMemory", "VRK_CacheMemory", I},
                    {"QZ_ProcessorCollection", "VRK_ProcessorCollection", I},
                    {"QZ_SystemProcessor", "VRK_SystemProcessor", A}}),
        collection(110, "QZ System Memory", "root/qzx", {}),
        collection(106, "QZ Power Supply", "root/qzx",
                   {{"QZ_PowerSupply", "VRK_PowerSupply", I},
                    {"QZ_PowerRedundancySet", "VRK_PowerRedundancySet", I},
                    {"QZ_PowerMeter", "VRK_PowerMeter", I},
                    {"QZ_PowerCollection", "VRK_PowerCollection", I},
                    {"QZ_SystemPowerSupply", "VRK_SystemPowerSupply", A}}),
        collection(108, "QZ Fan", "root/qzx",
                   {{"QZ_Fan", "VRK_Fan", I},
                    {"QZ_FanSpeedSensor", "VRK_FanSpeedSensor", I},
                    {"QZ_FanRedundancySet", "VRK_FanRedundancySet", I},
                    {"QZ_FanCollection", "VRK_FanCollection", I},
                    {"QZ_SystemFan", "VRK_SystemFan", A}}),
        collection(111, "QZ Sensors", "root/qzx",
                   {{"QZ_NumericSensor", "VRK_NumericSensor", I},
                    {"QZ_SensorCollection", "VRK_SensorCollection", I},
                    {"QZ_SystemSensor", "VRK_SystemSensor", A}}),
        collection(114, "QZ PCI Device", "root/qzx",
                   {{"QZ_PCIDevice", "VRK_PCIDevice", I},
                    {"QZ_PCICard", "VRK_PCICard", I},
                    {"QZ_PCISlot", "VRK_PCISlot", I},
                    {"QZ_SystemPCIDevice", "VRK_SystemPCIDevice", A}}),
        collection(109, "QZ Management Processor", "root/qzx", {}),
        collection(127, "QZ Software Inventory", "root/qzx", {}),
        collection(100, "QZ Profile Registration", "root/interop",
                   {{"QZ_RegisteredProfile", "VRK_RegisteredProfile", I},
                    {"QZ_ReferencedProfile", "VRK_ReferencedProfile", A},
                    {"QZ_ExtendsProfile", "VRK_ExtendsProfile", A}}),
        collection(125, "QZ Record Log", "root/qzx", {}),
        collection(101, "QZ Base Server", "root/qzx",
                   {{"QZ_ComputerSystem", "VRK_ComputerSystem", I},
                    {"QZ_ComputerSystemChassis", "VRK_ComputerSystemChassis", I},
                    {"QZ_ComputerSystemPackage", "VRK_ComputerSystemPackage", A}}),
        collection(119, "QZ Ethernet Port", "root/qzx",
                   {{"QZ_EthernetPort", "VRK_EthernetPort", I},
                    {"QZ_EthernetPortController", "VRK_EthernetPortController", I}}),
        collection(121, "QZ Kelvo Array", "root/qzx",
                   {{"QZ_KAArraySystem", "VRK_KAArraySystem", I},
                    {"QZ_KAArrayController", "VRK_KAArrayController", I},
                    {"QZ_KAStorageVolume", "VRK_KAStorageVolume", I},
                    {"QZ_KADiskDrive", "VRK_KADiskDrive", I}}),
        collection(117, "QZ Ethernet Teaming", "root/qzx",
                   {{"QZ_EthernetCollection", "VRK_EthernetCollection", I},
                    {"QZ_EthernetMemberOfCollection", "VRK_EthernetMemberOfCollection", A}}),
        collection(124, "QZ FC HBA", "root/qzx",
                   {{"QZ_FCHBAPortController", "VRK_FCHBAPortController", I},
                    {"QZ_FCHBAFCPort", "VRK_FCHBAFCPort", I}}),
        collection(113, "QZ Software Update", "root/qzx",
                   {{"QZ_WZInstallationService", "VRK_WZInstallationService", I},
                    {"QZ_WZInstallerConcreteJob", "VRK_WZInstallerConcreteJob", I}}),
        collection(122, "QZ SAS HBA", "root/qzx",
                   {{"QZ_SASArraySystem", "VRK_SASArraySystem", I},
                    {"QZ_SASArrayController", "VRK_SASArrayController", I},
                    {"QZ_SASDiskDrive", "VRK_SASDiskDrive", I},
                    {"QZ_SASStorageEnclosure", "VRK_SASStorageEnclosure", I}}),
        collection(199, "QZ Location", "root/qzx", {}),
    };
    for (PRPDCRec& r : all) {
        if (r.collectionId == 110) {
            appendTable(r, MemoryPhysicalClassNames, "");
            appendTable(r, MemoryClassNames, "QZ_SystemMemory");
        } else if (r.collectionId == 121) {
            for (unsigned i = 0; KelvoArrayClassNames[i]; ++i) {
                r.classNames.push_back(KelvoArrayClassNames[i]);
                r.classTypes.push_back(KelvoArrayClassTypes[i]);
                r.classLevels.push_back(1);
            }
        } else if (r.collectionId == 199) {
            appendTable(r, LocationClassNames, "QZ_ElementLocation");
        }
    }
    return all;
}

}  // namespace VRK
