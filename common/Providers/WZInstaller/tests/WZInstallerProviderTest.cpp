// The component installer plug-in through the host: its classes, admission,
// caller check, the job's life cycle (through the scripted job body), files
// and heart beat.
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostFailure.h"
#include "InstallerSession.h"
#include "LogCapture.h"

using namespace wztest;
namespace fs = std::filesystem;

TEST_F(Installer, ClassesOnTheStandardServer) {
    start("standard");
    const auto service = enumerate("VRK_WZInstallationService");
    ASSERT_EQ(1u, service.size());
    EXPECT_EQ(VRK::sys::serverConf("hostname"), service[0].at("SystemName"));
    EXPECT_EQ("{2}", service[0].at("OperationalStatus"));
    const auto capabilities = enumerate("VRK_WZInstallationServiceCapabilities");
    ASSERT_EQ(1u, capabilities.size());
    EXPECT_EQ("{2,3,4,7,6,32768,32769,32770,32771,32772,32773}",
              capabilities[0].at("SupportedInstallOptions"));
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

// Every inventory loads the plug-in; only a job downloads or checks a
// signature, so libcurl and libcrypto are not loaded with the plug-in.
TEST_F(Installer, TransferAndCryptoLibrariesWaitForAJob) {
    auto loaded = [](const char* library) {
        void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
        if (handle) dlclose(handle);
        return handle != nullptr;
    };
    for (const char* library : {VRK_CURL_LIBRARY, VRK_CRYPTO_LIBRARY})
        if (loaded(library)) GTEST_SKIP() << library << " was loaded before the test";
    start("standard");
    EXPECT_EQ(1u, enumerate("VRK_WZInstallationService").size());
    EXPECT_EQ(2u, _host->associatorNames(servicePath().toCMPI()).size());
    for (const char* library : {VRK_CURL_LIBRARY, VRK_CRYPTO_LIBRARY})
        EXPECT_FALSE(loaded(library)) << library;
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
        // clang-format off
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
        // clang-format on
    };
    for (const Case& c : cases) {
        std::vector<std::string> values = c.values;
        if (values.empty()) values.assign(c.options.size(), "");
        const Answer a =
            call(servicePath(), "InstallFromURI", installArgs(c.uri, c.options, values, c.count));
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
    // Markers another user made in advance change nothing.
    for (const char* marker : {"/tmp/executionDone", "/tmp/downloadDone", "/tmp/cancelRequested"}) {
        std::ofstream(VRK::sys::mapPath(marker)) << "";
        ASSERT_EQ(0, ::chown(VRK::sys::mapPath(marker).c_str(), 12345, 12345));
    }
    const Answer a = install("http://u:pw@h/pkg.bin", {4, 3, 11});
    ASSERT_EQ(0, a.rc) << a.message;
    EXPECT_EQ(4096u, a.value);
    EXPECT_NE(std::string::npos, a.job.find("QZX:0"));
    ASSERT_TRUE(work->waitInDownload());
    EXPECT_EQ("4", job().at("JobState"));
    EXPECT_EQ(0u, job().count("ErrorCode"));
    EXPECT_EQ(std::string::npos, job().at("Name").find("pw"));
    EXPECT_EQ("http://u:pw@h/pkg.bin", work->seenUri);        // the transfer alone sees the password
    EXPECT_EQ(6u, install("http://h/other.bin", {4}).value);  // one job at a time
    work->release();
    runUntilEnded();
    const Properties done = job();
    EXPECT_EQ("7", done.at("JobState"));
    EXPECT_EQ("0", done.at("ErrorCode"));
    EXPECT_EQ("OK", done.at("ErrorDescription"));
    EXPECT_EQ("100", done.at("PercentComplete"));
    EXPECT_EQ(std::vector<std::string>({"-f", "-s"}), work->seenOptions);
    CmpiCpp::CmpiObjectPath elsewhere = jobPath();
    elsewhere.setHost("elsewhere");  // the job is found by its keys
    const Answer status = call(elsewhere, "GetDetailedStatus", CmpiCpp::makeCmpiArgs(broker()));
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
    for (const auto& [state, wantState] :
         std::vector<std::pair<unsigned short, std::string>>{{4, "8"}, {5, "9"}}) {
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
    EXPECT_EQ(4u, enumerate("VRK_WZInstallerHostedService").size() +
                      enumerate("VRK_WZInstallerElementCapabilities").size() +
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
    // The flash library is given mapped paths.
    EXPECT_EQ(
        std::vector<std::string>({"-s", "-d", VRK::sys::mapPath("/var/tvx/VRKWZInstaller/QZXDiscovery_0")}),
        work->seenOptions);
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
    EXPECT_EQ(
        6, call(path("VRK_WZInstallationService"), "GetDetailedStatus", CmpiCpp::makeCmpiArgs(broker())).rc);
}

// Another user's names in the shared "/tmp" fail no install: a "/tmp/tvx"
// made first, holding files at the names of a package and a use file, is
// left as it is, and the job keeps its files in the service's own
// directory.  A work directory that another user owns there is refused.
TEST_F(Installer, AnotherUsersNamesInTheTemporaryDirectoryFailNoInstall) {
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody) GTEST_SKIP() << "needs root to act as another user";
    start();
    ASSERT_EQ(0, ::chmod(_server->root().c_str(), 0755));
    ASSERT_EQ(0, ::chmod(VRK::sys::mapPath("/tmp").c_str(), 01777));
    const std::string tvx = VRK::sys::mapPath("/tmp/tvx"), theirs = tvx + "/VRKWZInstaller";
    const std::string package = theirs + "/p.bin", useFile = theirs + "/QZXDiscoveryUse_0";
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const pid_t child = ::fork();
    if (child == 0) {
        // Only calls that take no lock: the test has threads.
        if (::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(3);
        if (::mkdir(tvx.c_str(), 0755) != 0 || ::mkdir(theirs.c_str(), 0755) != 0) ::_exit(4);
        for (const char* name : {package.c_str(), useFile.c_str()}) {
            const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
            if (fd < 0 || ::write(fd, "mine", 4) != 4) ::_exit(5);
            ::close(fd);
        }
        ::_exit(0);
    }
    ASSERT_GT(child, 0);
    int status = -1;
    ASSERT_EQ(child, ::waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

    work->release();
    const Answer a = install("http://h/p.bin", {4, 32769}, {"", "use this"});
    ASSERT_EQ(0, a.rc) << a.message;
    EXPECT_EQ(4096u, a.value);
    runUntilEnded();
    EXPECT_EQ("7", job().at("JobState"));
    const std::string jobs = "/var/tvx/VRKWZInstaller/jobs/";
    EXPECT_EQ(VRK::sys::mapPath(jobs + "p.bin"), work->seenPackage);
    EXPECT_EQ(std::vector<std::string>({"-u", VRK::sys::mapPath(jobs + "QZXDiscoveryUse_0")}),
              work->seenOptions);
    EXPECT_EQ("use this\n", file(jobs + "QZXDiscoveryUse_0"));
    for (const std::string& name : std::vector<std::string>{tvx, theirs, package, useFile}) {
        struct stat st;
        ASSERT_EQ(0, ::lstat(name.c_str(), &st)) << name;
        EXPECT_EQ(uid, st.st_uid) << name;
    }
    EXPECT_EQ("mine", file("/tmp/tvx/VRKWZInstaller/p.bin"));
    EXPECT_EQ("mine", file("/tmp/tvx/VRKWZInstaller/QZXDiscoveryUse_0"));

    // Each work directory that another user owns is refused, and the
    // request creates nothing.
    clock.advanceMicroseconds(400ull * 1000000);
    performWork();  // the ended job expires
    for (const std::string& dir :
         std::vector<std::string>{"/var/tvx", "/var/tvx/lib", "/var/tvx/VRKWZInstaller", jobs}) {
        SCOPED_TRACE(dir);
        const std::string path = VRK::sys::mapPath(dir);
        ASSERT_EQ(0, ::chown(path.c_str(), uid, gid));
        const Answer refused = install("http://h/p.bin", {4});
        EXPECT_EQ(100, refused.rc);
        EXPECT_EQ("_invokeMethod InstallFromURI() failed to create directory!", refused.message);
        EXPECT_TRUE(enumerate("VRK_WZInstallerConcreteJob").empty());
        ASSERT_EQ(0, ::chown(path.c_str(), ::geteuid(), ::getegid()));
    }
}

// A link planted at the use file is replaced, not written through.
TEST_F(Installer, ALinkAtTheUseFileIsNotWrittenThrough) {
    start();
    const std::string jobs = "/var/tvx/VRKWZInstaller/jobs/";
    fs::create_directories(VRK::sys::mapPath(jobs));
    for (const std::string& dir : std::vector<std::string>{"/var/tvx", "/var/tvx/VRKWZInstaller", jobs})
        fs::permissions(VRK::sys::mapPath(dir), fs::perms::owner_all | fs::perms::group_all);
    const std::string victim = VRK::sys::mapPath("/victim");
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, VRK::sys::mapPath(jobs + "QZXDiscoveryUse_0"));
    work->release();
    ASSERT_EQ(4096u, install("http://h/p.bin", {4, 32769}, {"", "use this"}).value);
    EXPECT_EQ("keep", file("/victim"));
    EXPECT_EQ("use this\n", file(jobs + "QZXDiscoveryUse_0"));
    runUntilEnded();
    EXPECT_EQ(std::vector<std::string>({"-u", VRK::sys::mapPath(jobs + "QZXDiscoveryUse_0")}),
              work->seenOptions);
}

// Thread creation fails (no room for the thread's stack): the job ends at
// once as an Exception, the start waits for nothing, and the next request
// starts a job.
TEST_F(Installer, AJobWhoseThreadCannotBeCreated) {
    start();
    work->release();
    LogCapture log;
    pthread_attr_t saved, huge;
    ASSERT_EQ(0, pthread_getattr_default_np(&saved));
    pthread_attr_init(&huge);
    ASSERT_EQ(0, pthread_attr_setstacksize(&huge, std::size_t(1) << 62));
    ASSERT_EQ(0, pthread_setattr_default_np(&huge));
    const Answer a = install("http://h/p.bin", {4});
    pthread_setattr_default_np(&saved);
    pthread_attr_destroy(&huge);
    pthread_attr_destroy(&saved);
    EXPECT_EQ(4096u, a.value);
    EXPECT_NE(std::string::npos, a.job.find("QZX:0"));
    const Properties failed = job();
    EXPECT_EQ("10", failed.at("JobState"));
    EXPECT_EQ("500", failed.at("ErrorCode"));
    EXPECT_EQ("Failed to create thread", failed.at("ErrorDescription"));
    EXPECT_EQ("100", failed.at("PercentComplete"));
    EXPECT_TRUE(log.contains("Starting Thread Failed"));
    EXPECT_FALSE(log.contains("thread not attached"));
    EXPECT_FALSE(work->inDownload || work->flashed);
    performWork();
    EXPECT_EQ(4096u, install("http://h/next.bin", {4}).value);
    runUntilEnded(1);
    EXPECT_EQ("7", job(1).at("JobState"));
}

namespace {

// A job body whose thread does not get through its attach until released.
class StuckAttach : public ScriptedWork {
public:
    void attach(Logger&, const CMPIContext*) override {
        std::unique_lock<std::mutex> lock(mutex);
        inAttach = true;
        changed.notify_all();
        changed.wait(lock, [&] { return attachReleased; });
    }
    void releaseAttach() {
        std::lock_guard<std::mutex> lock(mutex);
        attachReleased = true;
        changed.notify_all();
    }
    bool inAttach = false, attachReleased = false;
};

}  // namespace

// The start waits for the thread a second at a time, saying so, and gives
// up once 60 seconds have passed on the clock: the request returns and the
// job ends as if its thread could not be created.  The thread, once
// through, ends without downloading.
TEST_F(Installer, AJobThreadThatNeverAttaches) {
    start();
    auto stuck = std::make_shared<StuckAttach>();
    useWork(stuck);
    LogCapture log;
    std::atomic<bool> returned{false};
    std::thread time([&] {
        // The simulated clock moves on while the start waits.
        while (!returned) {
            clock.advanceMicroseconds(1000000);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const auto began = std::chrono::steady_clock::now();
    const Answer a = install("http://h/p.bin", {4});
    returned = true;
    time.join();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(30));
    EXPECT_EQ(4096u, a.value);
    const Properties failed = job();
    EXPECT_EQ("10", failed.at("JobState"));
    EXPECT_EQ("500", failed.at("ErrorCode"));
    EXPECT_EQ("Failed to create thread", failed.at("ErrorDescription"));
    EXPECT_GE(log.count("thread not attached, wait some more"), 1u);
    EXPECT_TRUE(log.contains("Starting Thread Failed"));
    {
        std::lock_guard<std::mutex> lock(stuck->mutex);
        EXPECT_TRUE(stuck->inAttach);
    }
    stuck->releaseAttach();
    ASSERT_TRUE(log.waitFor("the job gave up waiting for it", std::chrono::seconds(10))) << log.dump();
    performWork();  // joins the thread
    EXPECT_FALSE(stuck->inDownload || stuck->flashed);
    EXPECT_EQ("10", job().at("JobState"));
    useWork(std::make_shared<ScriptedWork>());
    work->release();
    EXPECT_EQ(4096u, install("http://h/next.bin", {4}).value);
    runUntilEnded(1);
    EXPECT_EQ("7", job(1).at("JobState"));
}

// The use file's file system is full (a file size limit stands in for it):
// the request fails with 4 and starts no job.
TEST_F(Installer, AUseFileThatCannotBeWritten) {
    start();
    struct rlimit saved;
    ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &saved));
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    void (*handler)(int) = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &small));
    const Answer a = install("http://h/p.bin", {4, 32769}, {"", std::string(1500, 'u')});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, handler);
    EXPECT_EQ(4, a.rc);
    EXPECT_EQ("Cannot write use file data for Use File option value in  InstallFromURI(): ", a.message);
    EXPECT_TRUE(enumerate("VRK_WZInstallerConcreteJob").empty());
    EXPECT_FALSE(
        fs::exists(fs::symlink_status(VRK::sys::mapPath("/var/tvx/VRKWZInstaller/jobs/QZXDiscoveryUse_0"))));
    // With room again the same request starts job 0.
    work->release();
    const Answer again = install("http://h/p.bin", {4, 32769}, {"", std::string(1500, 'u')});
    EXPECT_EQ(4096u, again.value);
    EXPECT_NE(std::string::npos, again.job.find("QZX:0"));
    EXPECT_EQ(std::string(1500, 'u') + "\n", file("/var/tvx/VRKWZInstaller/jobs/QZXDiscoveryUse_0"));
    runUntilEnded();
}

TEST_F(Installer, HeartBeat) {
    start("standard", true);
    _host->enableIndications("VRKWZInstaller");
    performWork();
    performWork();
    std::vector<std::string> summaries;
    for (const auto& d : _host->indications())
        if (d.cls == "VRK_WZInstallerIndication")
            summaries.push_back(propertiesOf(d.instance.get()).at("Summary"));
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
