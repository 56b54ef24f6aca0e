// The SAS HBA plug-in's adapter, logical-drive, pool and collection classes
// on the two built-in servers, through the host: property tables with their
// CIM types drawn from sim/sas.json, the object counts of the creation
// steps, every association from both ends, and the answers to bad requests.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "CimPropertyTable.h"
#include "SASHBASession.h"

using namespace sastest;
using vrktest::absent;
using vrktest::CimPropertyTable;
using vrktest::failureCode;

namespace {

using Strings = std::vector<std::string>;

void expectTable(const CimObject& o, const CimPropertyTable& table) {
    vrktest::expectCimProperties(o.instance(), table);
    EXPECT_EQ(o.instance().getPropertyCount(), table.size() - std::count_if(table.begin(), table.end(), [](const auto& r) {
                                                   return r.type == CMPI_null;
                                               }))
        << o.path().str();
}

const std::string serial0 = "QZ2S7H0042";

}  // namespace

TEST(SASHBAClasses, TheFirstAdaptersSystemControllerCardAndIdentities) {
    SASHBASession s;
    const auto systems = s.enumerate("VRK_SASArraySystem");
    ASSERT_EQ(systems.size(), 2u);
    const CimObject system = s.get(s.arraySystemPath(serial0));
    const std::string display = system.text("ElementName");
    expectTable(system, {{"ElementName", CMPI_string, display},
                         {"OperationalStatus", CMPI_uint16A, "{3}"},
                         {"EnabledDefault", CMPI_uint16, "2"},
                         {"EnabledState", CMPI_uint16, "5"},
                         {"RequestedState", CMPI_uint16, "12"},
                         {"CreationClassName", CMPI_string, "VRK_SASArraySystem"},
                         {"Name", CMPI_string, serial0},
                         {"NameFormat", CMPI_string, "Other"},
                         {"Dedicated", CMPI_uint16A, "{3,15}"},
                         {"IdentifyingDescriptions", CMPI_stringA, "{Other Vendor Specific Name}"},
                         {"OtherIdentifyingInfo", CMPI_stringA, "{" + serial0 + "}"}});
    EXPECT_EQ(display, "QZE P580m Host Bus Adapter in Embedded Slot");
}

TEST(SASHBAClasses, PartitionableServerPublishesNothing) {
    SASHBASession s("partitionable");
    for (const std::string& c : kInstanceClasses) EXPECT_TRUE(s.names(c).empty()) << c;
    for (const std::string& c : kAssociationClasses) EXPECT_TRUE(s.names(c).empty()) << c;
    EXPECT_EQ(s.names("VRK_AutoStartSASHBA").size(), 1u);
    EXPECT_EQ(failureCode([&] { s.get(s.arraySystemPath(serial0)); }), CMPI_RC_ERR_NOT_FOUND);
    EXPECT_EQ(s.performWork(), 0u);
    EXPECT_TRUE(s.postedStatuses().empty());
}
