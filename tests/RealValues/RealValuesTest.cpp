// real32 and real64 values from a plug-in on CmpiCpp through the host, from
// the server's host.json, and through cimhost's text and JSON forms, typed
// and exact both ways.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "CimValue.h"
#include "CmpiCpp.h"
#include "Host.h"
#include "PathText.h"
#include "RunProgram.h"
#include "SimState.h"
#include "SystemPaths.h"
#include "WorkingCopy.h"

using nlohmann::json;

namespace {

const std::string kRegistrations = std::string(VRK_BUILD_DIR) + "/lib/cimom-realvalues";
const char kReals[] = "root/qzx:VRKTest_Reals.InstanceID=\"QZX:VRKTest_Reals:1\"";

// Each test gets its own fixture object and so its own temporary server, with VRKTest_Reals served
// by the plug-in and VRKTest_CannedReals by the server's settings.
class RealValues : public ::testing::Test {
protected:
    void SetUp() override {
        VRK::sys::setRoot(server.root());
        // Load and Weights name their type beside the value, while Mean is a bare number whose
        // type the host has to choose. The nullptr in Weights is a null element, not the end of
        // the list.
        vrksim::set("host.classes.root/qzx:VRKTest_CannedReals",
                    {{"keys", {"InstanceID"}},
                     {"instances",
                      {{{"InstanceID", "c1"},
                        {"Load", {{"type", "real32"}, {"value", 0.3}}},
                        {"Mean", 2.25},
                        {"Weights", {{"type", "real64[]"}, {"value", {0.5, nullptr, 1e-300}}}}}}}});
    }
    // Runs before the members are destroyed, so the process-wide root stops naming the server's
    // directory while that directory still exists.
    void TearDown() override { VRK::sys::setRoot(""); }

    vrkcimom::HostConfig config() {
        vrkcimom::HostConfig c;
        c.registrationDirs = {kRegistrations};
        return c;
    }
    CmpiCpp::CmpiInstance onlyInstance(vrkcimom::Host& host, const std::string& path) {
        vrkcimom::Path op = vrkcimom::makePath(host.broker(), vrkcimom::parsePath(path));
        std::vector<vrkcimom::Instance> found = host.enumerateInstances(op.get());
        // This check does not stop the function. With nothing found, at(0) below throws and the
        // test fails there instead of reading past the end.
        EXPECT_EQ(found.size(), 1u);
        // `found` releases its instances on return, so the caller is given a clone, which adopt
        // takes over.
        return CmpiCpp::CmpiInstance::adopt(found.at(0)->ft->clone(found.at(0).get(), nullptr));
    }

    // cimhost on this server with these registrations; its output lines.
    std::vector<std::string> cimhost(std::vector<std::string> args, int expectedStatus = 0) {
        // Inserted in front, so the command line reads program, --root, --registrations and then
        // the caller's own arguments.
        args.insert(args.begin(), {std::string(VRK_BUILD_DIR) + "/bin/cimhost", "--root", server.root(),
                                   "--registrations", kRegistrations});
        vrktest::ProgramResult r = vrktest::runProgram(args);
        EXPECT_EQ(r.status, expectedStatus) << r.out;
        std::vector<std::string> lines;
        std::istringstream in(r.out);
        // getline drops the line ends and adds no empty line for a final one, so a size of 1 means
        // exactly one line was printed.
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    vrkcimom::TemporaryServer server{"standard"};
};

TEST_F(RealValues, PluginPropertiesAndMethodArgumentsKeepTheirTypeAndValue) {
    vrkcimom::Host host(config());
    CmpiCpp::CmpiInstance reals = onlyInstance(host, "root/qzx:VRKTest_Reals");
    EXPECT_EQ(reals.getProperty("Percent").getType(), CMPI_real32);
    // Compared for equality, not nearness: nothing on the way computes with the value, so the very
    // float of the literal has to come back.
    EXPECT_EQ(static_cast<float>(reals.getProperty("Percent")), 42.7f);
    EXPECT_EQ(reals.getProperty("Ratio").getType(), CMPI_real64);
    EXPECT_EQ(static_cast<double>(reals.getProperty("Ratio")), 0.1);
    CmpiCpp::CmpiArray samples = reals.getProperty("Samples");
    EXPECT_EQ(samples.getType(), CMPI_real32);
    EXPECT_EQ(static_cast<float>(samples.getElementAt(2)), -0.25f);
    EXPECT_TRUE(samples.getElementAt(1).isNull());

    CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(CmpiCpp::CmpiBroker(host.broker()));
    // The f suffix matters: 0.5f is sent as a real32, the 0.2 below as a real64, which are the
    // types Scale reads.
    in.setArg("Factor", 0.5f);
    in.setArg("Offset", 0.2);
    vrkcimom::Path op = vrkcimom::makePath(host.broker(), vrkcimom::parsePath(kReals));
    vrkcimom::MethodResult r = host.invokeMethod(op.get(), "Scale", in.toCMPI());
    // An assertion that ends the test, because the next line dereferences the return value.
    ASSERT_TRUE(r.returnValue);
    CmpiCpp::CmpiData returned(r.returnValue->get());
    EXPECT_EQ(returned.getType(), CMPI_real64);
    // The sum is computed here as the plug-in computes it. In double it is 0.30000000000000004, so
    // a comparison with 0.3 would fail.
    EXPECT_EQ(static_cast<double>(returned), 0.1 + 0.2);
    CmpiCpp::CmpiData scaled = CmpiCpp::CmpiArgs(r.out.get()).getArg("Scaled");
    EXPECT_EQ(scaled.getType(), CMPI_real32);
    // Halving a float changes only its exponent, so no rounding enters the product.
    EXPECT_EQ(static_cast<float>(scaled), 42.7f * 0.5f);

    // An argument of the wrong type reaches the plug-in as it was sent.
    CmpiCpp::CmpiArgs wrong = CmpiCpp::makeCmpiArgs(CmpiCpp::CmpiBroker(host.broker()));
    // Without the suffix this is a double and goes out as a real64. 0.5 is exact in both widths,
    // so only the type can cause the refusal.
    wrong.setArg("Factor", 0.5);
    wrong.setArg("Offset", 0.2);
    try {
        host.invokeMethod(op.get(), "Scale", wrong.toCMPI());
        ADD_FAILURE() << "a real64 was read as a real32";
    } catch (const vrkcimom::HostError& e) {
        // The status thrown inside the plug-in arrives as the host's own exception with its code
        // kept.
        EXPECT_EQ(e.rc(), CMPI_RC_ERR_TYPE_MISMATCH);
    }
}

TEST_F(RealValues, HostJsonValuesAreTypedAsWritten) {
    vrkcimom::Host host(config());
    CmpiCpp::CmpiInstance canned = onlyInstance(host, "root/qzx:VRKTest_CannedReals");
    EXPECT_EQ(canned.getProperty("Load").getType(), CMPI_real32);
    // The JSON 0.3 is read as a double; narrowed to real32 it has to be the same float as the
    // literal 0.3f.
    EXPECT_EQ(static_cast<float>(canned.getProperty("Load")), 0.3f);
    EXPECT_EQ(canned.getProperty("Mean").getType(), CMPI_real64);  // a plain JSON real
    EXPECT_EQ(static_cast<double>(canned.getProperty("Mean")), 2.25);
    // The null element prints as nothing between its commas. 1e-300 is far below the smallest
    // float, so it would turn into 0 if the array passed through real32.
    EXPECT_EQ(canned.getProperty("Weights").str(), "{0.5,,1e-300}");
}

TEST_F(RealValues, RealKeysPrintAsTheyParse) {
    vrkcimom::Host host(config());
    // The path is only parsed and printed, with no request made for it, so the class need not
    // exist on the server.
    const std::string text = "root/qzx:VRKTest_Keyed.Ratio=0.1,Small=-2.5e-300";
    vrkcimom::Path op = vrkcimom::makePath(host.broker(), vrkcimom::parsePath(text));
    EXPECT_EQ(CmpiCpp::CmpiObjectPath(op.get()).getKey("Ratio").getType(), CMPI_real64);
    // The text must come back unchanged, so 0.1 may not be printed as 0.10000000000000001, nor the
    // exponent be lost.
    EXPECT_EQ(vrkcimom::pathText(op.get()), text);
    // A real32 key prints as the float it is.
    CmpiCpp::CmpiObjectPath level =
        CmpiCpp::makeCmpiObjectPath(CmpiCpp::CmpiBroker(host.broker()), "root/qzx", "K");
    CMPIValue v;
    v.real32 = 0.1f;
    CMPIObjectPath* raw = level.toMutableCMPI();
    // Added through the C function table, where the type is passed explicitly beside the value.
    // Widened to double, 0.1f is 0.10000000149011612, which must not appear in the text.
    raw->ft->addKey(raw, "Level", &v, CMPI_real32);
    EXPECT_EQ(vrkcimom::pathText(level.toCMPI()), "root/qzx:K.Level=0.1");
}

TEST_F(RealValues, CimhostPrintsAndParsesThemTyped) {
    // Text: the shortest form that reads back to the value.
    std::vector<std::string> text = cimhost({"gi", kReals});
    // Matches whole lines, indentation and semicolon included, wherever they stand in the output.
    auto has = [&](const std::string& line) {
        return std::find(text.begin(), text.end(), line) != text.end();
    };
    EXPECT_TRUE(has("    Percent = 42.7;"));
    EXPECT_TRUE(has("    Ratio = 0.1;"));
    EXPECT_TRUE(has("    Samples = {1.5, NULL, -0.25};"));

    std::vector<std::string> lines = cimhost({"--json", "ei", "root/qzx:VRKTest_CannedReals"});
    ASSERT_EQ(lines.size(), 1u);
    json canned = json::parse(lines[0])["properties"];
    // JSON numbers compare as doubles, so Load has to be printed as 0.3; the widened float
    // 0.30000001192092896 would not be equal.
    EXPECT_EQ(canned["Load"], json({{"type", "real32"}, {"value", 0.3}}));
    EXPECT_EQ(canned["Mean"], json({{"type", "real64"}, {"value", 2.25}}));
    EXPECT_EQ(canned["Weights"], json({{"type", "real64[]"}, {"value", {0.5, nullptr, 1e-300}}}));

    // Each method argument is written Name=type:value. The return value is 0.1 + -0.1, which is
    // exactly 0.
    lines = cimhost({"--json", "cm", kReals, "Scale", "Factor=real32:0.5", "Offset=real64:-0.1"});
    ASSERT_EQ(lines.size(), 1u);
    json answer = json::parse(lines[0]);
    EXPECT_EQ(answer["returnValue"], json({{"type", "real64"}, {"value", 0.0}}));
    EXPECT_EQ(answer["out"]["Scaled"]["type"], "real32");
    // Read back as a double and narrowed, the printed number must give the original float, about
    // 21.35.
    EXPECT_EQ(static_cast<float>(answer["out"]["Scaled"]["value"].get<double>()), 42.7f * 0.5f);

    // Values a real type cannot hold are refused, not stored as infinity.
    for (const char* bad : {"Factor=real32:1e39", "Factor=real32:nan", "Factor=real32:0.5x"})
        EXPECT_TRUE(cimhost({"cm", kReals, "Scale", bad, "Offset=real64:0"}, 1).empty()) << bad;
}

}  // namespace
