// Decodes the SMBIOS tables of the two reference servers and checks every
// field the libraries and providers read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "PartitionablePlatform.h"
#include "SmBios.h"
#include "SystemPaths.h"

namespace {

// Decodes the tables of the two simulated servers and compares the fields with known values. A
// test calls scan() with a server's directory name, which redirects the system root and runs
// SmBios over that server's table, and then fetches typed lists with all() or single records with
// the getDmi getters. Lists come in table order, so the expected rows are matched by index. A
// further scan() replaces the elements, so pointers fetched earlier must not be used after it.
class ServerTable : public ::testing::Test {
protected:
    // The assertion leaves only this helper, not the calling test, so after a failed scan the test
    // goes on with empty lists. The captured log is printed to show why the scan failed.
    void scan(const std::string& server) {
        VRK::sys::setRoot(std::string(VRK_SOURCE_DIR) + "/sim/servers/" + server);
        ASSERT_EQ(0, smbios.scan()) << capture.dump();
    }
    // The root is global to the process, so it is put back for the tests that follow.
    void TearDown() override { VRK::sys::setRoot(""); }
    // Every element one vector getter gives.
    template <class T>
    std::vector<T*> all(void (SmBios::*getter)(std::vector<T*>&) const) const {
        // T is deduced from the getter, so all(&SmBios::getChassis) returns a vector of DmiChassis
        // pointers. The elements stay with the reader; nobody deletes them here.
        std::vector<T*> out;
        (smbios.*getter)(out);
        return out;
    }

    // Member order matters: the capture has to exist before smbios is constructed, because
    // LogsConstructionScanAndDestruction counts the line that constructor logs.
    LogCapture capture;
    Logger logger{std::string("Test")};
    SmBios smbios{logger};
};

TEST_F(ServerTable, StandardIdentityRecords) {
    scan("standard");
    EXPECT_EQ(2, smbios.versionMajor());
    EXPECT_EQ(8, smbios.versionMinor());

    const DmiBios* bios = smbios.getDmiBios();
    ASSERT_NE(nullptr, bios);
    EXPECT_EQ("P89", bios->version);
    EXPECT_EQ("12/27/2015", bios->releaseDate);
    EXPECT_EQ(2, bios->majorRelease);
    EXPECT_EQ(16, bios->minorRelease);

    const DmiSystem* sys = smbios.getDmiSystem();
    ASSERT_NE(nullptr, sys);
    EXPECT_EQ(0x0100, sys->handle);
    EXPECT_EQ("QZX", sys->Manufacturer);
    EXPECT_EQ("Genvera RX36 Mk9", sys->ProductName);
    EXPECT_EQ("B", sys->Version);
    EXPECT_EQ("QZX5401ABC", sys->SerialNumber);
    // At version 2.8 the first three groups are stored little-endian, so the first one lies in the
    // table as the bytes 39 31 37 30.
    EXPECT_EQ("30373139-3635-5a43-4a35-343031414243", sys->UUID);
    EXPECT_EQ("QZS-36190-01", sys->SKUNumber);
    EXPECT_EQ("RackServer", sys->Family);  // stored with blanks around it
    EXPECT_FALSE(VRK::smbios::isPartitionableFamily(sys->Family));

    const auto chassis = all(&SmBios::getChassis);
    ASSERT_EQ(1u, chassis.size());
    EXPECT_EQ(0x17, chassis[0]->chassisType);
    EXPECT_EQ("Rack Mount Chassis", chassis[0]->typeText);
    // The literal is split because a hex escape takes every hex digit that follows: "\x01B" in one
    // piece would be the single character 0x1B.
    EXPECT_EQ(
        "RACK-7\x01"
        "B",
        chassis[0]->assetTag);  // kept as stored; the caller escapes it
    EXPECT_EQ("QZS-36190-01", chassis[0]->skuNumber);
    EXPECT_EQ(0u, chassis[0]->oemDefined);

    const auto oem = all(&SmBios::getOEMStrings);
    ASSERT_EQ(1u, oem.size());
    // The extra parentheses are needed because the macro would otherwise take the commas inside
    // the braces as argument separators.
    EXPECT_EQ((std::vector<std::string>{"PSF: Platform Specific Firmware", "Product ID: QZP-36190-A",
                                        "CPN: Genvera RX36 Mk9"}),
              oem[0]->strings);
}

TEST_F(ServerTable, StandardProcessorsAndCaches) {
    scan("standard");
    const auto cpus = all(&SmBios::getProcessors);
    ASSERT_EQ(2u, cpus.size());
    struct Case {
        const char* socket;
        bool populated;
        int status, speed, cores, threads;
        unsigned idByte0, idByte2, l1;
        const char* manufacturer;
    } cases[] = {{"Proc 1", true, 1, 2500, 12, 24, 0xF2, 0x03, 0x0710, "Intel"},
                 {"Proc 2", false, 0, 0, 0, 0, 0x00, 0x00, 0xFFFF, ""}};
    // An empty socket still has its record, with type, family, upgrade and maximum speed filled
    // in, so those are checked for both rows. Its counts are 0 and not -1 because the record is
    // long enough to hold them, and 0xFFFF is the handle that stands for no cache.
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].socket);
        const DmiProcessor* p = cpus[i];
        EXPECT_EQ(cases[i].socket, p->socketDesignation);
        EXPECT_EQ(cases[i].populated, p->populated);
        EXPECT_EQ(cases[i].status, p->status);
        EXPECT_EQ(cases[i].speed, p->currentSpeed);
        EXPECT_EQ(cases[i].cores, p->coreCount);
        EXPECT_EQ(cases[i].threads, p->threadCount);
        EXPECT_EQ(cases[i].idByte0, p->processorIdByte0);
        EXPECT_EQ(cases[i].idByte2, p->processorIdByte2);
        EXPECT_EQ(cases[i].l1, p->l1CacheHandle);
        EXPECT_EQ(cases[i].manufacturer, p->manufacturer);
        EXPECT_EQ(3, p->processorType);
        EXPECT_EQ("Central Processor", p->processorTypeText);
        EXPECT_EQ(0xB3, p->family);
        EXPECT_EQ("Xeon", p->familyText);
        EXPECT_EQ(0x2B, p->upgrade);
        EXPECT_EQ(4800, p->maxSpeed);
    }
    EXPECT_EQ(100, cpus[0]->externalClock);
    // 0xEC has bits 2, 3, 5, 6 and 7 set; bit 2 is 64-bit capable and bit 3 multi-core.
    EXPECT_EQ(0x00EC, cpus[0]->characteristics);

    const auto caches = all(&SmBios::getCaches);
    // All three belong to Proc 1; the empty socket has no cache records.
    ASSERT_EQ(3u, caches.size());
    struct CacheCase {
        const char* socket;
        int level, mode, size;
        bool gran64;
        const char* typeText;
        int assoc;
    } cc[] = {{"Processor 1 Internal L1 Cache", 0, 1, 1152, false, "Data", 7},
              {"Processor 1 Internal L2 Cache", 1, 1, 4608, false, "Unified", 7},
              {"Processor 1 Internal L3 Cache", 2, 1, 0x200, true, "Unified", 9}};
    // Levels count from 0, so the L1 cache is level 0. Sizes are in KB unless the 64 KB flag is
    // set: 1152 is 1152 KB, but 0x200 is 512 units of 64 KB, or 32 MB. Associativity is the SMBIOS
    // code and not the number of ways: 7 stands for 8-way.
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cc[i].socket);
        EXPECT_EQ(cc[i].socket, caches[i]->socketDesignation);
        EXPECT_EQ(cc[i].level, caches[i]->level);
        EXPECT_EQ(cc[i].mode, caches[i]->operationalMode);
        EXPECT_EQ(cc[i].size, caches[i]->installedSize);
        EXPECT_EQ(cc[i].gran64, caches[i]->granularity64K);
        EXPECT_EQ(cc[i].typeText, caches[i]->systemCacheTypeText);
        EXPECT_EQ(cc[i].assoc, caches[i]->associativity);
    }
}

TEST_F(ServerTable, StandardMemory) {
    scan("standard");
    const auto arrays = all(&SmBios::getPhysMemoryArrays);
    ASSERT_EQ(1u, arrays.size());
    // In SMBIOS codes, location 3 is the system board and use 3 is system memory.
    EXPECT_EQ(3, arrays[0]->location);
    EXPECT_EQ(3, arrays[0]->use);
    EXPECT_EQ(4, arrays[0]->numberOfMemoryDevices);

    const auto dimms = all(&SmBios::getMemoryDevices);
    ASSERT_EQ(4u, dimms.size());
    struct Case {
        unsigned handle, size, extSize, speed, clock, rank;
        const char* locator;
        const char* part;
        unsigned type;
    } cases[] = {{0x1100, 16384, 0, 2133, 2133, 2, "PROC 1 DIMM 1", "726719-S21", 26},
                 {0x1101, 0x7FFF, 65536, 2400, 2133, 4, "PROC 1 DIMM 4", "809085-S21", 26},
                 {0x1102, 0, 0, 0, 0, 0, "PROC 2 DIMM 1", "", 2},
                 {0x1103, 0, 0, 0, 0, 0, "PROC 2 DIMM 4", "", 2}};  // 27 bytes: no rank, no extended size
    // The second module holds 64 GB, too much for the size field, so size is the marker 0x7FFF and
    // extSize gives 65536 MB. Its rated speed of 2400 differs from the configured 2133, which
    // shows up any mix-up of the two. Types 26 and 2 are DDR4 and unknown. Empty slots still
    // report widths and form factor, so those are checked for every row.
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i].locator);
        const DmiMemoryDevice* m = dimms[i];
        EXPECT_EQ(cases[i].handle, m->handle);
        EXPECT_EQ(0x1000, m->physMemoryArrayHandle);
        EXPECT_EQ(cases[i].size, m->size);
        EXPECT_EQ(cases[i].extSize, m->extSize);
        EXPECT_EQ(cases[i].speed, m->speed);
        EXPECT_EQ(cases[i].clock, m->cfgdMemClockSpeed);
        EXPECT_EQ(cases[i].rank, m->rank);
        EXPECT_EQ(cases[i].locator, m->deviceLocator);
        EXPECT_EQ(cases[i].part, m->partNumber);
        EXPECT_EQ(cases[i].type, m->memoryType);
        EXPECT_EQ(72, m->totalWidth);
        EXPECT_EQ(64, m->dataWidth);
        EXPECT_EQ(9, m->formFactor);
    }
    // Bits 13 and 7: registered and synchronous.
    EXPECT_EQ(0x2080, dimms[0]->memoryTypeDetails);
    EXPECT_EQ("QZX Memory", dimms[0]->manufacturer);
    EXPECT_EQ("00000001", dimms[0]->serialNumber);
    EXPECT_EQ("Bank 0", dimms[0]->bankLocator);
    EXPECT_EQ(1, dimms[0]->deviceSet);

    const auto mapped = all(&SmBios::getMemoryDeviceMappedAddresses);
    // Only the two filled slots have a mapped address.
    ASSERT_EQ(2u, mapped.size());
    EXPECT_EQ(0x1101, mapped[1]->memDeviceHandle);
    EXPECT_EQ(1, mapped[1]->partitionRowPosition);
    EXPECT_EQ(2, mapped[1]->interleavePosition);
}

TEST_F(ServerTable, StandardMakerRecords) {
    scan("standard");
    const auto cpuInfo = all(&SmBios::getQZCPUInfo);
    ASSERT_EQ(2u, cpuInfo.size());
    EXPECT_EQ(0x0400, cpuInfo[0]->type4Handle);
    // Only bit 0 is compared, so other bits in the status do not matter to this test.
    EXPECT_EQ(1, cpuInfo[0]->oemStatus & 1);
    EXPECT_EQ(0, cpuInfo[1]->oemStatus & 1);
    EXPECT_EQ(2, cpuInfo[1]->physSocketDesignator);

    const auto loc = all(&SmBios::getQZXDIMMLocations);
    ASSERT_EQ(4u, loc.size());
    struct Case {
        unsigned handle, board, dimm, proc;
    } cases[] = {{0x1100, 0xFF, 1, 1}, {0x1101, 0xFF, 4, 1}, {0x1102, 0xFF, 1, 2}, {0x1103, 0xFF, 4, 0}};
    // The last row expects processor 0 although that DIMM's locator names PROC 2: a record that
    // ends before the processor number gives 0, and the number is not worked out from elsewhere.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cases[i].handle, loc[i]->type17Handle) << i;
        EXPECT_EQ(cases[i].board, loc[i]->boardNumber) << i;
        EXPECT_EQ(cases[i].dimm, loc[i]->dimmNumber) << i;
        EXPECT_EQ(cases[i].proc, loc[i]->processorNumber) << i;  // the last is 7 bytes long
    }

    const auto qrv = all(&SmBios::getQZXQRV64Info);
    EXPECT_EQ(1u, qrv.size());

    const auto versions = all(&SmBios::getQZXVersionIndicator);
    ASSERT_EQ(2u, versions.size());
    EXPECT_EQ(9, versions[0]->firmwareTypeIndicator);
    EXPECT_EQ("3.1.3.21.0", versions[0]->versionString);
    EXPECT_EQ(8, versions[1]->firmwareTypeIndicator);
    EXPECT_EQ("0x34", versions[1]->versionString);

    const auto features = all(&SmBios::getQZXFeatureSupport);
    ASSERT_EQ(1u, features.size());
    EXPECT_EQ(0, features[0]->iQRV);

    const auto attrs = all(&SmBios::getQZXDIMMAttributes);
    // There are attribute records for the two filled slots only, so an index here is not a DIMM
    // slot index in general.
    ASSERT_EQ(2u, attrs.size());
    EXPECT_EQ(0x1100, attrs[0]->Type17Handle);
    EXPECT_EQ(1, attrs[0]->KelvoMemory);  // flags 00
    EXPECT_EQ(0, attrs[0]->lrDimm);
    EXPECT_EQ(2, attrs[1]->KelvoMemory);  // flags 0x0D: bits 1-0 = 01, LR valid and set
    EXPECT_EQ(1, attrs[1]->lrDimm);
    EXPECT_EQ(1200, attrs[1]->DIMMminVoltage);
    EXPECT_EQ(1200, attrs[1]->DIMMconfiguredVoltage);

    const auto rom = all(&SmBios::getQZXRedundantROM);
    ASSERT_EQ(1u, rom.size());
    EXPECT_EQ(1, rom[0]->present);
    EXPECT_EQ("P89", rom[0]->version);
    EXPECT_EQ("07/18/2015", rom[0]->releaseDate);
    EXPECT_EQ(1, rom[0]->majorRelease);
    EXPECT_EQ(50, rom[0]->minorRelease);

    const auto ssid = all(&SmBios::getQZXServerSystemId);
    ASSERT_EQ(1u, ssid.size());
    EXPECT_EQ("SSID-QZX5401ABC", ssid[0]->serverSystemId);

    const auto sysInfo = all(&SmBios::getQZXSystemInfo);
    ASSERT_EQ(1u, sysInfo.size());
    EXPECT_EQ(2, sysInfo[0]->bootIndicator);

    const auto tpm = all(&SmBios::getQZXTPMInfo);
    ASSERT_EQ(1u, tpm.size());
    // The test looks at the low two bits only; the other server has 2 in the same place.
    EXPECT_EQ(3, tpm[0]->status & 3);

    const auto vid = all(&SmBios::getQZXVirtualId);
    ASSERT_EQ(1u, vid.size());
    // The virtual serial number and UUID come from a record of their own and differ from those in
    // the type 1 record, which keeps the physical identity.
    EXPECT_EQ("VRT0000001", vid[0]->SerialNumber);
    EXPECT_EQ("8a9f2c10-4d3e-4b6a-9c21-5e7f00a1b2c3", vid[0]->UUID);
}

TEST_F(ServerTable, SlotsOfBothServers) {
    struct Case {
        const char* server;
        std::size_t index;
        const char* designation;
        unsigned type, id, bus;
        bool hotPlug;
    } cases[] = {
        {"standard", 0, "PCI-E Slot 1", 0xB6, 1, 0x04, true},
        {"standard", 1, "PCI-E Slot 2", 0xAB, 2, 0x05, false},
        {"standard", 2, "PCI-E Slot 3", 0xA5, 3, 0x06, false},
        {"standard", 3, "PCI-E Slot 4", 0xAB, 4, 0x08, false},
        {"partitionable", 0, "1/1/1/3/1", 0xB6, 1, 0x04, true},
        {"partitionable", 1, "1/1/1/5/2", 0xB6, 2, 0x05, false},
        {"partitionable", 2, "1/2/1/7/3", 0xAB, 3, 0x07, false},
        {"partitionable", 3, "1/2/0/0/4", 0x09, 4, 0xFF, false},
    };
    // Every row scans its server again on the same reader, so the slot pointer is good only until
    // the next round.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " " + c.designation);
        scan(c.server);
        const auto slots = all(&SmBios::getSystemSlots);
        // Stops the test before an out-of-range index when a table has fewer slots than expected.
        ASSERT_LT(c.index, slots.size());
        const DmiSystemSlot* s = slots[c.index];
        EXPECT_EQ(c.designation, s->designation);
        EXPECT_EQ(c.type, s->slotType);
        EXPECT_EQ(c.id, s->slotId);
        // Holds for the last row too, whose bus is 0xFF: the flag alone does not tell a caller
        // that the bus number is usable.
        EXPECT_TRUE(s->hasBusAddress);
        EXPECT_EQ(c.bus, s->busNumber);
        EXPECT_EQ(0, s->deviceNumber);
        EXPECT_EQ(0, s->functionNumber);
        EXPECT_EQ(c.hotPlug, s->hotPlug);
    }
}

TEST_F(ServerTable, PartitionableIdentityAndSockets) {
    scan("partitionable");
    const DmiSystem* sys = smbios.getDmiSystem();
    ASSERT_NE(nullptr, sys);
    EXPECT_EQ("1EF7PID47110010", sys->Family);
    EXPECT_TRUE(VRK::smbios::isPartitionableFamily(sys->Family));
    EXPECT_EQ("PX16 Partitionable Server", sys->ProductName);

    const DmiBios* bios = smbios.getDmiBios();
    ASSERT_NE(nullptr, bios);
    // The text is passed on as stored, so a caller that parses dates has to handle both this form
    // and the four-digit year of the other server.
    EXPECT_EQ("03/14/17", bios->releaseDate);  // two-digit year

    const auto chassis = all(&SmBios::getChassis);
    ASSERT_EQ(3u, chassis.size());
    const char* texts[] = {"Blade Enclosure", "Blade", "Blade"};
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(texts[i], chassis[i]->typeText) << i;
    // 0x9C is the lock bit 0x80 plus type 0x1C. The type text must come from the low seven bits,
    // while typeByte keeps the whole value.
    EXPECT_EQ(0x9C, chassis[2]->typeByte);  // lock bit set: still a blade
    EXPECT_TRUE(chassis[2]->lockPresent);
    EXPECT_EQ(2u, chassis[0]->oemDefined);

    const auto cpus = all(&SmBios::getProcessors);
    ASSERT_EQ(4u, cpus.size());
    const char* sockets[] = {"1/1/1", "1/1/2", "1/2/1", "1/2/2"};
    const bool populated[] = {true, true, true, false};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(sockets[i], cpus[i]->socketDesignation) << i;
        EXPECT_EQ(populated[i], cpus[i]->populated) << i;
    }

    // Twelve DIMM sockets per processor socket, numbered per processor.
    const auto loc = all(&SmBios::getQZXDIMMLocations);
    ASSERT_EQ(48u, loc.size());
    // Index 29 is in the third group of twelve: 29 / 12 = 2 gives processor 3, and the remainder 5
    // gives DIMM 6.
    EXPECT_EQ(0xFF, loc[29]->boardNumber);
    EXPECT_EQ(3, loc[29]->processorNumber);
    EXPECT_EQ(6, loc[29]->dimmNumber);

    const auto versions = all(&SmBios::getQZXVersionIndicator);
    ASSERT_EQ(3u, versions.size());
    EXPECT_EQ(10, versions[2]->firmwareTypeIndicator);

    const auto features = all(&SmBios::getQZXFeatureSupport);
    ASSERT_EQ(1u, features.size());
    // On this server the bit is set and there is no QRV64 record; the standard server has it the
    // other way round.
    EXPECT_EQ(1, features[0]->iQRV & 1);

    const auto qrv = all(&SmBios::getQZXQRV64Info);
    EXPECT_TRUE(qrv.empty());
}

TEST_F(ServerTable, PartitionableCachesMemoryAndMakerRecords) {
    scan("partitionable");
    // Three caches per populated socket, designated like their socket.
    const auto caches = all(&SmBios::getCaches);
    ASSERT_EQ(9u, caches.size());
    // The records run L1, L2, L3 for one socket after another, so i % 3 is the level and i / 3 the
    // socket. Index 5 is the L3 cache of 1/1/2.
    for (std::size_t i = 0; i < caches.size(); ++i) {
        EXPECT_EQ(i % 3, caches[i]->level) << i;
        EXPECT_EQ(i / 3 == 2 ? "1/2/1" : i / 3 == 1 ? "1/1/2" : "1/1/1", caches[i]->socketDesignation) << i;
    }
    EXPECT_EQ(0x0A00, caches[2]->installedSize);
    EXPECT_TRUE(caches[2]->granularity64K);

    // The processor records point at their caches; the empty socket at none.
    const auto cpus = all(&SmBios::getProcessors);
    ASSERT_EQ(4u, cpus.size());
    // Index 3 is the first cache of the second socket, so this checks that the link between the
    // two record types leads to the right socket.
    EXPECT_EQ(caches[3]->handle, cpus[1]->l1CacheHandle);
    EXPECT_EQ(0xFFFF, cpus[3]->l1CacheHandle);
    EXPECT_EQ(24, cpus[0]->coreCount);

    // Maker processor records carry blade and socket numbers.
    const auto cpuInfo = all(&SmBios::getQZCPUInfo);
    ASSERT_EQ(4u, cpuInfo.size());
    struct Case {
        unsigned type4, status, slot, socket;
    } cases[] = {{0x0400, 1, 1, 1}, {0x0401, 0, 1, 2}, {0x0402, 0, 2, 1}, {0x0403, 0, 2, 2}};
    // Slot and socket are the last two parts of the designation: 0x0402 has slot 2 and socket 1,
    // which is 1/2/1. The status is 1 for the first processor only, although three sockets are
    // populated, so it cannot stand in for DmiProcessor::populated.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(cases[i].type4, cpuInfo[i]->type4Handle) << i;
        EXPECT_EQ(cases[i].status, cpuInfo[i]->oemStatus) << i;
        EXPECT_EQ(cases[i].slot, cpuInfo[i]->physSlotDesignator) << i;
        EXPECT_EQ(cases[i].socket, cpuInfo[i]->physSocketDesignator) << i;
    }

    // One array per socket, twelve DIMM slots each; the sockets of the first
    // three processors hold 32 GB in the extended size.
    const auto arrays = all(&SmBios::getPhysMemoryArrays);
    ASSERT_EQ(4u, arrays.size());
    EXPECT_EQ(12, arrays[3]->numberOfMemoryDevices);
    const auto dimms = all(&SmBios::getMemoryDevices);
    ASSERT_EQ(48u, dimms.size());
    for (std::size_t i = 0; i < dimms.size(); ++i) {
        // Three populated sockets with twelve modules each fill indexes 0 to 35; the last twelve
        // slots are empty.
        const bool filled = i < 36;
        // 32 GB is 32768 MB, one more than the 0x7FFF that fits below the unit bit of the size
        // field, so even this module needs the extended size.
        EXPECT_EQ(filled ? 0x7FFF : 0, dimms[i]->size) << i;
        EXPECT_EQ(filled ? 32768u : 0u, dimms[i]->extSize) << i;
        EXPECT_EQ(filled ? 26 : 2, dimms[i]->memoryType) << i;
    }
    // 33 = 2 * 12 + 9, so this is the tenth DIMM of the third processor, 1/2/1.
    EXPECT_EQ("1/2/1/00A", dimms[33]->deviceLocator);
    EXPECT_EQ("1/2/1/4", dimms[33]->bankLocator);
    const auto mapped = all(&SmBios::getMemoryDeviceMappedAddresses);
    ASSERT_EQ(36u, mapped.size());
    // The mapped addresses exist for filled slots only. The indexes agree here just because the
    // empty slots come last in the table.
    EXPECT_EQ(dimms[33]->handle, mapped[33]->memDeviceHandle);
    const auto attrs = all(&SmBios::getQZXDIMMAttributes);
    ASSERT_EQ(36u, attrs.size());
    EXPECT_EQ(2, attrs[0]->KelvoMemory);  // flags 0x05
    EXPECT_EQ(0, attrs[0]->lrDimm);       // bit 2 set, bit 3 clear

    const auto ssid = all(&SmBios::getQZXServerSystemId);
    ASSERT_EQ(1u, ssid.size());
    EXPECT_EQ("SSID-QZXPX160001", ssid[0]->serverSystemId);
    // This server has no redundant ROM record; a type that does not occur gives an empty list and
    // no error.
    EXPECT_TRUE(all(&SmBios::getQZXRedundantROM).empty());
    const auto vid = all(&SmBios::getQZXVirtualId);
    ASSERT_EQ(1u, vid.size());
    EXPECT_EQ("VRTPX00001", vid[0]->SerialNumber);
    const auto tpm = all(&SmBios::getQZXTPMInfo);
    ASSERT_EQ(1u, tpm.size());
    EXPECT_EQ(2, tpm[0]->status & 3);
}

TEST_F(ServerTable, LogsConstructionScanAndDestruction) {
    {
        // The inner block ends the reader's life before the counts are taken, so its destructor
        // line is already in the log. The fixture's own reader is still alive, hence two
        // constructor lines but one destructor line.
        SmBios local(logger);
        VRK::sys::setRoot(std::string(VRK_SOURCE_DIR) + "/sim/servers/standard");
        EXPECT_EQ(0, local.scan());
    }
    EXPECT_EQ(2u, capture.count("cxtor()", "Test:SmBiosMRI"));  // the fixture's reader and this one
    EXPECT_EQ(1u, capture.count("dxtor()", "Test:SmBiosMRI"));
    // A successful scan must not log the word "failed", which the tests for bad images look for.
    EXPECT_EQ(0u, capture.count("failed"));
}

TEST_F(ServerTable, RescanReplacesTheElements) {
    scan("standard");
    EXPECT_EQ(2u, all(&SmBios::getProcessors).size());
    scan("partitionable");
    EXPECT_EQ(4u, all(&SmBios::getProcessors).size());
    // scan() is called directly from here on, since the fixture's helper asserts success.
    VRK::sys::setRoot("/nonexistent");
    EXPECT_EQ(SmBios::SCAN_READ_FAILED, smbios.scan());
    // The vector getters clear what the caller passes.
    std::vector<DmiProcessor*> cpus(3, nullptr);
    smbios.getProcessors(cpus);
    EXPECT_TRUE(cpus.empty());
    EXPECT_EQ(nullptr, smbios.getDmiSystem());
    // The log must carry the system's own error text, so that a missing file can be told from a
    // bad table.
    EXPECT_TRUE(capture.contains("No such file", "Test:SmBiosMRI"));
}

}  // namespace
