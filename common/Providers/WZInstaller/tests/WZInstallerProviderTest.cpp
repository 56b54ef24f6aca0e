// The component installer plug-in through the host, in-process, on working
// copies of the built-in servers.  The job thread's work goes through the
// job-work seam (a scripted body, installed in the plug-in the host loaded)
// and time through the clock seam.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CmpiCpp.h"
#include "Host.h"
#include "HostFailure.h"
#include "InstallerJobWork.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"
#include "TestClocks.h"
#include "WorkingCopy.h"

namespace fs = std::filesystem;

namespace {

using Properties = std::map<std::string, std::string>;

Properties propertiesOf(const CMPIInstance* raw) {
    CmpiCpp::CmpiInstance instance(raw);
    Properties table;
    for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        CmpiCpp::CmpiData value = instance.getPropertyAt(i, &name);
        table[name.str()] = value.str();
    }
    return table;
}

// A scripted job body: the download waits until the test releases it (or
// the job is stopped), then both steps answer what the test set.
class ScriptedWork : public VRK::wz::JobWork {
public:
    void download(Logger&, const std::string& uri, const std::string& packageFile, const std::atomic<bool>& stop,
                  int& code, std::string& text) override {
        std::unique_lock<std::mutex> lock(mutex);
        seenUri = uri;
        seenPackage = packageFile;
        inDownload = true;
        changed.notify_all();
        // The stop flag is polled, as a transfer's progress callback does.
        for (int i = 0; i < 2000 && !released && !stop.load(); ++i)
            changed.wait_for(lock, std::chrono::milliseconds(10));
        inDownload = false;
        stoppedInDownload = stop.load();
        code = downloadCode;
        text = downloadText;
    }
    void flash(Logger&, const std::string&, const std::string&, const std::string& unpackDir,
               const std::vector<std::string>& options, int& code, std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex);
        flashed = true;
        seenOptions = options;
        seenUnpackDir = unpackDir;
        if (!componentLog.empty()) std::ofstream(VRK::sys::mapPath("/var/tvx/Component.log")) << componentLog;
        code = flashCode;
        text = flashText;
    }
    void release() {
        std::lock_guard<std::mutex> lock(mutex);
        released = true;
        changed.notify_all();
    }
    bool waitInDownload() {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return inDownload; });
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool released = false, inDownload = false, stoppedInDownload = false, flashed = false;
    int downloadCode = 0, flashCode = 0;
    std::string downloadText = "OK", flashText = "OK", componentLog;
    std::string seenUri, seenPackage, seenUnpackDir;
    std::vector<std::string> seenOptions;
};

struct Answer {
    int rc = 0;  // 0, or the CMPI code of a failed request
    std::string message;
    unsigned int value = 0;
    std::string job;  // the "Job" out-parameter's path text
    std::vector<std::string> lines;
};

class Installer : public ::testing::Test {
protected:
    // `heartBeatFlag`: the flag file is there before the provider starts.
    void start(const std::string& server = "standard", bool heartBeatFlag = false) {
        _server.emplace(server);
        VRK::sys::setRoot(_server->root());
        fs::create_directories(_server->root() + "/tmp");
        fs::create_directories(_server->root() + "/var");
        if (heartBeatFlag) std::ofstream(VRK::sys::mapPath("/tmp/VRK.heartbeats")) << "\n";
        VRK::sys::setClock(&clock);
        vrkcimom::HostConfig config;
        config.registrationDirs = {VRK_BUILD_DIR "/lib/cimom-wzinstaller"};
        _host.emplace(config);
        enumerate("VRK_WZInstallationService");  // loads the plug-in
        void* plugin = ::dlopen(VRK_BUILD_DIR "/lib/libVRKWZInstallerProvider.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, plugin);
        _setJobWork = reinterpret_cast<SetJobWork>(::dlsym(plugin, "_ZN3VRK2wz10setJobWorkESt10shared_ptrINS0_7JobWorkEE"));
        ::dlclose(plugin);
        ASSERT_NE(nullptr, _setJobWork);
        useWork(std::make_shared<ScriptedWork>());
    }
    void useWork(std::shared_ptr<ScriptedWork> w) {
        work = w;
        _setJobWork(w);
    }
    void TearDown() override {
        if (work) work->release();
        _host.reset();
        VRK::sys::setClock(nullptr);
        vrksim::clearFaults();
        VRK::sys::setRoot("");
        _server.reset();
    }

    CmpiCpp::CmpiBroker broker() const { return CmpiCpp::CmpiBroker(_host->broker()); }
    CmpiCpp::CmpiObjectPath path(const std::string& cls) const {
        return CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", cls);
    }
    CmpiCpp::CmpiObjectPath servicePath(const std::string& host = "") const {
        CmpiCpp::CmpiObjectPath p = path("VRK_WZInstallationService");
        if (!host.empty()) p.setHost(host);
        p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
        p.addKey("CreationClassName", "VRK_WZInstallationService");
        p.addKey("SystemName", VRK::sys::serverConf("hostname"));
        p.addKey("Name", "QZ Velto Component Installer");
        return p;
    }
    CmpiCpp::CmpiObjectPath jobPath(unsigned int n = 0) const {
        CmpiCpp::CmpiObjectPath p = path("VRK_WZInstallerConcreteJob");
        p.addKey("InstanceID", "QZX:" + std::to_string(n));
        return p;
    }

    std::vector<Properties> enumerate(const std::string& cls) {
        std::vector<Properties> out;
        for (const auto& i : _host->enumerateInstances(path(cls).toCMPI())) out.push_back(propertiesOf(i.get()));
        return out;
    }

    Answer call(const CmpiCpp::CmpiObjectPath& p, const std::string& method, const CmpiCpp::CmpiArgs& in,
                const std::string& principal = "") {
        Answer a;
        vrkcimom::RequestOptions options;
        options.principal = principal;
        try {
            vrkcimom::MethodResult r = _host->invokeMethod(p.toCMPI(), method, in.toCMPI(), options);
            if (r.returnValue) a.value = static_cast<unsigned int>(CmpiCpp::CmpiData(r.returnValue->get()));
            CmpiCpp::CmpiArgs out(r.out.get());
            for (unsigned int i = 0; r.out.get() && i < out.getArgCount(); ++i) {
                CmpiCpp::CmpiName name;
                CmpiCpp::CmpiData d = out.getArgAt(i, &name);
                if (name.str() == "Job") a.job = d.str();
                if (d.isArray()) {
                    CmpiCpp::CmpiArray array = d;
                    for (unsigned int k = 0; k < array.getSize(); ++k) a.lines.push_back(array.getElementAt(k).str());
                }
            }
        } catch (const vrkcimom::HostError& e) {
            a.rc = e.rc();
            a.message = e.message();
        }
        return a;
    }

    CmpiCpp::CmpiArgs installArgs(const std::string& uri, const std::vector<unsigned short>& options,
                                  const std::vector<std::string>& values, int count = 4) {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
        if (count >= 1) in.setArg("URI", uri);
        CmpiCpp::CmpiArray o = CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned int>(options.size()), CMPI_uint16);
        for (std::size_t i = 0; i < options.size(); ++i) o.setElementAt(static_cast<unsigned int>(i), options[i]);
        CmpiCpp::CmpiArray v = CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned int>(values.size()), CMPI_string);
        for (std::size_t i = 0; i < values.size(); ++i) v.setElementAt(static_cast<unsigned int>(i), values[i]);
        if (count >= 2) in.setArg("InstallOptions", o);
        if (count >= 3) in.setArg("InstallOptionValues", v);
        for (int extra = 4; extra <= count; ++extra) in.setArg(("Extra" + std::to_string(extra)).c_str(), "x");
        return in;
    }
    Answer install(const std::string& uri, const std::vector<unsigned short>& options,
                   std::vector<std::string> values = {}, int count = 4) {
        if (values.empty()) values.assign(options.size(), "");
        return call(servicePath(), "InstallFromURI", installArgs(uri, options, values, count));
    }
    unsigned int performWork() {
        CmpiCpp::CmpiObjectPath autoStart = path("VRK_AutoStartWZInstaller");
        autoStart.addKey("ProviderName", "VRKWZInstaller");
        return call(autoStart, "PerformWork", CmpiCpp::makeCmpiArgs(broker())).value;
    }
    Properties job(unsigned int n = 0) {
        for (const Properties& p : enumerate("VRK_WZInstallerConcreteJob"))
            if (p.at("InstanceID") == "QZX:" + std::to_string(n)) return p;
        return {};
    }
    Answer stateChange(unsigned short state) {
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
        in.setArg("RequestedState", state);
        return call(jobPath(), "RequestStateChange", in);
    }
    // Worker runs until the job has ended (or a bound).
    void runUntilEnded(unsigned int n = 0) {
        for (int i = 0; i < 200 && job(n).count("ErrorCode") == 0; ++i) {
            performWork();
            if (job(n).count("ErrorCode")) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::string file(const std::string& fixed) {
        std::ifstream in(VRK::sys::mapPath(fixed));
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    using SetJobWork = void (*)(std::shared_ptr<VRK::wz::JobWork>);
    SetJobWork _setJobWork = nullptr;
    vrktest::FastClock clock;
    std::shared_ptr<ScriptedWork> work;
    std::optional<vrkcimom::TemporaryServer> _server;
    std::optional<vrkcimom::Host> _host;
};

}  // namespace

TEST_F(Installer, ClassesOnTheStandardServer) {
    start("standard");
    const auto service = enumerate("VRK_WZInstallationService");
    ASSERT_EQ(1u, service.size());
    EXPECT_EQ(VRK::sys::serverConf("hostname"), service[0].at("SystemName"));
    EXPECT_EQ("{2}", service[0].at("OperationalStatus"));
    const auto capabilities = enumerate("VRK_WZInstallationServiceCapabilities");
    ASSERT_EQ(1u, capabilities.size());
    EXPECT_EQ("{2,3,4,7,6,32768,32769,32770,32771,32772,32773}", capabilities[0].at("SupportedInstallOptions"));
    const auto blob = enumerate("VRK_LumoBlobdata");
    ASSERT_EQ(1u, blob.size());
    EXPECT_EQ("{\"dhcp: true\"}", blob[0].at("Data"));
    EXPECT_EQ("true", blob[0].at("ReadStatus"));
    EXPECT_EQ(1u, enumerate("VRK_WZInstallerHostedService").size());
    const auto elementCapabilities = enumerate("VRK_WZInstallerElementCapabilities");
    ASSERT_EQ(1u, elementCapabilities.size());
    EXPECT_EQ("{2,3}", elementCapabilities[0].at("Characteristics"));
    // The service is found by its keys whatever host the request names.
    EXPECT_NO_THROW(_host->getInstance(servicePath("elsewhere").toCMPI()));
    EXPECT_EQ(2u, _host->associatorNames(servicePath().toCMPI()).size());
}

TEST_F(Installer, BlobOnThePartitionableServer) {
    start("partitionable");
    const auto blob = enumerate("VRK_LumoBlobdata");
    ASSERT_EQ(1u, blob.size());
    EXPECT_EQ(0u, blob[0].count("Data"));
    EXPECT_EQ("false", blob[0].at("ReadStatus"));
}

TEST_F(Installer, RefusedRequestsCreateNothing) {
    start();
    struct Case {
        const char* what;
        std::string uri;
        std::vector<unsigned short> options;
        std::vector<std::string> values;
        int count;
        int rc;
        std::string message;
    };
    const std::string http = "http://h/p.bin";
    const Case cases[] = {
        {"three arguments", http, {4}, {}, 3, 4, ""},
        {"five arguments", http, {4}, {}, 5, 4, ""},
        {"option 5", http, {4, 5}, {}, 4, 4, "Invalid or unsupported value for InstallOptions parameter in InstallFromURI(): "},
        {"option 32768", http, {32768}, {}, 4, 4, "Invalid or unsupported value for InstallOptions parameter in InstallFromURI(): "},
        {"option before scheme", "ftp://h/p", {5}, {}, 4, 4, "Invalid or unsupported value for InstallOptions parameter in InstallFromURI(): "},
        {"capital scheme", "HTTP://h/p.bin", {4}, {}, 4, 4, "Invalid URI scheme in URI parameter in InstallFromURI(): "},
        {"https", "https://h/p.bin", {4}, {}, 4, 4, "Invalid URI scheme in URI parameter in InstallFromURI(): "},
        {"no install option", http, {3}, {}, 4, 4, "Missing install discovery option in InstallFromURI(): "},
        {"discovery with 3", http, {32770, 3}, {}, 4, 4, "install option found in discovery request InstallFromURI(): "},
        {"2 with 7", http, {4, 2, 7}, {}, 4, 4, "mutually exclusive install option reboot and defer reset found InstallFromURI(): "},
        {"ExecTime letters", http, {4, 32773}, {"", "abc"}, 4, 4, "Invalid InstallOptionValues value for ExecTime in InstallFromURI(): "},
        {"empty use file", http, {4, 32769}, {"", ""}, 4, 4, "Missing InstallOptionValues value in InstallFromURI(): "},
        {"sizes differ", http, {4}, {"", ""}, 4, 4, "Mismatched InstallOptions and InstallOptionValues parameters in InstallFromURI(): "},
    };
    for (const Case& c : cases) {
        std::vector<std::string> values = c.values;
        if (values.empty()) values.assign(c.options.size(), "");
        const Answer a = call(servicePath(), "InstallFromURI", installArgs(c.uri, c.options, values, c.count));
        EXPECT_EQ(c.rc, a.rc) << c.what;
        if (!c.message.empty()) {
            EXPECT_EQ(c.message, a.message) << c.what;
        }
    }
    EXPECT_TRUE(enumerate("VRK_WZInstallerConcreteJob").empty());
    // Another class, and an unknown method (before any check).
    const Answer otherClass = call(jobPath(), "InstallFromURI", installArgs("http://h/p.bin", {4}, {""}));
    EXPECT_EQ(6, otherClass.rc);
    EXPECT_EQ("Installation Service classname not used for installFromURI()", otherClass.message);
    EXPECT_EQ(17, call(servicePath(), "Nothing", CmpiCpp::makeCmpiArgs(broker())).rc);
}

TEST_F(Installer, CallerCheck) {
    start();
    // host.json grants "root" (5) and answers 4 for anyone else.
    EXPECT_EQ(2, call(servicePath(), "InstallFromURI", installArgs("http://h/p.bin", {4}, {""}), "guest").rc);
    vrksim::Fault six;
    six.data = {{"value", 6}};
    vrksim::setFault("host.checkPermissions[root]", six);
    EXPECT_EQ(2, install("http://h/p.bin", {4}).rc);
    vrksim::setFault("host.checkPermissions[root]", vrksim::Fault{});
    EXPECT_EQ(2, install("http://h/p.bin", {4}).rc);
    vrksim::clearFaults();
    EXPECT_TRUE(enumerate("VRK_WZInstallerConcreteJob").empty());
    // "PerformWork" needs no check.
    vrksim::setFault("host.checkPermissions[root]", vrksim::Fault{});
    EXPECT_EQ(0u, performWork());
}

TEST_F(Installer, JobRunsToCompletion) {
    start();
    work->componentLog = "flashed\n";
    const Answer a = install("http://u:pw@h/pkg.bin", {4, 3, 11});
    ASSERT_EQ(0, a.rc) << a.message;
    EXPECT_EQ(4096u, a.value);
    EXPECT_NE(std::string::npos, a.job.find("QZX:0"));
    ASSERT_TRUE(work->waitInDownload());
    EXPECT_EQ("4", job().at("JobState"));
    EXPECT_EQ(0u, job().count("ErrorCode"));
    EXPECT_EQ(std::string::npos, job().at("Name").find("pw"));
    EXPECT_EQ("http://u:pw@h/pkg.bin", work->seenUri);  // the transfer alone sees the password
    EXPECT_EQ(6u, install("http://h/other.bin", {4}).value);  // one job at a time
    work->release();
    runUntilEnded();
    const Properties done = job();
    EXPECT_EQ("7", done.at("JobState"));
    EXPECT_EQ("0", done.at("ErrorCode"));
    EXPECT_EQ("OK", done.at("ErrorDescription"));
    EXPECT_EQ("100", done.at("PercentComplete"));
    EXPECT_EQ(std::vector<std::string>({"-f", "-s"}), work->seenOptions);
    const Answer status = call(jobPath(), "GetDetailedStatus", CmpiCpp::makeCmpiArgs(broker()));
    EXPECT_EQ(std::vector<std::string>({"flashed\n"}), status.lines);
    // A finished job frees the way for the next request.
    EXPECT_EQ(4097u, stateChange(4).value);
    EXPECT_EQ(4096u, install("http://h/next.bin", {4}).value);
}

TEST_F(Installer, FailuresAndStops) {
    start();
    work->downloadCode = 500;
    work->downloadText = "Failed to download file. x(404)";
    work->componentLog = "never";
    work->release();
    ASSERT_EQ(4096u, install("http://h/p.bin", {4}).value);
    runUntilEnded();
    EXPECT_EQ("10", job().at("JobState"));
    EXPECT_EQ("500", job().at("ErrorCode"));
    EXPECT_FALSE(work->flashed);

    // A stop during the download: Terminated, code 5, and no flash step.
    for (const auto& [state, wantState] : std::vector<std::pair<unsigned short, std::string>>{{4, "8"}, {5, "9"}}) {
        SCOPED_TRACE(state);
        clock.advanceMicroseconds(400ull * 1000000);
        performWork();  // the ended job expires
        useWork(std::make_shared<ScriptedWork>());
        const Answer a = install("http://h/p.bin", {4});
        ASSERT_EQ(4096u, a.value);
        const unsigned int n = static_cast<unsigned int>(std::stoul(a.job.substr(a.job.find("QZX:") + 4)));
        ASSERT_TRUE(work->waitInDownload());
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
        in.setArg("RequestedState", state);
        EXPECT_EQ(4096u, call(jobPath(n), "RequestStateChange", in).value);
        runUntilEnded(n);
        EXPECT_EQ(wantState, job(n).at("JobState"));
        EXPECT_EQ("5", job(n).at("ErrorCode"));
        EXPECT_EQ("Canceled by user", job(n).at("ErrorDescription"));
        EXPECT_FALSE(work->flashed);
    }
}

TEST_F(Installer, ProgressAndExpiry) {
    start();
    ASSERT_EQ(4096u, install("http://h/p.bin", {4, 32773}, {"", "100s"}).value);
    ASSERT_TRUE(work->waitInDownload());
    clock.advanceMicroseconds(30ull * 1000000);
    performWork();
    EXPECT_EQ("30", job().at("PercentComplete"));
    clock.advanceMicroseconds(70ull * 1000000);
    performWork();
    EXPECT_EQ("99", job().at("PercentComplete"));
    work->release();
    runUntilEnded();
    EXPECT_EQ("100", job().at("PercentComplete"));
    EXPECT_EQ(4u, enumerate("VRK_WZInstallerHostedService").size() + enumerate("VRK_WZInstallerElementCapabilities").size() +
                      enumerate("VRK_WZInstallerJobHostedDependency").size() +
                      enumerate("VRK_WZInstallerOwningJobElement").size());
    clock.advanceMicroseconds(300ull * 1000000);
    performWork();
    EXPECT_FALSE(job().empty());  // T + 300: kept
    clock.advanceMicroseconds(1ull * 1000000);
    performWork();
    EXPECT_TRUE(job().empty());  // T + 301: gone, with its two associations
    EXPECT_TRUE(enumerate("VRK_WZInstallerJobHostedDependency").empty());
    EXPECT_TRUE(enumerate("VRK_WZInstallerOwningJobElement").empty());
    EXPECT_EQ(1u, enumerate("VRK_WZInstallerHostedService").size());
}

TEST_F(Installer, DetailedStatusAndDiscoveryDataInPieces) {
    start();
    const std::string line = std::string(300, 's') + "\n";
    work->componentLog = line;
    work->release();
    ASSERT_EQ(4096u, install("http://h/p.bin", {32770, 11}).value);
    runUntilEnded();
    EXPECT_EQ(std::vector<std::string>({"-s", "-d", "/var/tvx/VRKWZInstaller/QZXDiscovery_0"}), work->seenOptions);
    Answer status = call(jobPath(), "GetDetailedStatus", CmpiCpp::makeCmpiArgs(broker()));
    ASSERT_EQ(2u, status.lines.size());
    EXPECT_EQ(255u, status.lines[0].size());
    EXPECT_EQ(std::string(45, 's') + "\n", status.lines[1]);
    Answer missing = call(jobPath(), "GetDiscoveryData", CmpiCpp::makeCmpiArgs(broker()));
    EXPECT_EQ(std::vector<std::string>({""}), missing.lines);
    EXPECT_EQ(0u, missing.value);
    std::ofstream(VRK::sys::mapPath("/var/tvx/VRKWZInstaller/QZXDiscovery_0")) << line;
    Answer discovery = call(jobPath(), "GetDiscoveryData", CmpiCpp::makeCmpiArgs(broker()));
    ASSERT_EQ(3u, discovery.lines.size());
    EXPECT_EQ(127u, discovery.lines[0].size());
    EXPECT_EQ(127u, discovery.lines[1].size());
    EXPECT_EQ(std::string(46, 's') + "\n", discovery.lines[2]);
    CmpiCpp::CmpiArgs withArgument = CmpiCpp::makeCmpiArgs(broker());
    withArgument.setArg("X", "y");
    EXPECT_EQ(4, call(jobPath(), "GetDetailedStatus", withArgument).rc);
    const Answer suspend = stateChange(3);
    EXPECT_EQ(4, suspend.rc);
    EXPECT_EQ("Invalid value for RequestedState parameter in RequestStaetChange()", suspend.message);
    EXPECT_EQ(6, call(path("VRK_WZInstallationService"), "GetDetailedStatus", CmpiCpp::makeCmpiArgs(broker())).rc);
}

TEST_F(Installer, HostileFiles) {
    start();
    // A work directory made in advance by another user.
    fs::create_directories(VRK::sys::mapPath("/tmp/tvx"));
    ASSERT_EQ(0, ::chown(VRK::sys::mapPath("/tmp/tvx").c_str(), 12345, 12345));
    const Answer a = install("http://h/p.bin", {4});
    EXPECT_EQ(100, a.rc);
    EXPECT_EQ("_invokeMethod InstallFromURI() failed to create directory!", a.message);
    ASSERT_EQ(0, ::chown(VRK::sys::mapPath("/tmp/tvx").c_str(), ::geteuid(), ::getegid()));

    // A link planted at the use file is replaced, not written through.
    fs::create_directories(VRK::sys::mapPath("/tmp/tvx/VRKWZInstaller"));
    fs::permissions(VRK::sys::mapPath("/tmp/tvx/VRKWZInstaller"), fs::perms::owner_all | fs::perms::group_all);
    fs::permissions(VRK::sys::mapPath("/tmp/tvx"), fs::perms::owner_all | fs::perms::group_all);
    const std::string victim = VRK::sys::mapPath("/victim");
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, VRK::sys::mapPath("/tmp/tvx/VRKWZInstaller/QZXDiscoveryUse_0"));
    work->release();
    ASSERT_EQ(4096u, install("http://h/p.bin", {4, 32769}, {"", "use this"}).value);
    EXPECT_EQ("keep", file("/victim"));
    EXPECT_EQ("use this\n", file("/tmp/tvx/VRKWZInstaller/QZXDiscoveryUse_0"));
    runUntilEnded();
    EXPECT_EQ(std::vector<std::string>({"-u", "/tmp/tvx/VRKWZInstaller/QZXDiscoveryUse_0"}), work->seenOptions);
}

TEST_F(Installer, HeartBeat) {
    start("standard", true);
    _host->enableIndications("VRKWZInstaller");
    performWork();
    performWork();
    std::vector<std::string> summaries;
    for (const auto& d : _host->indications())
        if (d.cls == "VRK_WZInstallerIndication") summaries.push_back(propertiesOf(d.instance.get()).at("Summary"));
    ASSERT_EQ(2u, summaries.size());
    EXPECT_EQ(0u, summaries[0].find("WZ Installer Heart Beat indication Id:"));
    EXPECT_NE(summaries[0], summaries[1]);
}

TEST_F(Installer, NoHeartBeatWithoutTheFlag) {
    start();
    _host->enableIndications("VRKWZInstaller");
    performWork();
    for (const auto& d : _host->indications()) EXPECT_NE("VRK_WZInstallerIndication", d.cls);
}
