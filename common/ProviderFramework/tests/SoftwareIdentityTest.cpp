// The software-identity properties one description writes: only what it
// sets, each with the CIM type the class declares, and the InstanceID of
// the instance's own path.
#include <gtest/gtest.h>

#include "CimPropertyTable.h"
#include "CmpiCpp.h"
#include "FrameworkFixture.h"
#include "LocalPath.h"
#include "SoftwareIdentity.h"

using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::expectCimProperties;

namespace {

CmpiCpp::CmpiInstance identityInstance(const VRK::SoftwareIdentity& identity) {
    CmpiCpp::CmpiObjectPath path = VRK::newLocalPath("root/qzx", "VRK_TestFirmware");
    path.addKey("InstanceID", "QZX:VRK_TestFirmware:7");
    CmpiCpp::CmpiInstance instance = CmpiCpp::makeCmpiInstance(VRK::localBroker(), path);
    VRK::addSoftwareIdentity(instance, identity);
    return instance;
}

}  // namespace

TEST(SoftwareIdentity, WritesWhatIsSetWithTheDeclaredTypes) {
    vrktest::TestBroker broker;
    VRK::SoftwareIdentity firmware;
    firmware.setNames("Array Firmware");
    firmware.manufacturer = "QZE";
    firmware.isEntity = false;
    firmware.classifications = {10};
    firmware.classificationDescriptions = {"Array Firmware"};
    firmware.status = "OK";
    firmware.statusDescription = "Array Firmware Status: OK";
    firmware.versionString = "3.01";
    firmware.majorVersion = 3;
    firmware.buildNumber = 65535;
    firmware.targetTypes = {""};
    firmware.setFamily("Model 7", "Storage Controller");
    const CmpiCpp::CmpiInstance instance = identityInstance(firmware);
    expectCimProperties(instance,
                        {
                            {"InstanceID", CMPI_string, "QZX:VRK_TestFirmware:7"},
                            {"Name", CMPI_string, "Array Firmware"},
                            {"Caption", CMPI_string, "Array Firmware"},
                            {"ElementName", CMPI_string, "Array Firmware"},
                            {"Description", CMPI_string, "Array Firmware"},
                            {"Manufacturer", CMPI_string, "QZE"},
                            {"IsEntity", CMPI_boolean, "false"},
                            {"Classifications", CMPI_uint16A, "{10}"},
                            {"ClassificationDescriptions", CMPI_stringA, "{Array Firmware}"},
                            {"Status", CMPI_string, "OK"},
                            {"HealthState", CMPI_uint16, "5"},
                            {"OperationalStatus", CMPI_uint16A, "{2}"},
                            {"StatusDescriptions", CMPI_stringA, "{Array Firmware Status: OK}"},
                            {"VersionString", CMPI_string, "3.01"},
                            {"MajorVersion", CMPI_uint16, "3"},
                            absent("MinorVersion"),
                            absent("RevisionNumber"),
                            {"BuildNumber", CMPI_uint16, "65535"},
                            {"TargetTypes", CMPI_stringA, "{}"},
                            {"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily,QZX:SoftwareCategory}"},
                            {"IdentityInfoValue", CMPI_stringA, "{QZX:Model 7,Storage Controller}"},
                        });
    EXPECT_EQ(instance.getPropertyCount(), 19u) << "nothing besides what was set";
}

// An identity that sets nothing (a firmware whose record could not be read)
// is its InstanceID alone: no empty arrays, no health it cannot tell.
TEST(SoftwareIdentity, NothingSetIsTheInstanceIdAlone) {
    vrktest::TestBroker broker;
    VRK::SoftwareIdentity unread;
    const CmpiCpp::CmpiInstance instance = identityInstance(unread);
    EXPECT_EQ(instance.getPropertyCount(), 1u);
    expectCimProperties(instance, {{"InstanceID", CMPI_string, "QZX:VRK_TestFirmware:7"},
                                   absent("HealthState"),
                                   absent("Classifications"),
                                   absent("IsEntity")});

    VRK::SoftwareIdentity single;
    single.setFamily("Family 4");
    expectCimProperties(identityInstance(single), {{"IdentityInfoType", CMPI_stringA, "{CIM:SoftwareFamily}"},
                                                   {"IdentityInfoValue", CMPI_stringA, "{QZX:Family 4}"}});
}

TEST(SoftwareIdentity, VersionNumbersComeFromAValidDottedText) {
    using Parts = VRK::SoftwareIdentity::VersionParts;
    struct Case {
        const char* text;
        Parts parts;
        int major, minor, revision;  // -1: not set
    };
    const Case cases[] = {
        {"2.10.7", Parts::MajorMinor, 2, 10, -1},
        {"2.10.7", Parts::MajorMinorRevision, 2, 10, 7},
        {"4", Parts::MajorMinorRevision, 4, -1, -1},
        {"1.2.3-rc", Parts::MajorMinorRevision, -1, -1, -1},  // not a version text
        {"", Parts::MajorMinor, -1, -1, -1},
    };
    const auto value = [](const std::optional<uint16_t>& n) { return n ? static_cast<int>(*n) : -1; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        VRK::SoftwareIdentity identity;
        identity.setVersionNumbers(c.text, c.parts);
        EXPECT_EQ(value(identity.majorVersion), c.major);
        EXPECT_EQ(value(identity.minorVersion), c.minor);
        EXPECT_EQ(value(identity.revisionNumber), c.revision);
        EXPECT_FALSE(identity.versionString) << "the text itself is the class's to set";
    }
}
