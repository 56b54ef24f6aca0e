/*
 * Drives the plug-in through the host for the tests and holds the lists of class names they walk.
 * Opening a session clears the simulators' faults and recorded requests, after which the path
 * builders supply keys for direct gets and method calls, and find picks an object by the text of
 * one property. The free functions go through all three lists, so a class missing from them is
 * passed over without any failure.
 */
#include "SASHBASession.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "CsmiSim.h"
#include "SimState.h"

namespace sastest {

// A const object at namespace scope is private to its source file unless an extern declaration
// comes first. The header included above supplies it for the three lists; without it the tests
// would not link.
const std::vector<std::string> kInstanceClasses = {
    "VRK_SASArraySystem",
    "VRK_SASArrayController",
    "VRK_SASPhysicalPackage",
    "VRK_SASProduct",
    "VRK_SASFirmware",
    "VRK_SASArraySystemLocation",
    "VRK_SASPortController",
    "VRK_SASDAPort",
    "VRK_SASSCSIProtocolEndpoint",
    "VRK_SASSCSIProtocolController",
    "VRK_SASStorageVolume",
    "VRK_SASStorageSetting",
    "VRK_SASStorageRedundancySet",
    "VRK_SASPrimordialPool",
    "VRK_SASPrimordialPoolNoRaid",
    "VRK_SASStoragePool",
    "VRK_SASStorageCapabilities",
    "VRK_SASStorageSpecificCollection",
    "VRK_SASSoftwareIdentityDriver",
};

// Object classes come first, then the associations that touch a drive or box. The tests expect at
// least one object of each class on the standard server and none on the partitionable one, so a
// new entry must satisfy both.
const std::vector<std::string> kDriveAndBoxClasses = {
    "VRK_SASDiskDrive",
    "VRK_SASStorageExtent",
    "VRK_SASDiskDriveFirmware",
    "VRK_SASDiskPhysicalPackage",
    "VRK_SASDiskDriveLocation",
    "VRK_SASDriveCage",
    "VRK_SASEnclosureFirmware",
    "VRK_SASStorageEnclosure",
    "VRK_SASStorageEnclosureProcessor",
    "VRK_SASStorageEnclosureLocation",
    "VRK_SASKelvoDriveCarrierAppFirmware",
    "VRK_SASKelvoDriveCarrierBootldrFirmware",
    "VRK_SASArraySystemStorageEnclosureProcessor",
    "VRK_SASStorageEnclosureDriveCage",
    "VRK_SASArraySystemDiskDrive",
    "VRK_SASArraySystemStorageExtent",
    "VRK_SASPrimordialPoolNoRaidStorageExtent",
    "VRK_SASStoragePoolStorageExtent",
    "VRK_SASPrimordialPoolStorageExtent",
    "VRK_SASDriveCageDiskPhysicalPackage",
    "VRK_SASStorageEnclosureProcessorEnclosureFirmware",
    "VRK_SASStorageEnclosureStorageEnclosureProcessor",
    "VRK_SASDiskDriveDiskDriveFirmware",
    "VRK_SASDiskPhysicalPackageDiskDrive",
    "VRK_SASStorageExtentStorageVolume",
    "VRK_SASSpareExtentStorageRedundancySet",
    "VRK_SASStorageEnclosureEnclosureLocation",
    "VRK_SASStorageRedundancySetStorageExtent",
    "VRK_SASDiskPhysicalPackageDiskDriveLocation",
    "VRK_SASKelvoDrvCarrierAppElementFirmwareIdentity",
    "VRK_SASKelvoDrvCarrierBootldrElementFirmwareIdentity",
    "VRK_SASKelvoDrvCarrierAppInstalledFirmwareIdentity",
    "VRK_SASKelvoDrvCarrierBootldrInstalledFirmwareIdentity",
};

// Links that end at a drive or box belong in the list above, not here; a class entered in both
// would be counted twice by everything().
const std::vector<std::string> kAssociationClasses = {
    "VRK_SASArraySystemSCSIProtocolController",
    "VRK_SASArraySystemDAPort",
    "VRK_SASArraySystemPrimordialPool",
    "VRK_SASArraySystemPrimordialPoolNoRaid",
    "VRK_SASArraySystemStoragePool",
    "VRK_SASArraySystemArrayController",
    "VRK_SASProductPhysicalPackage",
    "VRK_SASArraySystemStorageVolume",
    "VRK_SASStorageSpecificCollectionArraySystem",
    "VRK_SASElementSoftwareIdentityDriver",
    "VRK_SASPrimordialPoolStoragePool",
    "VRK_SASFirmwareArraySystem",
    "VRK_SASDAPortSCSIProtocolEndpoint",
    "VRK_SASPhysicalPackageArraySystem",
    "VRK_SASSCSIProtocolControllerStorageVolume",
    "VRK_SASStoragePoolStorageVolume",
    "VRK_SASStorageVolumeStorageSetting",
    "VRK_SASStoragePoolStorageCapabilities",
    "VRK_SASPrimordialPoolStorageCapabilities",
    "VRK_SASPrimordialPoolNoRaidStorageCapabilities",
    "VRK_SASArraySystemPortController",
    "VRK_SASComputerSystemArraySystem",
    "VRK_SASArraySystemFirmware",
    "VRK_SASStorageGroupHostedCollection",
    "VRK_SASPhysicalPackageArraySystemLocation",
    "VRK_SASSCSIProtocolEndpointSCSIProtocolController",
    "VRK_SASPortControllerPCIDevice",
    "VRK_SASInstalledSoftwareIdentityDriver",
};

// The base class is set up before this body runs, so requests recorded during start-up are dropped
// together with anything an earlier test left.
SASHBASession::SASHBASession(const std::string& server) : PluginSession(server, "cimom-sashba", "VRKSASHBA") {
    vrksim::clearFaults();
    csmisim::clearRequests();
}

CmpiCpp::CmpiObjectPath SASHBASession::autoStartPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_AutoStartSASHBA");
    // The key has to be the provider name given to the constructor, because performWork() invokes
    // its method on this path.
    p.addKey("ProviderName", "VRKSASHBA");
    return p;
}

CmpiCpp::CmpiObjectPath SASHBASession::arraySystemPath(const std::string& serial) {
    CmpiCpp::CmpiObjectPath p = path("VRK_SASArraySystem");
    p.addKey("CreationClassName", "VRK_SASArraySystem");
    // Takes the adapter's published name, which can differ from its serial number: a second
    // adapter without one is "-1".
    p.addKey("Name", serial);
    return p;
}

CmpiCpp::CmpiObjectPath SASHBASession::collectionPath() {
    CmpiCpp::CmpiObjectPath p = path("VRK_SASStorageSpecificCollection");
    p.addKey("InstanceID", "VRK_SASStorageSpecificCollection-1");
    return p;
}

// Returns the first match in the host's order, so the property should be one that tells the
// objects apart.
CimObject SASHBASession::find(const std::string& className, const std::string& property,
                              const std::string& value) {
    for (CimObject& o : enumerate(className))
        if (o.text(property) == value) return std::move(o);
    ADD_FAILURE() << "no " << className << " with " << property << " = " << value;
    // The recorded failure does not stop the test, and the caller still needs an object, so it
    // gets the first of the class. If the class is empty, at() throws and ends the test there.
    return enumerate(className).at(0);
}

// Keeps list order and repeated paths, and asks the host anew on each call, so two results can be
// compared around a change.
std::vector<std::string> everything(SASHBASession& s) {
    std::vector<std::string> all;
    for (const auto* list : {&kInstanceClasses, &kAssociationClasses, &kDriveAndBoxClasses})
        for (const std::string& c : *list)
            for (std::string& n : s.names(c)) all.push_back(std::move(n));
    return all;
}

std::size_t naming(const std::vector<std::string>& all, const std::string& text) {
    // Matches any part of a path, so an object and the links that name it all count. "Drive 1"
    // also matches "Drive 10", and an empty text matches everything.
    return static_cast<std::size_t>(std::count_if(
        all.begin(), all.end(), [&](const std::string& n) { return n.find(text) != std::string::npos; }));
}

void expectEveryReferenceResolves(SASHBASession& s) {
    for (const auto* list : {&kInstanceClasses, &kAssociationClasses, &kDriveAndBoxClasses})
        for (const std::string& c : *list)
            for (const CimObject& o : s.enumerate(c)) {
                const CmpiCpp::CmpiInstance i = o.instance();
                for (unsigned n = 0; n < i.getPropertyCount(); ++n) {
                    const CmpiCpp::CmpiData value = i.getPropertyAt(n);
                    // Only references lead to another object; other properties are skipped before
                    // the path is built from the value.
                    if (value.getType() != CMPI_ref) continue;
                    const CmpiCpp::CmpiObjectPath end(value);
                    // A failed get is recorded with both ends and the loop goes on, so one run
                    // lists all the broken links.
                    EXPECT_NO_THROW(s.get(end)) << o.path().str() << " names " << end.str();
                }
            }
}

}  // namespace sastest
