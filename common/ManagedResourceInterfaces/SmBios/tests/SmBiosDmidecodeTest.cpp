// The standard decoder (dmidecode --from-dump) and SmBios read the reference
// servers' SMBIOS files alike: the structure list, the system identity, the
// processor, memory and slot records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DmidecodeText.h"
#include "RunProgram.h"
#include "SmBios.h"
#include "SystemPaths.h"

namespace {

using vrktest::stripped;
using Record = vrktest::DmidecodeRecord;

// dmidecode's text for a string the structure does not give.
std::string shown(const std::string& text) { return text.empty() ? "Not Specified" : text; }

// Runs each comparison once per reference server, with dmidecode as the yardstick. SetUp points
// the system root at the server's directory, lets SmBios scan it, and parses dmidecode's dump of
// the same table into records. The tests then pair the i-th element of a type from SmBios with the
// i-th record of that type from dmidecode, so equal counts are asserted before any indexing.
// Numbers are turned into dmidecode's wording, units included, before they are compared.
class DmidecodeAgreement : public ::testing::TestWithParam<const char*> {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can rely on
    // a finished scan and on parsed records. The root has to be set before scan(), which looks for
    // its input below it.
    void SetUp() override {
        if (!vrktest::haveProgram("dmidecode")) GTEST_SKIP() << "dmidecode is not installed";
        const std::string server = std::string(VRK_SOURCE_DIR) + "/sim/servers/" + GetParam();
        file = server + "/vmfs/devices/char/mem/smbios";
        VRK::sys::setRoot(server);
        ASSERT_EQ(0, smbios.scan());
        const auto r = vrktest::runProgram({"dmidecode", "--from-dump", file});
        ASSERT_TRUE(r.started);
        ASSERT_EQ(0, r.status) << r.out;
        records = vrktest::parseDmidecode(r.out);
    }
    // The root is shared by the whole process; without the reset, later tests would go on reading
    // this server's files.
    void TearDown() override { VRK::sys::setRoot(""); }

    // Callers match the result by position with a getter's vector, so it must keep the order of
    // the table.
    std::vector<const Record*> ofType(unsigned type) const {
        return vrktest::dmidecodeRecordsOfType(records, type);
    }
    // Starts dmidecode anew for a single value, which -s prints without a label. Only the line
    // ends are cut; blanks that belong to the stored text stay, which is why the family needs
    // stripped() in the comparison.
    std::string keyword(const std::string& name) const {
        auto r = vrktest::runProgram({"dmidecode", "--from-dump", file, "-s", name});
        std::string out = r.out;
        while (!out.empty() && out.back() == '\n') out.pop_back();
        return out;
    }

    std::string file;
    // Declared before smbios, which is constructed from it.
    Logger logger{std::string("Test")};
    SmBios smbios{logger};
    std::vector<Record> records;
};

TEST_P(DmidecodeAgreement, SameStructuresInTableOrder) {
    std::vector<std::pair<unsigned, unsigned>> theirs, ours;
    // SmBios keeps no element for the end-of-table record, so dmidecode's type 127 entry is left
    // out.
    for (const auto& r : records)
        if (r.type != 127) theirs.emplace_back(r.handle, r.type);
    for (const DmiElement* e : smbios.elements()) ours.emplace_back(e->handle, e->type);
    EXPECT_EQ(theirs, ours);
    // Two empty lists would compare equal, so the match alone proves nothing.
    EXPECT_FALSE(ours.empty());
}

TEST_P(DmidecodeAgreement, SystemIdentity) {
    const DmiSystem* sys = smbios.getDmiSystem();
    ASSERT_NE(nullptr, sys);
    EXPECT_EQ(sys->Manufacturer, keyword("system-manufacturer"));
    EXPECT_EQ(sys->ProductName, keyword("system-product-name"));
    EXPECT_EQ(sys->Version, keyword("system-version"));
    EXPECT_EQ(sys->SerialNumber, keyword("system-serial-number"));
    EXPECT_EQ(sys->UUID, keyword("system-uuid"));
    EXPECT_EQ(sys->SKUNumber, keyword("system-sku-number"));
    // SmBios trims the family, while dmidecode prints it with the blanks it was stored with.
    EXPECT_EQ(sys->Family, stripped(keyword("system-family")));
    const DmiBios* bios = smbios.getDmiBios();
    ASSERT_NE(nullptr, bios);
    EXPECT_EQ(bios->version, keyword("bios-version"));
    EXPECT_EQ(bios->releaseDate, keyword("bios-release-date"));
    EXPECT_EQ(bios->vendor, keyword("bios-vendor"));
}

TEST_P(DmidecodeAgreement, Processors) {
    std::vector<DmiProcessor*> cpus;
    smbios.getProcessors(cpus);
    const auto theirs = ofType(4);
    // The loop indexes both lists, so differing sizes have to end the test here.
    ASSERT_EQ(theirs.size(), cpus.size());
    for (std::size_t i = 0; i < cpus.size(); ++i) {
        // The lookups use at(), which throws on a missing label, so a field that dmidecode did not
        // print fails the test instead of comparing as empty.
        const auto& v = theirs[i]->values;
        const DmiProcessor* p = cpus[i];
        SCOPED_TRACE(p->socketDesignation);
        EXPECT_EQ(v.at("Socket Designation"), p->socketDesignation);
        EXPECT_EQ(v.at("Type"), p->processorTypeText);
        EXPECT_EQ(v.at("Family"), p->familyText);
        EXPECT_EQ(v.at("Manufacturer"), shown(p->manufacturer));
        // A prefix test: the text goes on after "Populated", and "Unpopulated" does not start with
        // it.
        EXPECT_EQ(v.at("Status").rfind("Populated", 0) == 0, p->populated);
        EXPECT_EQ(v.at("Max Speed"), std::to_string(p->maxSpeed) + " MHz");
        // A speed of 0 means unknown, and dmidecode then prints a word in place of a number with
        // MHz.
        if (p->currentSpeed) {
            EXPECT_EQ(v.at("Current Speed"), std::to_string(p->currentSpeed) + " MHz");
        }
        // For an empty socket the counts are 0 and dmidecode has no matching lines to look up.
        if (p->populated) {
            EXPECT_EQ(v.at("Core Count"), std::to_string(p->coreCount));
            EXPECT_EQ(v.at("Core Enabled"), std::to_string(p->coreEnabled));
            EXPECT_EQ(v.at("Thread Count"), std::to_string(p->threadCount));
            char id[40];
            // dmidecode lists the ID bytes in hex from the lowest up, so byte 0 must be at the
            // very start: 0xF2 gives "F2" at position 0.
            std::snprintf(id, sizeof id, "%02X", p->processorIdByte0);
            EXPECT_EQ(0u, v.at("ID").find(id));
        }
    }
}

TEST_P(DmidecodeAgreement, Memory) {
    std::vector<DmiMemoryDevice*> dimms;
    smbios.getMemoryDevices(dimms);
    const auto theirs = ofType(17);
    ASSERT_EQ(theirs.size(), dimms.size());
    for (std::size_t i = 0; i < dimms.size(); ++i) {
        const auto& v = theirs[i]->values;
        const DmiMemoryDevice* m = dimms[i];
        SCOPED_TRACE(m->deviceLocator);
        EXPECT_EQ(stripped(v.at("Locator")), m->deviceLocator);
        EXPECT_EQ(v.at("Total Width"), std::to_string(m->totalWidth) + " bits");
        EXPECT_EQ(v.at("Data Width"), std::to_string(m->dataWidth) + " bits");
        // Set 0 means that the device belongs to no set.
        EXPECT_EQ(v.at("Set"), m->deviceSet ? std::to_string(m->deviceSet) : "None");
        // 0x7FFF in the 16-bit size is a marker that the real size, in MB, is in the extended
        // field. A 64 GB module has size 0x7FFF and extSize 65536, and 65536 / 1024 gives "64 GB".
        // Whole gigabytes are assumed; a smaller module would be printed in MB.
        const unsigned mb = m->size == 0x7FFF ? m->extSize : m->size;
        if (mb == 0)
            EXPECT_EQ("No Module Installed", v.at("Size"));
        else
            EXPECT_EQ(v.at("Size"), std::to_string(mb / 1024) + " GB");
        // An empty slot has no module whose part number, speed or rank could be compared.
        if (mb == 0) continue;
        EXPECT_EQ(stripped(v.at("Part Number")), m->partNumber);
        EXPECT_EQ(v.at("Serial Number"), m->serialNumber);
        EXPECT_EQ(v.at("Manufacturer"), m->manufacturer);
        EXPECT_EQ(v.at("Speed"), std::to_string(m->speed) + " MT/s");
        EXPECT_EQ(v.at("Configured Memory Speed"), std::to_string(m->cfgdMemClockSpeed) + " MT/s");
        EXPECT_EQ(v.at("Rank"), std::to_string(m->rank));
    }

    std::vector<DmiPhysMemoryArray*> arrays;
    smbios.getPhysMemoryArrays(arrays);
    const auto theirArrays = ofType(16);
    ASSERT_EQ(theirArrays.size(), arrays.size());
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        EXPECT_EQ(theirArrays[i]->values.at("Number Of Devices"),
                  std::to_string(arrays[i]->numberOfMemoryDevices));
        EXPECT_EQ("System Board Or Motherboard", theirArrays[i]->values.at("Location"));
        // 3 is the SMBIOS code for the system board, the same fact as dmidecode's text above.
        EXPECT_EQ(3, arrays[i]->location);
    }

    std::vector<DmiMemoryDeviceMappedAddress*> mapped;
    smbios.getMemoryDeviceMappedAddresses(mapped);
    const auto theirMapped = ofType(20);
    ASSERT_EQ(theirMapped.size(), mapped.size());
    for (std::size_t i = 0; i < mapped.size(); ++i) {
        char handle[16];
        // Upper-case hex with four digits, as dmidecode writes handles: 0x1101 becomes "0x1101".
        std::snprintf(handle, sizeof handle, "0x%04X", mapped[i]->memDeviceHandle);
        EXPECT_EQ(handle, theirMapped[i]->values.at("Physical Device Handle"));
        EXPECT_EQ(std::to_string(mapped[i]->partitionRowPosition),
                  theirMapped[i]->values.at("Partition Row Position"));
        EXPECT_EQ(std::to_string(mapped[i]->interleavePosition),
                  theirMapped[i]->values.at("Interleave Position"));
    }
}

TEST_P(DmidecodeAgreement, Slots) {
    std::vector<DmiSystemSlot*> slots;
    smbios.getSystemSlots(slots);
    const auto theirs = ofType(9);
    ASSERT_EQ(theirs.size(), slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Record& r = *theirs[i];
        const DmiSystemSlot* s = slots[i];
        SCOPED_TRACE(s->designation);
        EXPECT_EQ(r.values.at("Designation"), s->designation);
        // dmidecode shows the ID only for slot types whose ID it knows how to read.
        if (r.values.count("ID")) {
            EXPECT_EQ(r.values.at("ID"), std::to_string(s->slotId));
        }
        char bus[32];
        // Segment, bus, device and function in lower-case hex; 0, 4, 0 and 0 give "0000:04:00.0".
        std::snprintf(bus, sizeof bus, "%04x:%02x:%02x.%x", s->segmentGroup, s->busNumber, s->deviceNumber,
                      s->functionNumber);
        EXPECT_EQ(r.values.at("Bus Address"), bus);
        // Stays false when the record has no characteristics list at all, which has to agree with
        // a clear hot-plug flag in SmBios.
        bool hotPlug = false;
        if (r.lists.count("Characteristics"))
            for (const auto& c : r.lists.at("Characteristics"))
                hotPlug = hotPlug || c == "Hot-plug devices are supported";
        EXPECT_EQ(hotPlug, s->hotPlug);
    }
}

// The values are directory names below sim/servers; SetUp builds its paths from them.
INSTANTIATE_TEST_SUITE_P(ReferenceServers, DmidecodeAgreement,
                         ::testing::Values("standard", "partitionable"));

}  // namespace
