// The simulated controller's encoder: its layouts, golden byte fixtures of
// five buffers, and one table per command from description fields to the
// bytes they set.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "ArrayAnswers.h"
#include "ArrayEncoder.h"
#include "Hex.h"

namespace arraysim {
namespace {

std::vector<std::uint8_t> hexBytes(const std::string& text) {
    auto b = vrksim::fromHex(text);
    EXPECT_TRUE(b.has_value()) << text;
    return b ? std::vector<std::uint8_t>(b->begin(), b->end()) : std::vector<std::uint8_t>{};
}

// A golden file: "size N", then "offset: hex bytes" lines; every byte not
// named is zero.
std::vector<std::uint8_t> golden(const std::string& name) {
    std::ifstream in(std::string(VRK_SOURCE_DIR) + "/platform/arraysim/tests/golden/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::vector<std::uint8_t> out;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (line.rfind("size ", 0) == 0) {
            out.assign(std::stoul(line.substr(5)), 0);
            continue;
        }
        const auto colon = line.find(':');
        std::size_t at = std::stoul(line.substr(0, colon));
        for (std::uint8_t b : hexBytes(line.substr(colon + 1))) out.at(at++) = b;
    }
    return out;
}

TEST(ArrayEncoder, FieldsOfEveryLayoutFitAndNeverOverlap) {
    for (const std::string& name : bufferLayoutNames()) {
        const BufferLayout* layout = bufferLayout(name);
        ASSERT_NE(layout, nullptr);
        std::vector<int> owner(layout->size, -1);
        for (std::size_t i = 0; i < layout->fields.size(); ++i) {
            const Field& f = layout->fields[i];
            const std::uint32_t width = f.type == FieldType::U8      ? 1
                                        : f.type == FieldType::U32   ? 4
                                        : f.type == FieldType::U64   ? 8
                                        : f.type == FieldType::Bytes ? f.width
                                                                     : 2;
            ASSERT_LE(f.offset + width, layout->size) << name << "." << f.name;
            for (std::uint32_t b = f.offset; b < f.offset + width; ++b) {
                EXPECT_EQ(owner[b], -1) << name << ": " << f.name << " overlaps "
                                        << layout->fields[static_cast<std::size_t>(owner[b])].name;
                owner[b] = static_cast<int>(i);
            }
        }
    }
    EXPECT_THROW(encodeBuffer(*bufferLayout("event"), {{"nosuch", 1u}}, 512), std::logic_error);
}

// An answer may set a field again (a default, then the description's
// value): the later value is laid out whole, in any order of setting, and a
// shorter text leaves none of the longer one behind.
TEST(ArrayEncoder, AFieldSetTwiceKeepsItsLaterValueOnly) {
    FieldValues v;
    v["text"] = FieldValue::of("a long first text");
    v["class"] = 7u;
    v["newState"] = 3u;
    v["class"] = 0x0105u;
    v["text"] = FieldValue::of("short");
    const std::vector<std::uint8_t> out = encodeBuffer(*bufferLayout("event"), v, 512);
    EXPECT_EQ(out[4], 0x05);
    EXPECT_EQ(out[5], 0x01);
    EXPECT_EQ(out[13], 3);
    EXPECT_EQ(std::string(out.begin() + 74, out.begin() + 79), "short");
    EXPECT_TRUE(std::all_of(out.begin() + 79, out.begin() + 74 + 437, [](std::uint8_t b) { return b == 0; }));
}

TEST(ArrayEncoder, GoldenBuffersMatchByteForByte) {
    const json controller = json::parse(R"({
        "firmware": "3.22", "boardId": "0x33541EF7", "sas": true,
        "features": {"multipath": true, "ssdWearGauge": true, "carrierAuthentication": true,
                     "eraseProgress": true, "hotPlug": true},
        "hbaMode": {"supported": true}, "enclosures": [{}, {}],
        "physicalDrives": [{"number": 0}, {"number": 3}, {"number": 9}],
        "logicalDrives": [{"number": 0, "dataDrives": [4]}, {"number": 1}]})");
    EXPECT_EQ(answerBuffer(controller, "identifyController", -1, identifyControllerValues(controller), 516),
              golden("identify-controller.txt"));

    const json status = json::parse(R"({"status": 5, "rebuild": {"drive": 3, "blocksLeft": 250},
        "spareDrives": [3], "activeSpares": [{"drive": 3, "replaces": 1}], "failedDrives": [1], "encrypted": true})");
    EXPECT_EQ(answerBuffer(controller, "logicalDriveStatus", 0, logicalDriveStatusValues(status), 1536),
              golden("logical-drive-status.txt"));

    const json drive =
        json::parse(R"({"number": 4, "blockSize": 512, "totalBlocks": 1000, "reservedBlocks": 16,
        "vendor": "QZ", "model": "KVS", "serialNumber": "K1", "firmware": "QZD4", "inService": true,
        "port": "2I", "box": 1, "bay": 5, "rpm": 10000, "interface": "sas", "linkRate": 10,
        "paths": [{"port": "2I", "box": 1, "active": true}, {"port": "1I", "box": 1, "failed": true}],
        "ssd": {"endurance": 250, "powerOnHours": 9120},
        "carrier": {"authentication": 1, "authenticated": true, "applicationFirmware": 5, "bootFirmware": 2},
        "erase": {"capabilities": 7}, "encrypted": true})");
    EXPECT_EQ(answerBuffer(controller, "identifyPhysicalDevice", 4,
                           identifyPhysicalDeviceValues(controller, drive), 2048),
              golden("identify-physical-device.txt"));

    const json enclosure = json::parse(R"({"boxIndex": 1, "boxNumber": 2, "bays": 12, "vendor": "QZ",
        "model": "KDE12", "firmware": "2.04", "serialNumber": "KEX2", "port": "1E",
        "paths": [{"port": "1E", "box": 2, "active": true}, {"port": "2E", "box": 2}],
        "fans": "degraded", "power": "redundant", "temperature": "warning"})");
    EXPECT_EQ(answerBuffer(controller, "busParameters", 1, busParametersValues(enclosure), 512),
              golden("bus-parameters.txt"));

    const json event = json::parse(R"({"class": 5, "subclass": 0, "detail": 0, "logicalDrive": 2,
        "previousState": 3, "newState": 5, "spareState": 1, "text": "Rebuild"})");
    EXPECT_EQ(answerBuffer(controller, "event", -1, eventValues(event), 512), golden("event.txt"));
}

// One case: a description member (merged into the base entry), and the
// bytes it must put at an offset of the command's answer.
struct Case {
    const char* command;
    const char* description;
    std::size_t offset;
    const char* bytes;
};

std::vector<std::uint8_t> answerFor(const std::string& command, const json& entry) {
    FieldValues v;
    if (command == "identifyController") v = identifyControllerValues(entry);
    if (command == "postedWriteStatus") v = postedWriteStatusValues(entry);
    if (command == "subsystemInfo") v = subsystemInfoValues(entry);
    if (command == "controllerParameters") v = controllerParametersValues(entry);
    if (command == "senseConfiguration") v = senseConfigurationValues(entry);
    if (command == "identifyLogicalDrive") v = identifyLogicalDriveValues(entry);
    if (command == "logicalDriveStatus") v = logicalDriveStatusValues(entry);
    if (command == "identifyPhysicalDevice")
        v = identifyPhysicalDeviceValues(entry.value("controller", json::object()), entry);
    if (command == "statistics") v = statisticsValues(entry);
    if (command == "busParameters") v = busParametersValues(entry);
    if (command == "eraseProgress") v = eraseProgressValues(entry);
    if (command == "mirrorGroups") v = mirrorGroupsValues(entry);
    if (command == "event") v = eventValues(entry);
    if (command == "inquiry") v = controllerInquiryValues(entry);
    if (command == "deviceIdentification") v = deviceIdentificationValues(0, entry.value("uniqueId", ""));
    return answerBuffer(json::object(), command, -1, v, bufferLayout(command)->size);
}

TEST(ArrayEncoder, EachDescriptionFieldSetsItsOffsets) {
    const Case cases[] = {
        {"identifyController", R"({"firmware": "ABCD"})", 5, "41424344"},
        {"identifyController", R"({"boardId": 305419896})", 26, "78563412"},
        {"identifyController", R"({"scsiBuses": 3})", 44, "03"},
        {"identifyController", R"({"physicalDrives": [{"number": 130}]})", 156, "0004"},
        {"identifyController", R"({"physicalDrives": [{"number": 130}]})", 162, "8001"},
        {"identifyController", R"({"physicalDrives": [{"number": 130}]})", 384 + 16, "04"},
        {"identifyController", R"({"physicalDrives": [{"number": 130}]})", 54,
         "00000000000000000000000000000000"},
        {"identifyController", R"({"features": {"dualParityBits": 192}})", 117, "c0"},
        {"identifyController", R"({"features": {"volumeTypeOther": true}})", 124, "80"},
        {"identifyController", R"({"encryption": {"supported": true, "flags": "0x81"}})", 126, "01"},
        {"identifyController", R"({"encryption": {"supported": true, "flags": "0x81"}})", 282, "81000000"},
        {"identifyController", R"({"features": {"splitCache": true, "ssdFastPath": true}})", 268, "00200200"},
        {"identifyController", R"({"features": {"rebuildPriorityScale": true}})", 268, "00000020"},
        {"identifyController", R"({"cache": {"readAllocationError": true, "moduleNotSupported": true}})", 268,
         "0000000c"},
        {"identifyController", R"({"features": {"sanitizeErase": true}})", 286, "00080000"},
        {"identifyController", R"({"features": {"capacitorBackup": true}})", 184, "00000080"},
        {"identifyController", R"({"features": {"hotPlug": false}})", 120, "00"},
        {"postedWriteStatus", R"({"cache": {"sizeMiB": 4096, "totalMiB": 8192}})", 222, "0010"},
        {"postedWriteStatus", R"({"cache": {"sizeMiB": 4096, "totalMiB": 8192}})", 38, "0020"},
        {"postedWriteStatus", R"({"cache": {"splitReadSize": 300, "splitWriteSize": 1700}})", 4, "2c01a406"},
        {"postedWriteStatus", R"({"cache": {"present": false}})", 8, "01"},
        {"postedWriteStatus", R"({"cache": {"status": "ok"}})", 32, "01000000"},
        {"postedWriteStatus", R"({"cache": {"status": "temporarilyDisabled", "stateCode": 24}})", 32,
         "02000000"},
        {"postedWriteStatus", R"({"cache": {"status": "temporarilyDisabled", "stateCode": 24}})", 36, "1800"},
        {"postedWriteStatus", R"({"cache": {"status": "permanentlyDisabled"}})", 32, "04000000"},
        {"postedWriteStatus", R"({"cache": {"status": "notConfigured", "stateFlags": 2048}})", 32,
         "00080000"},
        {"postedWriteStatus", R"({"features": {"capacitorBackup": true}})", 32, "01000100"},
        {"postedWriteStatus", R"({"cache": {"battery": "ok", "batteries": 2}})", 40, "02000300"},
        {"postedWriteStatus", R"({"cache": {"battery": "failed", "batteries": 2}})", 40, "02000000"},
        {"postedWriteStatus", R"({"cache": {"battery": "failed", "batteries": 2}})", 208, "0300"},
        {"postedWriteStatus", R"({"cache": {"battery": "charging"}})", 40, "01000000"},
        {"postedWriteStatus", R"({"cache": {"battery": "absent"}})", 40, "0000"},
        {"postedWriteStatus", R"({"cache": {"parityReadErrors": 7, "parityWriteErrors": 9}})", 44,
         "07000900"},
        {"postedWriteStatus", R"({"cache": {"boardPresent": false}})", 210, "00"},
        {"postedWriteStatus", R"({"cache": {"readPercent": 25, "writePercent": 75}})", 224, "194b"},
        {"postedWriteStatus", R"({"logicalDrives": [{"number": 5, "cacheEnabled": false}]})", 0, "20000000"},
        {"postedWriteStatus", R"({"logicalDrives": [{"number": 40, "cacheEnabled": false}]})", 9, "9001"},
        {"postedWriteStatus", R"({"logicalDrives": [{"number": 40, "cacheEnabled": false}]})", 405, "01"},
        {"subsystemInfo", R"({"serialNumber": "KQA9"})", 44, "4b514139"},
        {"subsystemInfo", R"({"cacheSerialNumber": "KQC7"})", 76, "4b514337"},
        {"subsystemInfo", R"({"ports": {"internal": 2, "external": 1}})", 492, "0201"},
        {"subsystemInfo", R"({"temperatures": {"controller": 51, "cacheModule": 43, "capacitor": 29}})", 1184,
         "332b1d"},
        {"controllerParameters", R"({"priorities": {"rebuild": 70, "expand": 3}})", 14, "4603"},
        {"controllerParameters", R"({"hbaMode": {"enabled": true}})", 123, "08"},
        {"senseConfiguration", R"({"raidCode": 3, "raidSubLevel": 4})", 6, "04"},
        {"senseConfiguration", R"({"raidCode": 3, "raidSubLevel": 4})", 12, "0300"},
        {"senseConfiguration", R"({"transformCounts": [5, 4]})", 10, "050000000400"},
        {"senseConfiguration", R"({"fastPath": true})", 26, "08"},
        {"senseConfiguration", R"({"stripeBlocks": 256})", 50, "0001"},
        {"senseConfiguration", R"({"firstBlock": 5000, "blocksPerDrive": 1000})", 66, "88130000"},
        {"senseConfiguration", R"({"firstBlock": 5000, "blocksPerDrive": 1000})", 78, "e8030000"},
        {"senseConfiguration", R"({"blocksPerDrive": 5000000000})", 78, "ffffffff"},
        {"senseConfiguration", R"({"blocksPerDrive": 5000000000})", 242, "00f2052a01000000"},
        {"senseConfiguration", R"({"dataDrives": [0, 1, 9], "spareDrives": [127]})", 98, "0302"},
        {"senseConfiguration", R"({"dataDrives": [0, 1, 9], "spareDrives": [127]})", 129, "80"},
        {"senseConfiguration", R"({"volumeType": "cache", "cacheState": 4, "relatedLun": 2})", 268,
         "0104000200"},
        {"senseConfiguration", R"({"volumeType": "data"})", 268, "02"},
        {"identifyLogicalDrive", R"({"blockSize": 4096, "totalBlocks": 70000})", 0, "0010701101"},
        {"identifyLogicalDrive", R"({"totalBlocks": 7000000000})", 2, "ffffffff"},
        {"identifyLogicalDrive", R"({"totalBlocks": 7000000000})", 94, "00863ba101000000"},
        {"identifyLogicalDrive", R"({"label": "Data"})", 30, "4461746100"},
        {"identifyLogicalDrive", R"({"uniqueId": "60a5e17000000000000000000000c0a2"})", 102,
         "60a5e17000000000000000000000c0a2"},
        {"logicalDriveStatus", R"({"status": 3})", 0, "03"},
        {"logicalDriveStatus", R"({"blocksLeft": 5000000000})", 421, "ffffffff"},
        {"logicalDriveStatus", R"({"blocksLeft": 5000000000})", 988, "00f2052a01000000"},
        {"logicalDriveStatus", R"({"spareDrives": [3], "spareAvailable": false})", 498, "00"},
        {"logicalDriveStatus", R"({"erase": 2})", 538, "80"},
        {"logicalDriveStatus", R"({})", 987, "ff"},
        {"logicalDriveStatus", R"({"rebuild": {"drive": 300}})", 987, "ff"},
        {"logicalDriveStatus", R"({"rebuild": {"drive": 300}})", 1002, "2c01"},
        {"logicalDriveStatus", R"({"activeSpares": [{"drive": 40, "replaces": 7}]})", 1006, "0100"},
        {"logicalDriveStatus", R"({"activeSpares": [{"drive": 40, "replaces": 7}]})", 843 + 40, "07"},
        {"logicalDriveStatus", R"({"activeSpares": [{"drive": 40, "replaces": 7}]})", 827 + 5, "01"},
        {"logicalDriveStatus", R"({"extendedStatus": true})", 1004, "0006"},
        {"logicalDriveStatus", R"({"extendedStatus": true})", 1008, "8006"},
        {"logicalDriveStatus", R"({"extendedStatus": true})", 1018, "0004"},
        {"logicalDriveStatus", R"({"extendedStatus": true})", 1020, "000b0000"},
        {"logicalDriveStatus", R"({"extendedStatus": true, "failedDrives": [200]})", 1536 + 25, "01"},
        {"logicalDriveStatus", R"({"extendedStatus": true, "rebuild": {"drive": 2, "percent": 40}})", 1016,
         "0007"},
        {"logicalDriveStatus", R"({"extendedStatus": true, "rebuild": {"drive": 2, "percent": 40}})", 1792,
         "646428646464"},
        {"logicalDriveStatus", R"({"statusLength": 4000})", 1020, "a00f0000"},
        {"identifyPhysicalDevice", R"({"inService": false})", 103, "00"},
        {"identifyPhysicalDevice", R"({"wide": true})", 103, "05"},
        {"identifyPhysicalDevice", R"({"predictiveFailure": true})", 104, "07"},
        {"identifyPhysicalDevice",
         R"({"number": 3, "controller": {"logicalDrives": [{"spareDrives": [3]}]}})", 104, "40"},
        {"identifyPhysicalDevice", R"({"failureReason": 9})", 102, "09"},
        {"identifyPhysicalDevice", R"({"totalBlocks": 7000000000})", 4, "ffffffff"},
        {"identifyPhysicalDevice", R"({"totalBlocks": 7000000000})", 122, "00863ba101000000"},
        {"identifyPhysicalDevice", R"({"interface": "sata"})", 120, "01"},
        {"identifyPhysicalDevice", R"({"interface": "parallel"})", 120, "00"},
        {"identifyPhysicalDevice", R"({"erase": {"status": 2}})", 1222, "1800"},
        {"identifyPhysicalDevice", R"({"enclosureIndex": 3})", 1220, "03"},
        {"identifyPhysicalDevice", R"({"carrier": {"authentication": 2}})", 1862, "0002"},
        {"statistics", R"({"counters": {"abortedCommands": 4660}})", 202, "3412"},
        {"statistics", R"({"counters": {"serviceMinutes": 4294967295}})", 68, "ffffffff"},
        {"busParameters", R"({"fans": "failed"})", 107, "01"},
        {"busParameters", R"({"fans": "absent"})", 109, "0a"},
        {"busParameters", R"({"power": "degraded"})", 107, "08"},
        {"busParameters", R"({"power": "nonRedundant"})", 109, "03"},
        {"busParameters", R"({"temperature": "critical"})", 108, "02"},
        {"busParameters", R"({"temperature": "absent"})", 109, "09"},
        {"busParameters", R"({"fans": "ok", "power": "redundant", "temperature": "ok"})", 107, "00000b"},
        {"eraseProgress", R"({})", 0, "1000000010080000"},
        {"eraseProgress", R"({"physicalDrives": [{"number": 5, "erase": {"status": 2}}]})", 16 + 10, "0200"},
        {"eraseProgress", R"({"logicalDrives": [{"number": 3, "erase": 3}]})", 2064 + 6, "0300"},
        {"mirrorGroups", R"({"parityGroups": {"3": 1, "300": 2}})", 6, "0100"},
        {"mirrorGroups", R"({"parityGroups": {"3": 1, "300": 2}})", 524 + 600, "0200"},
        {"mirrorGroups", R"({})", 512, "0c0200040c0a000000020000"},
        {"mirrorGroups", R"({"parityDataLength": 6000})", 516, "70170000"},
        {"event", R"({"class": 6, "subclass": 1, "detail": 3})", 4, "060001000300"},
        {"inquiry",
         R"({"inquiry": {"deviceType": 12, "vendor": "QZ", "product": "KA214i MK9"}, "firmware": "3.22"})", 0,
         "0c000502"},
        {"inquiry",
         R"({"inquiry": {"deviceType": 12, "vendor": "QZ", "product": "KA214i MK9"}, "firmware": "3.22"})", 8,
         "515a2020202020204b4132313469204d4b39202020202020332e3232"},
        {"deviceIdentification", R"({"uniqueId": "60a5e17000000000000000000000c0a2"})", 0,
         "008300140103001060a5e17000000000000000000000c0a2"},
    };
    const std::map<std::string, json> base = {
        {"identifyPhysicalDevice", json::parse(R"({"number": 0})")},
    };
    for (const Case& c : cases) {
        json entry = base.count(c.command) ? base.at(c.command) : json::object();
        entry.merge_patch(json::parse(c.description));
        const std::vector<std::uint8_t> want = hexBytes(c.bytes);
        const std::vector<std::uint8_t> got = answerFor(c.command, entry);
        ASSERT_LE(c.offset + want.size(), got.size()) << c.command << " " << c.description;
        EXPECT_EQ(
            std::vector<std::uint8_t>(got.begin() + static_cast<std::ptrdiff_t>(c.offset),
                                      got.begin() + static_cast<std::ptrdiff_t>(c.offset + want.size())),
            want)
            << c.command << " " << c.description << " at " << c.offset;
    }
}

TEST(ArrayEncoder, StatisticsCountersSitAtTheirOffsets) {
    // Name, offset and width of each counter of the statistics buffer.
    const struct {
        const char* name;
        std::size_t offset, width;
    } counters[] = {
        {"abortedCommands", 202, 2},
        {"badTargetErrors", 206, 2},
        {"eccRecoveredReadErrors", 88, 8},
        {"formatErrors", 162, 2},
        {"hardReadErrors", 80, 4},
        {"hardWriteErrors", 104, 4},
        {"hardwareErrors", 200, 2},
        {"hotPlugCount", 182, 4},
        {"mediaFailures", 198, 2},
        {"notReadyErrors", 166, 4},
        {"otherTimeOuts", 152, 2},
        {"scsiBusFaults", 178, 4},
        {"sectorsRead", 72, 8},
        {"sectorsWritten", 96, 8},
        {"seekCount", 112, 8},
        {"seekErrors", 120, 8},
        {"spinUpErrors", 156, 2},
        {"drqTimeOuts", 150, 2},
        {"retryRecoveredReadErrors", 84, 4},
        {"retryRecoveredWriteErrors", 108, 4},
        {"failedReadRecovers", 158, 2},
        {"failedWriteRecovers", 160, 2},
        {"serviceMinutes", 68, 4},
    };
    for (const auto& c : counters) {
        json drive = {{"counters", {{c.name, 0x0102030405060708ULL}}}};
        const std::vector<std::uint8_t> got = answerFor("statistics", drive);
        std::vector<std::uint8_t> want(256, 0);
        for (std::size_t i = 0; i < c.width; ++i) want[c.offset + i] = static_cast<std::uint8_t>(8 - i);
        EXPECT_EQ(got, want) << c.name;
    }
}

TEST(ArrayEncoder, OverridesRewriteRawBytesPerCommandAndPerIndex) {
    const json controller = json::parse(R"({"boardId": 1, "overrides": {
        "identifyController": [{"offset": 162, "hex": "f0ff"}, {"offset": 514, "hex": "aabbccdd"}],
        "logicalDriveStatus[2]": [{"offset": 1016, "hex": "fc05"}]}})");
    std::vector<std::uint8_t> id =
        answerBuffer(controller, "identifyController", -1, identifyControllerValues(controller), 516);
    EXPECT_EQ(id[162], 0xF0);
    EXPECT_EQ(id[163], 0xFF);
    EXPECT_EQ(id[514], 0xAA);
    EXPECT_EQ(id[515], 0xBB);  // cut at the end of the buffer
    std::vector<std::uint8_t> other =
        answerBuffer(controller, "logicalDriveStatus", 1, logicalDriveStatusValues({}), 1536);
    std::vector<std::uint8_t> two =
        answerBuffer(controller, "logicalDriveStatus", 2, logicalDriveStatusValues({}), 1536);
    EXPECT_EQ(other[1016], 0);
    EXPECT_EQ(two[1016], 0xFC);
    EXPECT_EQ(two[1017], 0x05);
    // A shorter request gets the start of the buffer.
    EXPECT_EQ(
        answerBuffer(controller, "identifyController", -1, identifyControllerValues(controller), 30).size(),
        30u);
}

}  // namespace
}  // namespace arraysim
