#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <functional>
#include <memory>

#include "ComputerSystemLedMRA.h"
#include "ComputerSystemMRA.h"
#include "LogCapture.h"
#include "SimState.h"
#include "SmbiosDescription.h"
#include "TempServer.h"

namespace {

std::string server(const char* name) { return std::string(VRK_SOURCE_DIR) + "/sim/servers/" + name; }

using Getter = std::function<int(ComputerSystemMRADataObject&, std::string&)>;
struct TextCase {
    const char* name;
    Getter get;
    const char* standard;
    const char* partitionable;
};

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += (s.empty() ? "" : ",") + t;
    return s;
}

class ComputerSystemMRATest : public ::testing::Test {
protected:
    Logger logger{"test"};
    std::unique_ptr<ComputerSystemMRA> mra{computerSystemMRAFactory(logger)};
};

}  // namespace

TEST_F(ComputerSystemMRATest, TextsOfBothReferenceServers) {
    const TextCase cases[] = {
        {"product name", &ComputerSystemMRADataObject::getSystemProductName, "Genvera RX36 Mk9",
         "PX16 Partitionable Server"},
        {"manufacturer", &ComputerSystemMRADataObject::getManufacturer, "QZX", "QZX"},
        {"serial", &ComputerSystemMRADataObject::getSystemSerialNumber, "VRT0000001", "QZXPX160001"},
        {"uuid", &ComputerSystemMRADataObject::getSystemUUID, "8A9F2C10-4D3E-4B6A-9C21-5E7F00A1B2C3",
         "1F2E3D4C-5B6A-4978-8796-A5B4C3D2E1F0"},
        {"virtual serial", &ComputerSystemMRADataObject::getSystemVirtualSerialNumber, "QZX5401ABC", ""},
        {"virtual uuid", &ComputerSystemMRADataObject::getSystemVirtualUUID,
         "30373139-3635-5A43-4A35-343031414243", ""},
        {"version", &ComputerSystemMRADataObject::getSystemHWVersion, "B", "1"},
        {"sku", &ComputerSystemMRADataObject::getSystemSKUNumber, "QZS-36190-01", "PX16-SKU-0001"},
        {"product id", &ComputerSystemMRADataObject::getSystemProductID, "QZP-36190-A", "PX16-BASE"},
        {"asset tag", &ComputerSystemMRADataObject::getSystemAssetTag, "RACK-7\\x1B", "not set"},
        {"chassis text",
         static_cast<int (ComputerSystemMRADataObject::*)(std::string&)>(
             &ComputerSystemMRADataObject::getChassisType),
         "Rack Mount Chassis", "Blade Enclosure"},
        {"bios date", &ComputerSystemMRADataObject::getBiosReleaseDate, "2015.12.27", "1917.03.14"},
        {"mac", &ComputerSystemMRADataObject::getSystemMACAddress, "02:5a:4b:0b:1c:2d", "06:5a:4b:0b:9e:01"},
        {"partition", &ComputerSystemMRADataObject::getPartitionNumber, "", "1"},
        {"solution", &ComputerSystemMRADataObject::getSolutionName, "Nubrix Gridmont v2.1.3", ""},
        {"os name", &ComputerSystemMRADataObject::getHostOSName, "VMkernel", "VMkernel"},
        {"os version", &ComputerSystemMRADataObject::getHostOSVersion, "5.5.0", "5.5.0"},
        {"os description", &ComputerSystemMRADataObject::getHostOSDescription, "#1 SMP Release build-1331820",
         "#1 SMP Release build-1331820"},
        {"other type", &ComputerSystemMRADataObject::getOtherTypeDescription, "Embedded", "Embedded"},
    };
    for (const char* name : {"standard", "partitionable"}) {
        vrksim::TempServer srv(server(name));
        ComputerSystemMRADataObject data(logger);
        ASSERT_EQ(mra->getFirstData(true, data), 0);
        bool standard = std::string(name) == "standard";
        for (const auto& c : cases) {
            std::string out = "unset";
            EXPECT_EQ(c.get(data, out), 0) << name << " " << c.name;
            std::string want = standard ? c.standard : c.partitionable;
            if (std::string(c.name).find("uuid") != std::string::npos) {  // the reader's letter case
                for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            }
            EXPECT_EQ(out, want) << name << " " << c.name;
        }
    }
}

TEST_F(ComputerSystemMRATest, NumbersAndListsOfBothReferenceServers) {
    {
        vrksim::TempServer srv(server("standard"));
        ComputerSystemMRADataObject data(logger);
        mra->getFirstData(false, data);
        int type = -1;
        data.getChassisType(type);
        EXPECT_EQ(type, 23);
        TPMStatusEnum tpm;
        data.getTPMStatus(tpm);
        EXPECT_EQ(tpm, 1);  // status bits 3
        std::vector<std::string> cpld;
        bool scaleOut = true;
        EXPECT_EQ(data.getCPLDFirmwareVersion(cpld, scaleOut), 0);
        EXPECT_EQ(joined(cpld), "0x34");
        EXPECT_FALSE(scaleOut);
        bool flag = true;
        data.get_isKorrowind(flag);
        EXPECT_FALSE(flag);
        EXPECT_FALSE(mra->is_TMQ());
        shutdownCauseEnum cause;
        EXPECT_EQ(data.getShutdownCause(cause), 0);
        EXPECT_EQ(cause, 3);
        EXPECT_EQ(data.getPostErrOccurred(flag), 0);
        EXPECT_TRUE(flag);
        std::vector<unsigned char> codes;
        std::vector<std::string> messages;
        data.getPostErrorCodes(codes);
        data.getPostErrorMessages(messages);
        EXPECT_EQ(codes, std::vector<unsigned char>{162});
        EXPECT_EQ(joined(messages), "POST Error: 162-Memory configuration changed");
        EXPECT_EQ(data.getIncludedInSolution(flag), 0);
        EXPECT_TRUE(flag);
        operatingSystemEnum os;
        data.getOSType(os);
        EXPECT_EQ(os, 1);
        ComputerSystemChassisMRADataObject blade(logger);
        EXPECT_EQ(mra->getFirstBladeData(false, blade), 2);
    }
    {
        vrksim::TempServer srv(server("partitionable"));
        ComputerSystemMRADataObject data(logger);
        mra->getFirstData(false, data);
        int type = -1;
        data.getChassisType(type);
        EXPECT_EQ(type, 28);  // 29 is written as 28
        TPMStatusEnum tpm;
        data.getTPMStatus(tpm);
        EXPECT_EQ(tpm, 4);
        std::vector<std::string> cpld;
        bool scaleOut = false;
        data.getCPLDFirmwareVersion(cpld, scaleOut);
        EXPECT_EQ(joined(cpld), "0x12,0x05");
        EXPECT_TRUE(scaleOut);
        bool flag = false;
        data.get_isKorrowind(flag);
        EXPECT_TRUE(flag);
        EXPECT_TRUE(mra->is_TMQ());
        shutdownCauseEnum cause = SHUTDOWN_CAUSE_4;
        EXPECT_EQ(data.getShutdownCause(cause), 0);
        EXPECT_EQ(cause, 0);
        EXPECT_EQ(data.getPostErrOccurred(flag), 0);
        EXPECT_FALSE(flag);
        EXPECT_EQ(data.getIncludedInSolution(flag), 0);
        EXPECT_FALSE(flag);

        // Two blade records; the second carries the chassis lock bit.
        ComputerSystemChassisMRADataObject blade(logger);
        std::vector<std::string> serials;
        for (int rc = mra->getFirstBladeData(false, blade); rc == 0;
             rc = mra->getNextBladeData(false, blade)) {
            std::string serial, version, product;
            int btype = 0;
            unsigned int oem = 0;
            blade.getChassisSerialNumber(serial);
            blade.getChassisVersion(version);
            blade.getChassisProductName(product);
            blade.getChassisType(btype);
            blade.getChassisOEMInformation(oem);
            serials.push_back(serial + "/" + std::to_string(btype) + "/" + std::to_string(oem));
            EXPECT_EQ(version, "PX16 Compute Blade");
            EXPECT_EQ(product, version);
        }
        // The bay number sits in the top byte of the OEM-defined word.
        EXPECT_EQ(joined(serials), "QZXBLD0001/28/16777216,QZXBLD0002/28/33554432");
    }
}

// A serial number of blanks only reads as none wherever the table holds
// one: the system's, the virtual identity's (so it compares with the
// system's as an empty one does) and every blade's.
TEST_F(ComputerSystemMRATest, SerialNumbersOfBlanksOnlyReadAsNone) {
    const struct {
        const char* server;
        const char* system;
        const char* virtualId;  // nullptr: as the server holds it
        const char* serial;
        const char* virtualSerial;
    } cases[] = {
        // Two serials of blanks of different lengths are one missing serial,
        // so the system's is no virtual serial number.
        {"standard", " ", "        ", "", ""},
        {"standard", "QZX5401ABC", " \t \r\n", "", "QZX5401ABC"},
        {"standard", "\t\t", "VRT0000001", "VRT0000001", ""},
        {"partitionable", "          ", nullptr, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.server) + " \"" + c.system + "\"");
        vrksim::TempServer srv(server(c.server));
        vrktest::rewriteSmbios(srv.dir(), [&](vrksim::json& structures) {
            for (vrksim::json& structure : structures) {
                const int type = structure["type"];
                const char* serial = type == 1     ? c.system
                                     : type == 226 ? c.virtualId
                                     : type == 3   ? "   "
                                                   : nullptr;
                if (!serial) continue;
                for (vrksim::json& field : structure["fields"])
                    if (field[0] == "Serial Number") field[2] = serial;
            }
        });
        ComputerSystemMRADataObject data(logger);
        ASSERT_EQ(mra->getFirstData(true, data), 0);
        std::string serial = "unset", virtualSerial = "unset";
        data.getSystemSerialNumber(serial);
        data.getSystemVirtualSerialNumber(virtualSerial);
        EXPECT_EQ(serial, c.serial);
        EXPECT_EQ(virtualSerial, c.virtualSerial);
        ComputerSystemChassisMRADataObject blade(logger);
        int blades = 0;
        for (int rc = mra->getFirstBladeData(false, blade); rc == 0;
             rc = mra->getNextBladeData(false, blade)) {
            ++blades;
            std::string bladeSerial = "unset";
            blade.getChassisSerialNumber(bladeSerial);
            EXPECT_EQ(bladeSerial, "");
        }
        EXPECT_EQ(blades, std::string(c.server) == "partitionable" ? 2 : 0);
    }
}

TEST_F(ComputerSystemMRATest, CompatibilityFlagFileForcesThePlatformOnlyWhenRootOwned) {
    vrksim::TempServer srv(server("standard"));
    srv.write("tmp/CIMPAT.text", "");
    if (geteuid() == 0) {
        EXPECT_TRUE(mra->is_TMQ());
        ComputerSystemChassisMRADataObject blade(logger);
        ASSERT_EQ(mra->getFirstBladeData(false, blade), 0);
        unsigned int oem = 0;
        blade.getChassisOEMInformation(oem);
        EXPECT_EQ(oem, 0x01000000u);
        EXPECT_EQ(mra->getNextBladeData(false, blade), 2);
        ComputerSystemMRADataObject data(logger);
        mra->getFirstData(false, data);
        std::string serial;
        data.getSystemSerialNumber(serial);
        EXPECT_EQ(serial, "QZX5401ABC");  // the virtual-id record is not used then
        ASSERT_EQ(chown((srv.dir() + "/tmp/CIMPAT.text").c_str(), 65534, 65534), 0);
        EXPECT_FALSE(mra->is_TMQ());
    }
    srv.remove("tmp/CIMPAT.text");
    ASSERT_EQ(symlink((srv.dir() + "/sim/server.conf").c_str(), (srv.dir() + "/tmp/CIMPAT.text").c_str()), 0);
    EXPECT_FALSE(mra->is_TMQ());
}

TEST_F(ComputerSystemMRATest, MissingSourcesLeaveDefaults) {
    vrksim::TempServer srv(server("standard"));
    srv.remove("vmfs/devices/char/mem/smbios");
    vrksim::set("bmc.reachable", false);
    LogCapture logs;
    ComputerSystemMRADataObject data(logger);
    EXPECT_EQ(mra->getFirstData(false, data), 0);
    EXPECT_TRUE(logs.contains("could not find SMBios, ensure root permission"));
    EXPECT_TRUE(logs.contains("getFirstData() Forceget:no"));
    std::string text = "x";
    data.getSystemProductName(text);
    EXPECT_EQ(text, "");
    data.getSystemAssetTag(text);
    EXPECT_EQ(text, "not set");
    TPMStatusEnum tpm;
    data.getTPMStatus(tpm);
    EXPECT_EQ(tpm, 1);
    EXPECT_EQ(data.getSolutionName(text), 1);
    shutdownCauseEnum cause;
    EXPECT_EQ(data.getShutdownCause(cause), 1);
    bool flag;
    EXPECT_EQ(data.getPostErrOccurred(flag), 1);
    EXPECT_EQ(mra->updateSolutionInfo(data), 1);
    EXPECT_FALSE(mra->is_TMQ());
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(ComputerSystemMRATest, FailuresPartWayAndRefreshes) {
    vrksim::TempServer srv(server("standard"));
    vrksim::Fault fault;
    fault.rc = 9;
    fault.mode = vrksim::Fault::Mode::Nth;
    fault.n = 2;
    vrksim::setFault("bmc.BMC_RKL_get_entry", fault);
    vrksim::setFault("bmc.BMC_EV_get[ZKHRN11]", vrksim::Fault{vrksim::Fault::Mode::Always, 0, 9, 0, {}});
    ComputerSystemMRADataObject data(logger);
    EXPECT_EQ(mra->getFirstData(false, data), 0);
    shutdownCauseEnum cause;
    EXPECT_EQ(data.getShutdownCause(cause), 1);
    std::string name;
    EXPECT_EQ(data.getSolutionName(name), 1);
    vrksim::clearFaults();
    vrksim::set("bmc.romvars.ZKHRN11", "00");
    EXPECT_EQ(mra->updateSolutionInfo(data), 0);
    EXPECT_EQ(data.getSolutionName(name), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(vrksim::balance("bmc.handle"), 0);
}

TEST_F(ComputerSystemMRATest, DataObjectCopiesAndSetters) {
    LogCapture logs;
    ComputerSystemMRADataObject data(logger);
    EXPECT_TRUE(logs.contains("cxtor()", "test:ComputerSystemMRADataObject"));
    data.setHostOSCaption("ESXi");
    data.setLastBootUpTime(1234);
    ComputerSystemMRADataObject copy(data);
    data.setHostOSCaption("changed");
    std::string caption;
    long boot = 0;
    copy.getHostOSCaption(caption);
    copy.getLastBootUpTime(boot);
    EXPECT_EQ(caption, "ESXi");
    EXPECT_EQ(boot, 1234);
    EXPECT_TRUE(logs.contains("VMware setLastBootUpTime"));
    EXPECT_TRUE(logs.contains("VMware getLastBootUpTime"));
}

TEST_F(ComputerSystemMRATest, Leds) {
    vrksim::TempServer srv(server("standard"));
    std::unique_ptr<ComputerSystemLedMRA> leds(computerSystemLedMRAFactory(logger));
    ComputerSystemMRALedDataObject led;
    std::vector<std::string> seen;
    for (int rc = leds->getFirstData(false, led); rc == 0; rc = leds->getNextData(false, led)) {
        int type = 0, state = 0;
        led.getComputerSystemLedType(type);
        led.getComputerSystemLedState(state);
        seen.push_back(std::to_string(type) + ":" + std::to_string(state));
    }
    EXPECT_EQ(joined(seen), "1:1,4:2");
    vrksim::set("bmc.reachable", false);
    std::unique_ptr<ComputerSystemLedMRA> none(computerSystemLedMRAFactory(logger));
    EXPECT_EQ(none->getFirstData(false, led), 2);
}
