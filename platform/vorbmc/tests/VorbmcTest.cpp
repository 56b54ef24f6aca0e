#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Hex.h"
#include "SimState.h"
#include "TempServer.h"
#include "vorbmc.h"

namespace {

class VorbmcTest : public ::testing::Test {
protected:
    vrksim::TempServer server;
    BMC_handle h{};
    void open() { ASSERT_EQ(BMC_open(&h, 0, 98), 0); }
    void TearDown() override {
        BMC_close(&h);
        EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
        EXPECT_EQ(vrksim::balance("bmc.fru"), 0);
    }
};

}  // namespace

TEST_F(VorbmcTest, HandleRecordCarriesTheIdentity) {
    vrksim::set("bmc.interfaceType", 11);
    vrksim::set("bmc.productId", 0x1002);
    vrksim::set("bmc.guid", std::string(80, 'g'));  // longer than the field
    open();
    unsigned char raw[BMC_HANDLE_SIZE];
    std::memcpy(raw, &h, sizeof raw);
    uint32_t type;
    uint16_t product;
    std::memcpy(&type, raw + 4, 4);
    std::memcpy(&product, raw + 10, 2);
    EXPECT_EQ(type, 11u);
    EXPECT_EQ(product, 0x1002);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(raw + 32)), BMC_GUID_MAX - 1u);
    EXPECT_EQ(BMC_close(&h), 0);
    EXPECT_EQ(BMC_close(&h), BMC_E_NOT_OPEN);
}

TEST_F(VorbmcTest, OpenFailuresAndErrorTexts) {
    vrksim::setFault("bmc.BMC_open[97]", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 7, 0, {}});
    EXPECT_EQ(BMC_open(&h, 0, 97), 7);
    EXPECT_EQ(BMC_open(&h, 0, 1), 0);
    BMC_close(&h);
    vrksim::set("bmc.reachable", false);
    EXPECT_EQ(BMC_open(&h, 0, 1), BMC_E_UNREACHABLE);
    EXPECT_STREQ(BMC_strerror(BMC_E_UNREACHABLE), "BMC not reachable");
    EXPECT_STREQ(BMC_strerror(12345), "BMC interface error");
}

TEST_F(VorbmcTest, RomVariablesAreBoundedByTheCallersLength) {
    vrksim::set("bmc.romvars.ZKSBKT", std::string(600, 'f'));  // 300 bytes stored
    open();
    unsigned char buffer[260];
    std::memset(buffer, 0, sizeof buffer);
    uint16_t length = 256;
    EXPECT_EQ(BMC_EV_get(&h, "ZKSBKT", buffer, &length), 0);
    EXPECT_EQ(length, 256);
    EXPECT_EQ(buffer[255], 0xFF);
    EXPECT_EQ(buffer[256], 0x00);
    length = 4;
    EXPECT_EQ(BMC_EV_get(&h, "NOPE", buffer, &length), BMC_E_EV_NOT_FOUND);
    const unsigned char value[] = {1, 2, 3};
    EXPECT_EQ(BMC_EV_set(&h, "NEW", value, 3), 0);
    EXPECT_EQ(vrksim::get("bmc.romvars.NEW")->get<std::string>(), "010203");
    EXPECT_EQ(vrksim::calls("BMC_EV_set").back().bytes, std::vector<unsigned char>(value, value + 3));
    EXPECT_EQ(BMC_open_TUBO(&h), 0);
    EXPECT_EQ(BMC_close_TUBO(&h), 0);
    EXPECT_EQ(vrksim::balance("bmc.tubo"), 0);
}

TEST_F(VorbmcTest, LocationTextsRoundTrip) {
    physloc_t l = {{0x85, 0xFF, 3, 0xFF, 1, 2, 0, 0xFF}};
    char text[BMC_PHYSLOC_STR_MAX + 1];
    std::memset(text, 'z', sizeof text);
    ASSERT_EQ(BMC_physloc_to_str(l, text), 0);
    EXPECT_STREQ(text, "85FF03FF010200FF");
    physloc_t back;
    ASSERT_EQ(BMC_str_to_physloc(text, &back), 0);
    EXPECT_EQ(std::memcmp(back.byte, l.byte, 8), 0);
    for (const char* bad : {"", "85FF", "85FF03FF010200FFAA", "85FF03FF010200FG"}) {
        EXPECT_NE(BMC_str_to_physloc(bad, &back), 0) << bad;
        EXPECT_EQ(std::memcmp(back.byte, BMC_physloc_NULL.byte, 8), 0);
    }
}

TEST_F(VorbmcTest, SensorRecordsReadingsFruAndCells) {
    vrksim::set("bmc.sdrs",
                vrksim::json::array({
                    {{"raw", "0100510133"}, {"sensorType", 12}, {"oemExtension", true}, {"name", "Memory"}},
                    {{"raw", "020051110000000000000000200103"}, {"name", "DIMM 1 with a long name"}},
                }));
    vrksim::set("bmc.sensorReadings", {{"0", {3, 5}}});
    vrksim::set("bmc.fru", {{"1", {{"rc", 0x601}, {"spdKind", 3}, {"moduleSize", 1024}}}});
    vrksim::set("bmc.cells",
                {{"3", {{"physloc", "91FFFFFF03FFFFFF"}, {"dimms", {{1, 30, 2, 0}, {2, 30, 3, 0xFF}}}}}});
    open();
    ASSERT_EQ(h.nSDRs, 2u);
    EXPECT_EQ(h.sdrs[0].recordType, 1);
    EXPECT_EQ(h.sdrs[0].sensorType, 12);
    EXPECT_TRUE(h.sdrs[0].hasOemExtension);
    EXPECT_EQ(h.sdrs[1].recordType, 0x11);
    EXPECT_EQ(h.sdrs[1].entityId, 0x20);
    EXPECT_STREQ(h.sdrs[1].name, "DIMM 1 with a lo");

    BMC_sensor_reading r;
    for (int want : {3, 5, 5}) {
        ASSERT_EQ(BMC_sensor_read(&h, &h.sdrs[0], &r), 0);
        EXPECT_EQ(r.raw[0], want);
    }
    vrksim::setFault("bmc.BMC_sensor_read[0]",
                     vrksim::Fault{vrksim::Fault::Mode::Once, 0, BMC_E_EAGAIN, 0, {}});
    EXPECT_EQ(BMC_sensor_read(&h, &h.sdrs[0], &r), BMC_E_EAGAIN);

    BMC_FRU fru;
    EXPECT_EQ(BMC_FRU_read(&h, &h.sdrs[1], 255, &fru), BMC_E_FRU_PARTIAL);
    EXPECT_EQ(fru.spdKind, 3u);
    BMC_FRU_free(&fru);
    EXPECT_NE(BMC_FRU_read(&h, &h.sdrs[0], 255, &fru), 0);  // no FRU data for that record
    BMC_FRU_free(&fru);

    const BMC_CellInfo* cell = nullptr;
    ASSERT_EQ(BMC_CellInfo_get(&h, 3, &cell), 0);
    EXPECT_EQ(cell->physloc.byte[4], 3);
    ASSERT_EQ(cell->nDimms, 2u);
    EXPECT_EQ(cell->dimms[1].presence, 0xFF);
    EXPECT_NE(BMC_CellInfo_get(&h, 4, &cell), 0);
    EXPECT_NE(BMC_CellInfo_get(&h, 16, &cell), 0);
}

TEST_F(VorbmcTest, ManagementLogWalk) {
    vrksim::set("bmc.rkl",
                vrksim::json::array({{{"class", 5}, {"code", 9}, {"locationKind", 1}, {"socket", 2}},
                                     {{"class", 2}, {"code", 1}, {"text", "power lost"}}}));
    open();
    BMC_RKL_entry e{};
    std::vector<int> numbers;
    while (BMC_RKL_get_entry(&h, &e, 0) == 0 && e.entryNumber != -1) numbers.push_back(e.entryNumber);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    e.entryNumber = 0;
    BMC_RKL_get_entry(&h, &e, 0);
    EXPECT_EQ(e.entryClass, 5);
    EXPECT_EQ(e.code, 9);
    EXPECT_EQ(e.socket, 2);
}

TEST_F(VorbmcTest, EnclosureManagerCommandLine) {
    vrksim::set("bmc.enclosureManager", {{"rc", 0}, {"response", 4}, {"stdout", std::string(100, 'o')}});
    open();
    YB_CLI_command cmd{};
    std::strcpy(cmd.name, "MPEventGen");
    std::strcpy(cmd.options, "-e 1 -s 2");
    char out[10], err[10];
    YB_CLI_output o{sizeof out, out}, e{sizeof err, err};
    uint8_t response = 0;
    ASSERT_EQ(YB_CLI_Exec(&h, &cmd, &response, &o, &e), 0);
    EXPECT_EQ(response, 4);
    EXPECT_EQ(std::string(out), std::string(9, 'o'));
    EXPECT_EQ(vrksim::calls("YB_CLI_Exec").back().args, "MPEventGen\n-e 1 -s 2\n10 10");
    vrksim::setFault("bmc.YB_CLI_Exec",
                     vrksim::Fault{vrksim::Fault::Mode::Always, 0, YB_CLI_E_TIMEOUT, 0, {}});
    EXPECT_EQ(YB_CLI_Exec(&h, &cmd, &response, &o, &e), YB_CLI_E_TIMEOUT);
    o.buffer = nullptr;
    vrksim::clearFaults();
    EXPECT_EQ(YB_CLI_Exec(&h, &cmd, &response, &o, &e), YB_CLI_E_NULL_BUFFER);
}

// SPD bytes come from the memory document as it stands at each command:
// a document changed from outside shows at the next read.
TEST_F(VorbmcTest, SpdReadsFollowTheMemoryDocument) {
    auto withSpd = [](const std::string& hex) {
        return vrksim::json{{"modules", {{"2/3", {{"spd", hex}}}}}};
    };
    auto read = [this](uint8_t offset, uint8_t count, std::string& out) {
        const uint8_t request[] = {0xD8, 0x07, 0x01, 2, 3, offset, count};
        uint8_t response[16] = {};
        const int rc = BMC_CmdRsp(&h, request, sizeof request, response, sizeof response);
        out = vrksim::toHex(std::vector<unsigned char>(response + 1, response + 1 + count));
        return rc;
    };
    open();
    std::string bytes;
    vrksim::store("memory", withSpd("0A0B0C0D"));
    ASSERT_EQ(read(0, 4, bytes), BMC_OK);
    EXPECT_EQ(bytes, "0a0b0c0d");
    ASSERT_EQ(read(2, 4, bytes), BMC_OK);
    EXPECT_EQ(bytes, "0c0d0000");  // past the image: zero
    vrksim::store("memory", withSpd("1A1B"));
    ASSERT_EQ(read(0, 2, bytes), BMC_OK);
    EXPECT_EQ(bytes, "1a1b");
    vrksim::store("memory", vrksim::json{{"modules", vrksim::json::object()}});
    EXPECT_EQ(read(0, 2, bytes), BMC_E_BAD_ARGUMENT);
}
