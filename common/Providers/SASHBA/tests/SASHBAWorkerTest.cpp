// The SAS HBA plug-in's worker over scripted topology steps of the standard
// server, through the host: drives that go and come back (those without a
// serial number among them), logical drives and boxes the data library
// drops, the rebuild marker, and the alert indications of each kind of
// element; and, built in the test's process, what the provider gives back
// as it goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "CsmiSim.h"
#include "LogCapture.h"
#include "ProviderTeardown.h"
#include "SASHBASession.h"
#include "SasWithoutSerials.h"
#include "SimState.h"
#include "VRKSASHBAProvider.h"
#include "VRKUtil.h"
#include "WorkerPass.h"

using namespace sastest;
using json = nlohmann::json;

namespace {

const char kUnassigned[] = "5021EF700A1B2C01";  // QZD4A0010001, direct, bay 1, with a carrier

// Changes the simulated adapters' description in place.
void edit(const std::function<void(json&)>& change) {
    json doc = csmisim::description();
    change(doc);
    csmisim::storeDescription(doc);
}

json& device(json& doc, const std::string& address) {
    for (json& d : doc["adapters"][0]["devices"])
        if (d.value("sasAddress", "") == address) return d;
    throw std::runtime_error("no device " + address);
}

json& enclosure(json& doc) {
    for (json& d : doc["adapters"][0]["devices"])
        if (d.value("kind", "") == "enclosure") return d;
    throw std::runtime_error("no enclosure");
}

const char kSolidState[] = "5021EF700A1B2C02";  // QZS3B0020002, direct, bay 2, unassigned
const char kMember[] = "5021EF700A1B2C03";      // QZD4A0030003, a member of logical drive 1

}  // namespace

TEST(SASHBAWorker, APulledUnassignedDriveIsReportedThenRetiredWithEverythingItMade) {
    SASHBASession s;
    const std::size_t before = everything(s).size();
    s.enableIndications();
    EXPECT_EQ(s.performWork(), 0u);
    const auto first = s.eventIds("VRK_SASIndication");
    edit([](json& doc) { device(doc, kUnassigned)["present"] = false; });
    s.performWork();
    auto events = s.eventIds("VRK_SASIndication");
    ASSERT_EQ(events.size(), first.size() + 1);
    EXPECT_EQ(events.back(), "202") << "missing after OK";
    vrktest::expectAlertsDeclared(s.host());
    EXPECT_EQ(everything(s).size(), before) << "the drive's objects stay for one refresh";
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "QZD4A0010001").text("OperationalStatus"), "{6}");

    s.performWork();
    const auto after = everything(s);
    // Its ten objects, the pool link and the six carrier objects.
    EXPECT_EQ(after.size(), before - 17);
    EXPECT_EQ(naming(after, "QZD4A0010001"), 0u);
    EXPECT_EQ(s.eventIds("VRK_SASIndication").size(), events.size()) << "no event twice";

    // Back again: a new holder and a new set of objects.
    edit([](json& doc) { device(doc, kUnassigned)["present"] = true; });
    s.performWork();
    const auto back = everything(s);
    EXPECT_EQ(back.size(), before);
    // It came back at the first phy, and takes nothing of the RAID member
    // known only from the configuration.
    EXPECT_EQ(naming(back, "QZD4A0010001"), 16u) << "its 17 objects but the location, named by number";
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "QZD4A0010001").text("DriveConfiguration"), "4");
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "QZD4A0010001").text("OperationalStatus"), "{2}");
    EXPECT_EQ(s.eventIds("VRK_SASIndication").back(), "202") << "a returning OK drive is new: nothing sent";
}

TEST(SASHBAWorker, ALogicalDriveThatNoLongerAnswersIsRetiredWithItsLinks) {
    SASHBASession s;
    const auto before = everything(s);
    EXPECT_EQ(naming(before, "StorageVolume:2"), 8u) << "volume, setting, their five links and a member's";
    edit([](json& doc) {
        // The set count stays: the second set no longer answers.
        auto& raid = doc["adapters"][0]["raid"];
        raid["setCount"] = 2;
        raid["sets"].erase(1);
    });
    s.performWork();
    const auto after = everything(s);
    EXPECT_EQ(naming(after, "StorageVolume:2"), 0u);
    // The setting's key names the logical drive too.
    EXPECT_EQ(naming(after, "-StorageVolume:2"), 0u);
    for (const CimObject& link : s.enumerate("VRK_SASStoragePoolStorageVolume"))
        EXPECT_TRUE(link.has("SpaceConsumed"));
}

TEST(SASHBAWorker, ARebuildMarksItsDriveAndALogicalDriveChangeIsReported) {
    SASHBASession s;
    s.enableIndications();
    s.performWork();
    const std::size_t start = s.eventIds("VRK_SASIndication").size();
    edit([](json& doc) {
        auto& set = doc["adapters"][0]["raid"]["sets"][0];
        set["status"] = 2;
        set["drives"][0]["status"] = 1;
    });
    s.performWork();
    EXPECT_EQ(s.find("VRK_SASStorageExtent", "DeviceID", "QZD4A0030003").text("ExtentStatus"), "{11}");
    EXPECT_EQ(s.find("VRK_SASStorageVolume", "DeviceID", "StorageVolume:1").text("ExtentStatus"), "{11}");
    auto events = s.eventIds("VRK_SASIndication");
    ASSERT_EQ(events.size(), start + 1);
    EXPECT_EQ(events.back(), "103");
    edit([](json& doc) {
        auto& set = doc["adapters"][0]["raid"]["sets"][0];
        set["status"] = 0;
        set["drives"][0]["status"] = 0;
    });
    s.performWork();
    EXPECT_EQ(s.find("VRK_SASStorageExtent", "DeviceID", "QZD4A0030003").text("ExtentStatus"), "{2}");
    events = s.eventIds("VRK_SASIndication");
    ASSERT_EQ(events.size(), start + 2);
    EXPECT_EQ(events.back(), "101");
    vrktest::expectAlertsDeclared(s.host());
}

TEST(SASHBAWorker, ControllerAndBoxEventsNameTheirElements) {
    SASHBASession s;
    s.enableIndications();
    s.performWork();
    const std::size_t start = s.indications("VRK_SASIndication").size();
    edit([](json& doc) { doc["adapters"][0]["status"] = 2; });
    s.performWork();
    auto sent = s.indications("VRK_SASIndication");
    ASSERT_EQ(sent.size(), start + 1);
    const CmpiCpp::CmpiInstance controller(sent.back().instance.get());
    EXPECT_EQ(controller.getProperty("EventID").str(), "2");
    EXPECT_NE(controller.getProperty("AlertingManagedElement").str().find("VRK_SASArrayController"),
              std::string::npos);
    EXPECT_EQ(controller.getProperty("AlertingElementFormat").str(), "2");

    edit([](json& doc) {
        for (json& d : doc["adapters"][0]["devices"])
            if (d.value("kind", "") == "enclosure") d["cooling"] = json::array({2, 2});
    });
    s.performWork();
    sent = s.indications("VRK_SASIndication");
    ASSERT_EQ(sent.size(), start + 2);
    const CmpiCpp::CmpiInstance box(sent.back().instance.get());
    EXPECT_EQ(box.getProperty("EventID").str(), "306");
    EXPECT_NE(box.getProperty("AlertingManagedElement").str().find("VRK_SASStorageEnclosureProcessor-0-1"),
              std::string::npos);
    vrktest::expectAlertsDeclared(s.host());
}

TEST(SASHBAWorker, WithIndicationsDisabledNothingIsSentAndDrivesStillComeAndGo) {
    SASHBASession s;
    const std::size_t before = everything(s).size();
    edit([](json& doc) { device(doc, kUnassigned)["present"] = false; });
    s.performWork();
    s.performWork();
    EXPECT_EQ(everything(s).size(), before - 17);
    EXPECT_TRUE(s.eventIds("VRK_SASIndication").empty());
    EXPECT_EQ(s.postedStatuses().size(), 2u);
}

TEST(SASHBAWorker, AVanishedBoxIsRetiredWithItsCageLinks) {
    SASHBASession s;
    const auto before = everything(s);
    ASSERT_EQ(naming(before, "VRK_SASDriveCageDiskPhysicalPackage"), 3u);
    edit([](json& doc) {
        for (json& d : doc["adapters"][0]["devices"])
            if (d.value("kind", "") == "enclosure") d["present"] = false;
    });
    for (int run = 0; run < 3; ++run) s.performWork();
    const auto after = everything(s);
    EXPECT_EQ(naming(after, "VRK_SASDriveCage-0-1"), 0u);
    EXPECT_EQ(naming(after, "VRK_SASDriveCageDiskPhysicalPackage"), 0u);
    EXPECT_EQ(naming(after, "VRK_SASStorageEnclosure"), 0u);
}

TEST(SASHBAWorker, ADriveThatFailsAndRecoversIsReportedEachWayOnce) {
    SASHBASession s;
    s.enableIndications();
    s.performWork();
    const std::size_t start = s.eventIds("VRK_SASIndication").size();
    // A drive that gives no vendor is failed.
    edit([](json& doc) { device(doc, kUnassigned)["vendor"] = ""; });
    s.performWork();
    s.performWork();
    edit([](json& doc) { device(doc, kUnassigned)["vendor"] = "QZX"; });
    s.performWork();
    s.performWork();
    const auto events = s.eventIds("VRK_SASIndication");
    ASSERT_EQ(events.size(), start + 2);
    EXPECT_EQ(events[start], "202");
    EXPECT_EQ(events[start + 1], "201");
}

TEST(SASHBAWorker, AFailedDeliveryIsLoggedAndTheNextElementIsStillChecked) {
    SASHBASession s;
    s.names("VRK_SASArraySystem");
    s.enableIndications();
    vrksim::Fault once;
    once.mode = vrksim::Fault::Mode::Once;
    once.rc = 1;
    vrksim::setFault("host.deliverIndication", once);
    LogCapture log;
    s.performWork();
    // The predictive failure (204) is lost; the box's power (301) goes.
    EXPECT_EQ(log.count("indication send failure"), 1u);
    EXPECT_EQ(s.eventIds("VRK_SASIndication"), (std::vector<std::string>{"301"}));
    s.performWork();
    EXPECT_EQ(s.eventIds("VRK_SASIndication").size(), 1u) << "a change is reported once, delivered or not";
}

TEST(SASHBAWorker, AMachineWithoutCatalogueRecordsSendsNothingAndStillStoresWhatItCompared) {
    SASHBASession s;
    vrksim::set("server.machine", "ia64");
    s.names("VRK_SASArraySystem");
    s.enableIndications();
    LogCapture log;
    s.performWork();
    EXPECT_TRUE(log.contains("No DB record for EventID: 204"));
    EXPECT_TRUE(s.eventIds("VRK_SASIndication").empty());
    const std::size_t compared = log.count("Send indication: HBA 0 Phy Drv");
    s.performWork();
    EXPECT_EQ(log.count("Send indication: HBA 0 Phy Drv"), compared);
}

TEST(SASHBAWorker, DrivesComeAndGoTogetherAndEachAdapterKeepsItsOwn) {
    SASHBASession s;
    const auto before = everything(s);
    // Two unassigned drives pulled (bay 1, and bay 3 of the box) while a
    // new one appears on an empty phy of the same adapter.
    edit([](json& doc) {
        device(doc, kUnassigned)["present"] = false;
        device(doc, "5021EF700A1B2C07")["present"] = false;
        json fresh = device(doc, kUnassigned);
        fresh["sasAddress"] = "5021EF700A1B2C0A";
        fresh["serialNumber"] = "QZD4A00A000A";
        fresh["present"] = true;
        fresh["bay"] = 6;
        doc["adapters"][0]["devices"].push_back(fresh);
        doc["adapters"][0]["phys"][5]["attached"] = "5021EF700A1B2C0A";
    });
    s.performWork();
    s.performWork();
    const auto after = everything(s);
    EXPECT_EQ(naming(after, "QZD4A0010001"), 0u);
    EXPECT_EQ(naming(after, "QZD4A0070007"), 0u);
    EXPECT_EQ(naming(after, "QZD4A00A000A"), 16u);
    // The box lost the cage link of its drive in bay 3.
    EXPECT_EQ(naming(after, "VRK_SASDriveCageDiskPhysicalPackage"), 2u);
    // The second adapter's drive 1 is untouched by the first adapter's.
    EXPECT_EQ(naming(after, "QZD3A0080008"), naming(before, "QZD3A0080008"));
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "QZD3A0080008").text("SystemName"), "QZ1S3K0917");
}

// Of the drives without a serial number, the one holding the empty name
// keeps it for as long as it stays, and the others keep their own names;
// once it is retired the name is free for the next drive without one.
TEST(SASHBAWorker, TheEmptyNameOfDrivesWithoutASerialPassesOnOnlyWhenItsDriveGoes) {
    SASHBASession s;
    vrktest::sasWithoutSerials();
    const std::string other = "5021EF700A1B2C07";  // drive 8, in the box's bay 3
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "").text("Name"), kUnassigned);
    edit([](json& doc) { device(doc, kUnassigned)["present"] = false; });
    s.performWork();
    s.performWork();
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "HBA 0 Drive 8").text("Name"), other);
    for (const std::string& name : s.names("VRK_SASDiskDrive"))
        EXPECT_EQ(name.find("DeviceID=\"\""), std::string::npos) << name;

    // Back: it takes the free name, and the other keeps its own.
    edit([](json& doc) { device(doc, kUnassigned)["present"] = true; });
    s.performWork();
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "").text("Name"), kUnassigned);
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "HBA 0 Drive 8").text("Name"), other);
    expectEveryReferenceResolves(s);
}

// A status change the change rule reports, one pass after a first enabled
// pass: the events it sends (none for a status without one) and the lines
// it logs; the pass after it reports nothing, as the new status is then the
// one compared.
TEST(SASHBAWorker, StatusChangesOfEachKindAreReportedOnce) {
    using Edit = std::function<void(json&)>;
    const struct {
        const char* name;
        Edit before, change;
        std::vector<std::string> events, lines, notLogged;
        vrktest::Properties sent;  // of the change's last event ("<absent>": left out)
    } cases[] = {
        {"box temperature critical",
         [](json&) {},
         [](json& doc) { enclosure(doc)["temperature"] = {2}; },
         {"309"},
         {"Send indication: HBA 0 box 1: old temp sensor status 2, new status 4",
          "Send storage enclosure indication: 309"},
         {},
         {}},
        // Power from OK to not redundant: the box's event carries no firmware
        // version and no manufacturer, which the alert leaves out as empty.
        {"box power no longer redundant",
         [](json& doc) {
             enclosure(doc)["power"] = {1, 1};
         },
         [](json& doc) {
             enclosure(doc)["power"] = {1, 5};
         },
         {"301"},
         {"Send indication: HBA 0 box 1: old power status 2, new status 5",
          "Send storage enclosure indication: 301"},
         {},
         {{"HWFirmwareVersion", "<absent>"},
          {"HWManufacturer", "<absent>"},
          {"HWSerialNumber", "{QZE1B0X00417,}"},
          {"DeviceModel", "SAS Bay Mk2"}}},
        // A controller status of unknown (neither good nor failed) has no
        // event: only the change is logged.
        {"controller from good to unknown",
         [](json&) {},
         [](json& doc) { doc["adapters"][0]["status"] = 3; },
         {},
         {"Send indication: HBA 0: old status 2, new status 1"},
         {"Sent controller indication"},
         {}},
        // A worn-out solid-state drive (401 at the first pass) pulled: its
        // missing variant has no event.
        {"worn-out drive pulled",
         [](json& doc) {
             device(doc, kSolidState)["ssd"]["endurance"] = 10000;
             device(doc, kSolidState)["ssd"]["wearOut"] = true;
         },
         [](json& doc) { device(doc, kSolidState)["present"] = false; },
         {},
         {"Send indication: HBA 0 Phy Drv 2: old status 10, new status 11",
          "unsupported physical drive indication: status 11"},
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SASHBASession s;
        edit(c.before);
        s.enableIndications();
        s.performWork();
        const std::size_t first = s.eventIds("VRK_SASIndication").size();
        edit(c.change);
        {
            LogCapture log;
            s.performWork();
            const auto events = s.eventIds("VRK_SASIndication");
            EXPECT_EQ(
                std::vector<std::string>(events.begin() + static_cast<std::ptrdiff_t>(first), events.end()),
                c.events);
            for (const std::string& line : c.lines)
                EXPECT_EQ(log.count(line), 1u) << line << "\n" << log.dump();
            for (const std::string& line : c.notLogged) EXPECT_EQ(log.count(line), 0u) << line;
        }
        const vrktest::Properties last = s.lastIndication("VRK_SASIndication");
        for (const auto& [name, value] : c.sent) {
            const auto found = last.find(name);
            EXPECT_EQ(found == last.end() ? "<absent>" : found->second, value) << name;
        }
        if (!c.events.empty()) {
            EXPECT_NE(last.at("AlertingManagedElement").find("VRK_SASStorageEnclosureProcessor"),
                      std::string::npos);
        }
        const std::size_t second = s.eventIds("VRK_SASIndication").size();
        LogCapture log;
        s.performWork();
        EXPECT_EQ(s.eventIds("VRK_SASIndication").size(), second);
        for (const std::string& line : c.lines) EXPECT_EQ(log.count(line), 0u) << line;
    }
}

// A drive that appears, and nothing else: its objects come and nothing is
// hidden or deleted in that run.
TEST(SASHBAWorker, ARunThatOnlyAddsADriveRetiresNothing) {
    SASHBASession s;
    const std::size_t before = everything(s).size();
    edit([](json& doc) {
        json fresh = device(doc, kUnassigned);
        fresh["sasAddress"] = "5021EF700A1B2C0A";
        fresh["serialNumber"] = "QZD4A00A000A";
        fresh["bay"] = 6;
        doc["adapters"][0]["devices"].push_back(fresh);
        doc["adapters"][0]["phys"][5]["attached"] = "5021EF700A1B2C0A";
    });
    LogCapture log;
    s.performWork();
    EXPECT_EQ(log.count("Disk hotplug -- add a new disk: host 0"), 1u);
    EXPECT_EQ(log.count("Disk hotplug -- remove"), 0u);
    EXPECT_EQ(log.count("dxtor()"), 0u) << "an instance was deleted";
    const auto after = everything(s);
    EXPECT_EQ(after.size(), before + 17);
    EXPECT_EQ(naming(after, "QZD4A00A000A"), 16u);
    expectEveryReferenceResolves(s);
}

// Logical drive 1 is deleted from the configuration, so its member drive in
// bay 3 is in none; then that drive is pulled.  The logical drive's objects
// take the drive's links to them; the drive later takes the rest.
TEST(SASHBAWorker, AMemberOfADeletedLogicalDriveCanThenBePulled) {
    SASHBASession s;
    const std::size_t before = everything(s).size();
    ASSERT_EQ(naming(everything(s), "StorageVolume:1"), 8u)
        << "volume, setting, their four links, two members' links";
    edit([](json& doc) { doc["adapters"][0]["raid"]["sets"].erase(0); });
    s.performWork();
    auto now = everything(s);
    EXPECT_EQ(naming(now, "StorageVolume:1"), 0u);
    EXPECT_EQ(naming(now, "VRK_SASStorageRedundancySet"), 0u) << "the set and its links went with it";
    EXPECT_EQ(s.find("VRK_SASDiskDrive", "DeviceID", "QZD4A0030003").text("DriveConfiguration"), "4");
    const std::size_t left = now.size();
    // All of its objects but the location, which is named by number.
    const std::size_t drive = naming(now, "QZD4A0030003") + 1;
    expectEveryReferenceResolves(s);

    edit([](json& doc) { device(doc, kMember)["present"] = false; });
    s.performWork();
    s.performWork();
    now = everything(s);
    EXPECT_EQ(naming(now, "QZD4A0030003"), 0u);
    EXPECT_EQ(now.size(), left - drive);
    EXPECT_LT(now.size(), before);
    expectEveryReferenceResolves(s);
}

// The provider's mutex is destroyed last, after the instances, the adapters'
// holders and records and the location references.
TEST(SASHBATeardown, TheMutexGoesAfterWhatTheProviderHolds) {
    SASHBASession s;
    VRK::VRKUtil::setBroker(s.broker());
    Logger logger("VRKSASHBA");
    vrktest::expectItsMutexesGoLast([&] { return new VRK::VRKSASHBAProvider(s.broker(), logger); }, {});
}
