// One list of trap values gives the three forms a sender sends: the
// indication's properties, the management processor's bindings and the
// "IndicationOIDs" entries, in one order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CimPropertyTable.h"
#include "CmpiCpp.h"
#include "EnterpriseOid.h"
#include "FrameworkFixture.h"
#include "LocalPath.h"
#include "TrapValues.h"

using VRK::TrapValues;
using vrktest::absent;
using vrktest::expectCimProperties;

namespace {

// The instance is made through VRK::localBroker(), and each test here has a TestBroker alive
// before it calls this.
CmpiCpp::CmpiInstance indication() {
    return CmpiCpp::makeCmpiInstance(VRK::localBroker(), VRK::newLocalPath("root/qzx", "VRK_TestIndication"));
}

// The entries of "IndicationOIDs"; "(null)" for an entry without a value.
std::vector<std::string> oidEntries(const CmpiCpp::CmpiInstance& instance) {
    const CmpiCpp::CmpiArray oids = instance.getProperty("IndicationOIDs");
    std::vector<std::string> entries;
    for (unsigned int i = 0; i < oids.getSize(); ++i) {
        const CmpiCpp::CmpiData entry = oids.getElementAt(i);
        // A null entry gets a text of its own, so a comparison can tell it from an entry that was
        // set to some string.
        entries.push_back(entry.isNull() ? "(null)" : entry.str());
    }
    return entries;
}

// Expected entries are the enterprise OID as text plus a suffix: the trap ID 6039 becomes the
// enterprise OID followed by ".0.6039".
std::string E(const std::string& suffix) { return VRK::enterpriseOidText() + suffix; }

}  // namespace

TEST(TrapValues, EachValueIsAPropertyABindingAndAnEntryInTurn) {
    vrktest::TestBroker broker;
    // standard() supplies the first three values: trap ID, flags and host name. The two added
    // below therefore land at positions 3 and 4 in all three forms.
    TrapValues trap = TrapValues::standard(6039, 12, "host-1");
    trap.integer("tvxHeFltTolFanIndex", VRK::enterpriseOid({6, 2, 6, 7, 1, 2, 0, 3}), 3);
    trap.text("tvxSiServerSystemId", VRK::enterpriseOid({2, 2, 4, 17}), "ABC12");
    CmpiCpp::CmpiInstance instance = indication();
    // Seven slots for five values: the two left over read "-1" in the expected list below.
    trap.addTo(instance, 7);

    expectCimProperties(instance, {{"TrapID", CMPI_sint32, "6039"},
                                   {"tvxHoTrapFlags", CMPI_sint32, "12"},
                                   {"sysName", CMPI_string, "host-1"},
                                   {"tvxHeFltTolFanIndex", CMPI_sint32, "3"},
                                   {"tvxSiServerSystemId", CMPI_string, "ABC12"}});
    EXPECT_EQ(oidEntries(instance), (std::vector<std::string>{E(".0.6039"), "", "", E(".6.2.6.7.1.2.0.3"),
                                                              E(".2.2.4.17"), "-1", "-1"}));

    const std::vector<varbind> bound = trap.bindings(Logger("test"));
    // Fatal on a mismatch, because the loop below indexes the five-element table with
    // bound.size().
    ASSERT_EQ(bound.size(), 5u);
    struct Expected {
        uint32_t type;
        std::vector<uint32_t> oid;
        uint32_t valueLength;
    };
    // Integers take 4 bytes. Text is longer than its characters: the 6 of "host-1" and the 5 of
    // "ABC12" both give a length of 8.
    const Expected expected[] = {{VARBIND_INTEGER, VRK::enterpriseOid({0, 6039}), 4},
                                 {VARBIND_INTEGER, VRK::enterpriseOid({11, 2, 11, 1}), 4},
                                 {VARBIND_OCTET_STRING, {1, 3, 6, 1, 2, 1, 1, 5}, 8},
                                 {VARBIND_INTEGER, VRK::enterpriseOid({6, 2, 6, 7, 1, 2, 0, 3}), 4},
                                 {VARBIND_OCTET_STRING, VRK::enterpriseOid({2, 2, 4, 17}), 8}};
    for (std::size_t i = 0; i < bound.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bound[i].type, expected[i].type);
        // oidLength counts 32-bit sub-identifiers, not bytes, so it can serve directly as the end
        // offset of the range.
        EXPECT_EQ(std::vector<uint32_t>(bound[i].oid, bound[i].oid + bound[i].oidLength), expected[i].oid);
        EXPECT_EQ(bound[i].valueLength, expected[i].valueLength);
    }
    int32_t number = 0;
    // The value is reached as raw bytes; memcpy reads the integer without assuming its alignment.
    // Binding 3 is the fan index, added with the value 3.
    std::memcpy(&number, bound[3].value, sizeof number);
    EXPECT_EQ(number, 3);
    // The comparison reads up to a terminator, so the bound text has to carry one within its 8
    // bytes.
    EXPECT_STREQ(reinterpret_cast<const char*>(bound[2].value), "host-1");
}

// Without a trap: no trap property, entry 0 "-1" and the others unset.
TEST(TrapValues, NoValuesIsTheFormOfAnEventWithoutATrap) {
    vrktest::TestBroker broker;
    const TrapValues none;
    CmpiCpp::CmpiInstance instance = indication();
    none.addTo(instance, 4, "");
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(none.bindings(Logger("test")).empty());
    expectCimProperties(instance, {absent("TrapID"), absent("sysName")});
    EXPECT_EQ(oidEntries(instance), (std::vector<std::string>{"-1", "(null)", "(null)", "(null)"}));
}

TEST(TrapValues, EntriesThatAreNotTheBindingsOwnOid) {
    vrktest::TestBroker broker;
    using Entry = TrapValues::Entry;
    const std::vector<uint32_t> column = VRK::enterpriseOid({3, 2, 5, 1, 1, 2});
    TrapValues trap;
    trap.addTrapId(3046);
    trap.addHostName("h");  // the host name before the flags, as one sender binds them
    trap.addTrapFlags(8);
    // Entry::last() moves only the array entry. "late" is the fourth value added, yet its OID is
    // expected in slot 5, the last of six, and "row" moves up into slot 3.
    trap.integer("late", VRK::enterpriseOid({16, 3}), 18, Entry::last());
    // The suffix is appended to the column's OID in the entry: .3.2.5.1.1.2 and .1.4 give
    // .3.2.5.1.1.2.1.4.
    trap.integer("row", column, 2, Entry::suffixed(".1.4"));
    // 0x8003 has the top bit of 16 set. The property must read 32771; a sign-extended value would
    // read -32765.
    trap.integer16("failureCode", column, 0x8003, Entry::none());
    trap.text("quiet", VRK::enterpriseOid({11, 2, 8, 1, 0}), "text", Entry::empty());
    CmpiCpp::CmpiInstance instance = indication();
    trap.addTo(instance, 6, "");
    EXPECT_EQ(oidEntries(instance),
              (std::vector<std::string>{E(".0.3046"), "", "", E(".3.2.5.1.1.2.1.4"), "", E(".16.3")}));
    expectCimProperties(instance, {{"failureCode", CMPI_sint32, "32771"}, {"quiet", CMPI_string, "text"}});
    const std::vector<varbind> bound = trap.bindings(Logger("test"));
    // Seven values give seven bindings but only six array entries: Entry::none() drops
    // "failureCode" from the array, while its property and its binding remain.
    ASSERT_EQ(bound.size(), 7u);
    EXPECT_EQ(bound[1].type, static_cast<uint32_t>(VARBIND_OCTET_STRING)) << "the order values were added in";
    // Index 5 is "failureCode" only if "late" kept its place at 3. Had Entry::last() moved the
    // binding too, "quiet" would stand here.
    EXPECT_EQ(bound[5].valueLength, 2u) << "a 16-bit INTEGER";

    // A shorter array is a fault of the sender's table: a debug build stops
    // on it, a release build keeps the first entries.
    CmpiCpp::CmpiInstance narrow = indication();
#ifdef NDEBUG
    trap.addTo(narrow, 2);
    EXPECT_EQ(oidEntries(narrow), (std::vector<std::string>{E(".0.3046"), ""}));
#else
    // The statement runs in a child process, and the text is matched against what that child
    // writes to its error output before dying.
    EXPECT_DEATH(trap.addTo(narrow, 2), "fit the sender's array");
#endif
}
