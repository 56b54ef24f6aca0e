// The SAS HBA plug-in's key and text helpers over hand-made records: slot
// and model texts, adapter names, RAID texts and figures, vendor and model
// split, and the location texts read by word position.
#include <gtest/gtest.h>

#include <cstring>

#include "SASHBAText.h"

using namespace VRK;

namespace {

// The array size is deduced, so a plain pointer does not compile. Clearing first and copying at
// most N - 1 characters leaves the last byte zero: a longer text is cut, and a field used again
// keeps nothing of its old text.
template <std::size_t N>
void put(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

}  // namespace

TEST(SASHBAText, SlotsAndModels) {
    SasHba h{};
    const struct {
        // Both ends of the byte are special: 0 is the embedded slot and 255 an unknown one, so 254
        // is the highest number printed as it is.
        unsigned slot;
        const char* text;
    } slots[] = {{0, "in Embedded Slot"}, {3, "in Slot 3"}, {254, "in Slot 254"}, {255, "in Slot Unknown"}};
    for (const auto& c : slots) {
        h.bSlotNumber = static_cast<uint8_t>(c.slot);
        EXPECT_EQ(hbaSlotText(h), c.text) << c.slot;
    }
    // A code without a name gives one blank, not an empty text, so a caller cannot test the result
    // with empty().
    const struct {
        unsigned code;
        const char* name;
    } models[] = {
        {0, " "}, {1, " "}, {2, "SAS HBA"}, {6, "QZE TV76Kr HBA"}, {13, "QZE P582 Host Bus Adapter"},
        {14, " "}};
    for (const auto& c : models) {
        h.bModel = static_cast<uint8_t>(c.code);
        EXPECT_EQ(hbaModelName(h), c.name) << c.code;
    }
    EXPECT_EQ(hbaSystemName(h), "");
    put(h.szSerialNumber, "QZ2S7H0042");
    EXPECT_EQ(hbaSystemName(h), "QZ2S7H0042");
}

// An adapter's name is its serial number unless an earlier adapter of the
// list has the same one, or none like it: its index then follows.
TEST(SASHBAText, AdapterNamesAmongTheAdapters) {
    SasHba a[5]{};
    const char* const serials[] = {"QZ2S7H0042", "", "", "QZ2S7H0042", "QZ1S3K0917"};
    // The suffix is the adapter's own index, not a count of repeats: the second "QZ2S7H0042" is at
    // index 3 and becomes "QZ2S7H0042-3". Of the two blank ones, index 1 keeps the empty name and
    // index 2 becomes "-2".
    const char* const names[] = {"QZ2S7H0042", "", "-2", "QZ2S7H0042-3", "QZ1S3K0917"};
    for (unsigned i = 0; i < 5; ++i) {
        a[i].uHbaIndex = i;
        put(a[i].szSerialNumber, serials[i]);
        // The last adapter keeps its null pNext, which ends the list. All are linked before the
        // first name is asked for in the loop below.
        if (i < 4) a[i].pNext = &a[i + 1];
    }
    for (unsigned i = 0; i < 5; ++i) {
        EXPECT_EQ(hbaSystemName(a[i], &a[0]), names[i]) << i;
        EXPECT_EQ(hbaSystemName(a[i]), serials[i]) << i << ": without the list, the serial alone";
    }
}

TEST(SASHBAText, RaidLevelsAndFigures) {
    SasLogDrv l{};
    EXPECT_EQ(storageVolumeDeviceID(12), "StorageVolume:12");
    EXPECT_EQ(logicalVolumeElementName(12), "Logical Volume 12");
    // The text alone does not tell whether a level is known: codes 1, 7 and 9 all read "No RAID",
    // but 7 is known and has a data redundancy of 1. In these rows there is no single point of
    // failure exactly where the package redundancy is 1.
    const struct {
        unsigned code;
        const char* text;
        bool known;
        unsigned data, package, tolerance;
        bool nspof;
    } rows[] = {
        {1, "No RAID", false, 0, 0, 0, false}, {2, "RAID 0", true, 1, 0, 1, false},
        {3, "RAID 1", true, 2, 1, 2, true},    {4, "RAID 0+1", true, 2, 1, 3, true},
        {5, "RAID 5", true, 1, 1, 5, true},    {6, "RAID 1+5", true, 2, 1, 6, true},
        {7, "No RAID", true, 1, 0, 0, false},  {9, "No RAID", false, 0, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.code);
        l.bRaidLevel = static_cast<uint8_t>(r.code);
        EXPECT_EQ(raidLevelText(l), r.text);
        const RaidFigures f = raidFigures(r.code);
        EXPECT_EQ(f.known, r.known);
        EXPECT_EQ(f.dataRedundancy, r.data);
        EXPECT_EQ(f.packageRedundancy, r.package);
        EXPECT_EQ(f.faultTolerance, r.tolerance);
        EXPECT_EQ(f.noSinglePointOfFailure, r.nspof);
    }
}

TEST(SASHBAText, VendorAndModel) {
    // The vendor ends at the first blank after it, so "ONEWORD" gives neither part while "QZX
    // " gives a vendor and an empty model. Blanks before the vendor and between the parts are
    // dropped; those after the model stay.
    const struct {
        const char* inquiry;
        const char* vendor;
        const char* model;
    } rows[] = {
        {"", "", ""},
        {"        ", "", ""},
        {"ONEWORD", "", ""},
        {"VNDR    MODEL123        ", "VNDR", "MODEL123        "},
        {"  LEAD X", "LEAD", "X"},
        {"QZX     ", "QZX", ""},
    };
    for (const auto& r : rows) {
        SasPhyDrv d{};
        put(d.szModel, r.inquiry);
        // Starting from "x" shows that the function writes both results even when they are empty.
        std::string vendor = "x", model = "x";
        splitVendorModel(d, vendor, model);
        EXPECT_EQ(vendor, r.vendor) << '"' << r.inquiry << '"';
        EXPECT_EQ(model, r.model) << '"' << r.inquiry << '"';
    }
}

TEST(SASHBAText, LocationsByWordPosition) {
    // The second word is the port whatever the first one says, so "Index 3" gives port 3. A text
    // that lost its port shifts along: " Bay 3" gives port 3 and no bay. Without a bay or device
    // nothing is filled in, not even the port of "Port 1I Box 2".
    const struct {
        const char* text;
        const char *port, *box, *bay, *device;
    } drives[] = {
        {"Port 1I Box 2 Bay 5", "1I", "2", "5", ""},
        {"Port 2E Device 3", "2E", "", "", "3"},
        {"Port 1I Bay 4", "1I", "", "4", ""},
        {"Index 3 Box 1 Bay 2", "3", "1", "2", ""},
        {"Unknown (5)", "", "", "", ""},
        {" Bay 3", "3", "", "", ""},
        {" Device 5", "5", "", "", ""},
        {"Port 1I Box 2", "", "", "", ""},
    };
    for (const auto& r : drives) {
        SCOPED_TRACE(r.text);
        SasPhyDrv d{};
        put(d.szLocation, r.text);
        std::string port = "x", box = "x", bay = "x", device = "x";
        parseDriveLocation(d, port, box, bay, device);
        EXPECT_EQ(port, r.port);
        EXPECT_EQ(box, r.box);
        EXPECT_EQ(bay, r.bay);
        EXPECT_EQ(device, r.device);
    }
    // Box names are read on their own terms: "Port 1I Box 2", which yields nothing for a drive,
    // gives port and number here, and a port alone is accepted.
    const struct {
        const char *text, *port, *box;
    } boxes[] = {
        {"Port 1I Box 2", "1I", "2"}, {"Index 3 Box 1", "3", "1"}, {"Port 1I", "1I", ""}, {"", "", ""}};
    for (const auto& r : boxes) {
        SasBox b{};
        put(b.szName, r.text);
        std::string port = "x", number = "x";
        parseBoxLocation(b, port, number);
        EXPECT_EQ(port, r.port) << r.text;
        EXPECT_EQ(number, r.box) << r.text;
    }
}

TEST(SASHBAText, PoolSumsByRole) {
    // Sizes of 100, 200 and 400 give a different sum for each combination of drives, so a wrong
    // total shows which were counted.
    SasPhyDrv member{}, spare{}, unassigned{};
    member.uCapacityMB = 100;
    member.bConfigRole = SAS_ROLE_MEMBER;
    spare.uCapacityMB = 200;
    spare.bConfigRole = SAS_ROLE_SPARE;
    unassigned.uCapacityMB = 400;
    unassigned.bConfigRole = SAS_ROLE_UNASSIGNED;
    member.pNext = &spare;
    spare.pNext = &unassigned;
    SasHba h{};
    h.pPhyDrvList = &member;
    EXPECT_EQ(capacityOfRoles(h, SAS_ROLE_MEMBER, SAS_ROLE_SPARE), 300u);
    // Passing one role twice must count its drives once: 400, not 800.
    EXPECT_EQ(capacityOfRoles(h, SAS_ROLE_UNASSIGNED, SAS_ROLE_UNASSIGNED), 400u);
    // The spare is part of the 300 above but is not counted as a member.
    EXPECT_EQ(memberDriveCount(h), 1u);
}
