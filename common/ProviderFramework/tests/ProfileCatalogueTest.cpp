#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "ClassNameTables.h"
#include "ProfileCatalogue.h"

using namespace VRK;

TEST(ProfileCatalogue, ProfilesAreNumberedAndLinkOnlyToEarlierRecords) {
    std::vector<PRPDBRec> profiles = builtInProfiles();
    ASSERT_EQ(profiles.size(), 48u);
    size_t referenced = 0, extended = 0;
    for (size_t i = 0; i < profiles.size(); ++i) {
        const PRPDBRec& p = profiles[i];
        EXPECT_EQ(p.profileId, static_cast<int>(i + 1));
        EXPECT_TRUE(p.registeredOrganization == 1 || p.registeredOrganization == 2 ||
                    p.registeredOrganization == 11);
        EXPECT_EQ(p.otherOrganization, p.registeredOrganization == 1 ? "QZ WBEM TC" : "") << p.profileId;
        for (int id : p.referencedProfiles) EXPECT_TRUE(id >= 1 && id < p.profileId) << p.profileId;
        for (int id : p.extendedProfiles) EXPECT_TRUE(id >= 1 && id < p.profileId) << p.profileId;
        referenced += p.referencedProfiles.size();
        extended += p.extendedProfiles.size();
    }
    // The profile-registration plug-in publishes one link per listed id.
    EXPECT_EQ(referenced, 32u);
    EXPECT_EQ(extended, 18u);

    const PRPDBRec& base = profiles[13];
    EXPECT_EQ(base.registeredName, "Base Server");
    EXPECT_EQ(base.registeredOrganization, 2);
    EXPECT_EQ(base.referencedProfiles, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_TRUE(base.centralClassNames.empty() && base.nameSpaces.empty() &&
                base.implementationProfiles.empty());
    EXPECT_EQ(profiles[23].registeredName, "FC HBA");
    EXPECT_EQ(profiles[23].registeredOrganization, 11);
    EXPECT_EQ(profiles[25].registeredName, "QZ Base Server");
    EXPECT_EQ(profiles[25].extendedProfiles, std::vector<int>{14});
    EXPECT_EQ(std::string(PRPNameSpace), "interop");
}

TEST(ProfileCatalogue, DataCollections) {
    std::vector<PRPDCRec> all = builtInDataCollections();
    const std::vector<int> ids = {105, 110, 106, 108, 111, 114, 109, 127, 100,
                                  125, 101, 119, 121, 117, 124, 113, 122, 199};
    ASSERT_EQ(all.size(), ids.size());
    for (size_t i = 0; i < all.size(); ++i) {
        const PRPDCRec& r = all[i];
        EXPECT_EQ(r.collectionId, ids[i]);
        EXPECT_EQ(r.nameSpace, r.collectionId == 100 ? "root/interop" : "root/qzx");
        EXPECT_EQ(r.classNames.size(), r.classTypes.size()) << r.collectionId;
        EXPECT_EQ(r.classNames.size(), r.classLevels.size()) << r.collectionId;
        for (const std::string& t : r.classTypes) EXPECT_TRUE(t == "Instance" || t == "Association");
        EXPECT_TRUE(r.implementedClassNames.empty() && r.implementedClassTypes.empty() &&
                    r.implementedClassLevels.empty());
    }
    EXPECT_EQ(all[13].collectionName, "QZ Ethernet Teaming");
    // The array-controller collection carries the array-controller table with its types.
    const PRPDCRec& ka = all[12];
    auto at =
        std::find(ka.classNames.begin(), ka.classNames.end(), "VRK_KASCSIInitiatorTargetLogicalUnitPath");
    ASSERT_NE(at, ka.classNames.end());
    EXPECT_EQ(ka.classTypes[at - ka.classNames.begin()], "Association");
}

TEST(ClassNameTables, PairsAndTerminators) {
    ASSERT_EQ(classTableSize(KelvoArrayClassNames), 10u);
    ASSERT_EQ(classTableSize(KelvoArrayClassTypes), 10u);
    EXPECT_STREQ(KelvoArrayClassNames[0], "QZKA_ISASPort");
    EXPECT_STREQ(KelvoArrayClassNames[1], "VRK_KAISASPort");
    EXPECT_STREQ(KelvoArrayClassTypes[9], "Association");
    // Memory tables pair QZ_ names with their VRK_ counterparts.
    for (const char* const* table : {MemoryPhysicalClassNames, MemoryClassNames}) {
        unsigned n = classTableSize(table);
        ASSERT_EQ(n % 2, 0u);
        for (unsigned i = 0; i < n; i += 2)
            EXPECT_EQ(std::string("VRK_") + (table[i] + 3), table[i + 1]) << table[i];
    }
    std::set<std::string> location(LocationClassNames,
                                   LocationClassNames + classTableSize(LocationClassNames));
    for (const char* n : {"QZ_Location", "VRK_MemoryBoardSlotLocation", "VRK_MemoryModuleSlotLocation",
                          "QZ_ElementLocation", "VRK_MemoryModuleSlotElementLocation"})
        EXPECT_TRUE(location.count(n)) << n;
}
