// The installer end to end: the real download (libcurl) from a loopback
// server, the signature check, unpacking, the operating-system match, the
// staged libraries and the test flash libraries, through the host.
//
// The loader resolves a flash library's dependency from the mapped
// "/var/tvx/lib" only through LD_LIBRARY_PATH, which it reads when a process
// starts: the test runs itself again in a child process with it set, on a
// root of its own under the build directory.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "CmpiCpp.h"
#include "FlashStep.h"
#include "Host.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "RunProgram.h"
#include "SimState.h"
#include "SystemInfo.h"
#include "SystemPaths.h"

namespace fs = std::filesystem;

namespace {

// Both processes build these paths from the same build constants, so the parent can prepare them
// and the child can find them without being told. System paths are mapped below root; work holds
// the keys, the served packages and the logs.
const std::string root = VRK_BUILD_DIR "/wztest/e2e-root";
const std::string work = VRK_BUILD_DIR "/wztest/e2e-work";
const std::string libraries = VRK_BUILD_DIR "/wztest";
const std::string tools = VRK_SOURCE_DIR "/common/Providers/WZInstaller/tests";
// Where a job keeps its package, signature and unpack directory.
const std::string jobFiles = "/var/tvx/VRKWZInstaller/jobs/";

// A file that cannot be opened reads as an empty string, not as an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every value is kept as its text form, so callers compare numbers as strings, such as "7" for
// JobState.
std::map<std::string, std::string> propertiesOf(const CMPIInstance* raw) {
    CmpiCpp::CmpiInstance instance(raw);
    std::map<std::string, std::string> table;
    for (unsigned int i = 0; i < instance.getPropertyCount(); ++i) {
        CmpiCpp::CmpiName name;
        const CmpiCpp::CmpiData value = instance.getPropertyAt(i, &name);
        table[name.str()] = value.str();
    }
    return table;
}

// Files swapped in place of the job's own at one moment of its flash step,
// as an attacker with write access to the work directory could: the
// downloaded package (by an unsigned one), or the unpack directory (by the
// same package's members around a planted flash library and dependency,
// owned by another user).
struct Swap {
    std::string moment;       // "verified", "unpacked" or "staged"
    bool package = false;     // else the unpack directory
    std::string packageFile;  // the job's (mapped)
    std::string unpackDir;    // the job's (mapped)
    std::string plantedPackage, plantedTree;
    // Atomic because the flash step's observer counts here while the test's own thread reads the
    // count after the job.
    std::atomic<int> done{0};
};
Swap swap;

// The flash step calls this with the name of each moment it reaches, and all but the one armed in
// swap.moment fall through. An empty swap.moment matches none of the named moments, which is how a
// run disarms it.
void swapAtMoment(const char* moment) {
    if (swap.moment != moment) return;
    std::error_code ec;
    if (swap.package) {
        // The copy goes to a second name and is then renamed over the package, so the path leads
        // to a new file. Writing over the package in place would change the file that an already
        // open descriptor reads, which is a different test from swapping the name.
        fs::copy_file(swap.plantedPackage, swap.packageFile + ".new", fs::copy_options::overwrite_existing,
                      ec);
        fs::rename(swap.packageFile + ".new", swap.packageFile, ec);
    } else {
        // At "verified" nothing is unpacked yet, so there may be no directory to move aside and
        // the planted tree simply gets there first. Later on, the job's own tree is kept beside it
        // under ".moved", which run() deletes.
        if (fs::exists(swap.unpackDir, ec)) fs::rename(swap.unpackDir, swap.unpackDir + ".moved", ec);
        fs::copy(swap.plantedTree, swap.unpackDir, fs::copy_options::recursive, ec);
        // lchown changes a link itself and not what it points to. The results are ignored: a
        // process without the privilege to give files away leaves them with its own user.
        for (fs::recursive_directory_iterator i(swap.unpackDir, ec), end; i != end; i.increment(ec))
            (void)::lchown(i->path().c_str(), 12345, 12345);
        (void)::chown(swap.unpackDir.c_str(), 12345, 12345);
    }
    if (!ec) ++swap.done;
}

// The defaults describe an install that succeeds, so a case sets only what differs from that. What
// is expected is held as text, because propertiesOf() returns text.
struct Case {
    std::string what;
    std::vector<std::string> package;  // make_flash_package.py options after OUT BASE
    std::string uriPath = "pkg";       // the path before the package name
    std::string release = "5.1.0";
    std::string settings = "";  // /etc/cim/VRKWZInstaller.conf
    // The cases expect "7" for an install that succeeded, "10" for one that failed, "8" after a
    // stop and "9" after a kill.
    std::string state = "7";
    std::string code = "0";
    std::string text = "OK";  // the start of ErrorDescription
    std::string name = "component-0001";
    std::string query = "";  // after the package's name in the URI, not in the file's
    // Sent as InstallOptions. With {4} the flash library is expected to log "-y" between its
    // package and its unpack directory; with {32770, 11} it logs "-s" and "-d".
    std::vector<unsigned short> options = {4};
    std::string ctl = "";  // more control lines for the flash library
    // tamper changes the package after it was signed, and noTrust empties the trust directory for
    // one run. flashes says whether the flash library is expected to be called at all, judged by
    // whether its argument log exists.
    bool signedWithOtherKey = false, tamper = false, noTrust = false, stop = false, flashes = true;
    // kill has an effect only together with stop: it picks which state change is requested.
    bool credentials = false, removeSignature = false, kill = false, plantLinks = false;
    // An entry of "/var/tvx/lib" that the flash step cannot remove (a
    // directory): its clearing of the directory logs each failure.
    bool entryInTheWay = false;
    std::string swapAt = "";   // a moment of the flash step
    bool swapPackage = false;  // at it, the package (else the unpack directory)
};

// The count includes the descriptor that the iterator itself holds on the directory. It does so
// each time, so two counts can be compared although neither is the exact number.
std::size_t openDescriptors() {
    std::size_t n = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++n;
    }
    return n;
}

class InstallerFlash : public ::testing::Test {
protected:
    // In the parent process this returns at once and leaves the server and the host empty. In the
    // child the root is set first, because mapPath() and everything the host loads depend on it.
    void SetUp() override {
        if (!std::getenv("VRK_WZ_E2E_CHILD")) return;
        VRK::sys::setRoot(root);
        key = work + "/key.pem";
        otherKey = work + "/other.pem";
        // Both key pairs are new for each run, but only the public half of the first goes into the
        // trust directory. A package signed with the other key therefore carries a well-formed
        // signature that must still be refused.
        for (const std::string& k : {key, otherKey})
            ASSERT_EQ(0, vrktest::runProgram({"openssl", "genpkey", "-algorithm", "RSA", "-pkeyopt",
                                              "rsa_keygen_bits:2048", "-out", k})
                             .status);
        trusted = VRK::sys::mapPath("/etc/cim/VRKWZInstaller/trusted");
        fs::create_directories(trusted);
        ASSERT_EQ(
            0, vrktest::runProgram({"openssl", "pkey", "-in", key, "-pubout", "-out", trusted + "/key.pem"})
                   .status);
        server.emplace(work + "/served");
        // A fatal failure in SetUp keeps the test body from running, so no case is tried against
        // port 0.
        ASSERT_GT(server->http, 0);
        // The variable is set before the host exists, since changing the environment is not safe
        // while other threads may read it.
        planted = work + "/planted.log";
        ::setenv("VRK_WZ_PLANTED_LOG", planted.c_str(), 1);
        vrkcimom::HostConfig config;
        config.registrationDirs = {VRK_BUILD_DIR "/lib/cimom-wzinstaller"};
        host.emplace(config);
    }
    // The observer is taken out first, while the host still holds the plug-in that setObserver
    // points into. In the parent both optionals are empty and the resets do nothing.
    void TearDown() override {
        if (setObserver) setObserver(nullptr);
        host.reset();
        server.reset();
        VRK::sys::setRoot("");
    }

    CmpiCpp::CmpiBroker broker() const { return CmpiCpp::CmpiBroker(host->broker()); }

    // Searches all jobs for the ID and returns an empty table when none has it, so a caller that
    // polls can test for a property without a separate check.
    std::map<std::string, std::string> job(const std::string& id) {
        CmpiCpp::CmpiObjectPath p =
            CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", "VRK_WZInstallerConcreteJob");
        for (const auto& i : host->enumerateInstances(p.toCMPI())) {
            auto props = propertiesOf(i.get());
            if (props["InstanceID"] == id) return props;
        }
        return {};
    }
    void performWork() {
        CmpiCpp::CmpiObjectPath p =
            CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", "VRK_AutoStartWZInstaller");
        p.addKey("ProviderName", "VRKWZInstaller");
        host->invokeMethod(p.toCMPI(), "PerformWork", CmpiCpp::makeCmpiArgs(broker()).toCMPI());
    }
    // Calls InstallFromURI as a client would and returns the ID of the new job. It does not wait:
    // the job goes on after the call returns.
    std::string install(const std::string& uri, const std::vector<unsigned short>& options) {
        CmpiCpp::CmpiObjectPath p =
            CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", "VRK_WZInstallationService");
        p.addKey("SystemCreationClassName", "VRK_ComputerSystem");
        p.addKey("CreationClassName", "VRK_WZInstallationService");
        p.addKey("SystemName", VRK::sys::serverConf("hostname"));
        p.addKey("Name", "QZ Velto Component Installer");
        CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
        in.setArg("URI", uri);
        CmpiCpp::CmpiArray o =
            CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned int>(options.size()), CMPI_uint16);
        // The values run parallel to the options, with an empty string at the index of each
        // option.
        CmpiCpp::CmpiArray v =
            CmpiCpp::makeCmpiArray(broker(), static_cast<unsigned int>(options.size()), CMPI_string);
        for (std::size_t i = 0; i < options.size(); ++i) {
            o.setElementAt(static_cast<unsigned int>(i), options[i]);
            v.setElementAt(static_cast<unsigned int>(i), std::string());
        }
        in.setArg("InstallOptions", o);
        in.setArg("InstallOptionValues", v);
        in.setArg("Reserved", "");
        vrkcimom::MethodResult r = host->invokeMethod(p.toCMPI(), "InstallFromURI", in.toCMPI());
        CmpiCpp::CmpiArgs out(r.out.get());
        const std::string path = out.getArg("Job").str();
        // The ID is cut out of the text of the job's path, from "QZX:" up to the last quote: a
        // path that ends in InstanceID="QZX:3" gives "QZX:3". Without "QZX:" in the text, substr
        // throws and the test fails.
        return path.substr(path.find("QZX:"), path.rfind('"') - path.find("QZX:"));
    }

    // Takes one job from building its package to the check that nothing of it is left, then keeps
    // the log and paths in the last... members for the test body to look at. Runs share the root,
    // the host and the job counter, so they must follow one another.
    void run(const Case& c) {
        SCOPED_TRACE(c.what);
        vrksim::set("server.release", c.release);
        // The settings file is written anew for every case, empty by default, so a limit or a
        // caFile set by one case does not reach the next.
        std::ofstream(VRK::sys::mapPath("/etc/cim/VRKWZInstaller.conf")) << c.settings;
        const std::string log = work + "/argv.log", status = work + "/status.log";
        // The existence of this log is the proof that the flash library ran, so one left by the
        // case before would count for this one.
        fs::remove(log);
        fs::remove(trusted + "/key.pem.off");
        // The key is moved out of the trust directory for this run only. It goes back near the
        // end, or every later case would fail its signature check.
        if (c.noTrust) fs::rename(trusted + "/key.pem", work + "/key.pem.off");
        const std::string package = work + "/served/" + c.name + ".pkg";
        // The "\\n" in the control text reaches the script as a backslash and an n, not as a line
        // break. The case's own control lines come after the common ones, and its package options
        // after all of these.
        std::vector<std::string> argv = {
            "python3",
            tools + "/make_flash_package.py",
            package,
            c.name,
            "--key",
            c.signedWithOtherKey ? otherKey : key,
            "--ctl",
            "argvlog=" + log + "\\nstatuslog=" + status + "\\nstatus=flashed\\ndiscovery=found\\n" + c.ctl};
        argv.insert(argv.end(), c.package.begin(), c.package.end());
        ASSERT_EQ(0, vrktest::runProgram(argv).status);
        // One byte is added after the script has made the signature, so the signature no longer
        // fits the package.
        if (c.tamper) std::ofstream(package, std::ios::app) << "x";
        if (c.removeSignature) fs::remove(package + ".sig");
        // The credentials carry ":pw@", the very text that the parent process looks for in the
        // child's log afterwards.
        const std::string uri = std::string("http://") + (c.credentials ? "u:pw@" : "") +
                                "127.0.0.1:" + std::to_string(server->http) + "/" + c.uriPath + "/" + c.name +
                                ".pkg" + c.query;
        const std::string victim = work + "/victim";
        // Both names that the job downloads to are links to one file that holds "keep". If the
        // download wrote through either of them, the check of that file's content further down
        // would fail.
        if (c.plantLinks) {
            std::ofstream(victim) << "keep";
            const std::string at = VRK::sys::mapPath(jobFiles + c.name + ".pkg");
            fs::create_directories(fs::path(at).parent_path());
            fs::create_symlink(victim, at);
            fs::create_symlink(victim, at + ".sig");
        }
        // The directory's name is worked out before the job exists: when jobs is 2, the next ID is
        // "QZX:2" and the directory is "UnpackDir_2". The check of the returned ID confirms the
        // guess.
        const std::string unpackDir = VRK::sys::mapPath(jobFiles + "UnpackDir_" + std::to_string(jobs));
        // The whole swap is set up before install() starts the job, because the observer reads
        // these fields while the job runs.
        if (!c.swapAt.empty()) {
            observe();
            swap.moment = c.swapAt;
            swap.package = c.swapPackage;
            swap.packageFile = VRK::sys::mapPath(jobFiles + c.name + ".pkg");
            swap.unpackDir = unpackDir;
            swap.plantedPackage = work + "/planted.pkg";
            swap.plantedTree = work + "/planted-tree";
            swap.done = 0;
            fs::remove_all(swap.plantedTree);
            ASSERT_EQ(0,
                      vrktest::runProgram({"python3", tools + "/make_flash_package.py", swap.plantedPackage,
                                           c.name, "--flash", libraries + "/planted/flash.so", "--dep",
                                           libraries + "/planted-dep/libwzflashdep.so", "--tree",
                                           swap.plantedTree, "--ctl", "argvlog=" + log + "\\n"})
                          .status);
        }
        const std::string inTheWay = VRK::sys::mapPath("/var/tvx/lib/in-the-way");
        // Capturing begins before the install, so that the clearing ahead of the flash step is
        // seen as well as the one after it.
        std::optional<LogCapture> capture;
        if (c.entryInTheWay) {
            fs::create_directory(inTheWay);
            capture.emplace();
        }
        // Taken before the job exists and compared once a stopped job has ended, when the transfer
        // that was cut off must have closed its files and sockets.
        const std::size_t descriptors = openDescriptors();
        const std::string id = install(uri, c.options);
        EXPECT_EQ("QZX:" + std::to_string(jobs++), id);
        if (c.stop) {
            // Stop once the trickle has begun to arrive, so the stop lands in
            // the download however slowly the job's thread got going.
            const std::string arriving = VRK::sys::mapPath(jobFiles + c.name + ".pkg");
            std::error_code ec;
            // Waits 400 times 25 ms, about ten seconds at most, for the first byte. The calls that
            // take an error code are used because the file may not be there yet.
            for (int i = 0; i < 400 && !(fs::exists(arriving, ec) && fs::file_size(arriving, ec) > 0); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            ASSERT_TRUE(fs::exists(arriving, ec) && fs::file_size(arriving, ec) > 0)
                << "the download never began";
            CmpiCpp::CmpiObjectPath p =
                CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", "VRK_WZInstallerConcreteJob");
            p.addKey("InstanceID", id);
            CmpiCpp::CmpiArgs in = CmpiCpp::makeCmpiArgs(broker());
            // The request 4 is expected to end the job in state 8, and 5 in state 9.
            in.setArg("RequestedState", static_cast<unsigned short>(c.kill ? 5 : 4));
            host->invokeMethod(p.toCMPI(), "RequestStateChange", in.toCMPI());
        }
        std::map<std::string, std::string> j;
        // A job counts as finished once it has an ErrorCode. The sleeps add up to 30 seconds at
        // most; after that the missing property reads as an empty string and the comparisons below
        // fail.
        for (int i = 0; i < 600; ++i) {
            performWork();
            j = job(id);
            if (j.count("ErrorCode")) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        EXPECT_EQ(c.state, j["JobState"]);
        for (const auto& [property, value] : j)
            EXPECT_EQ(std::string::npos, value.find("s3cret"))
                << property << " shows a secret of the URI: " << value;
        if (c.stop) {
            EXPECT_EQ(descriptors, openDescriptors()) << "a descriptor was left open";
        }
        if (c.plantLinks) {
            EXPECT_EQ("keep", readFile(victim));
        }
        EXPECT_EQ(c.code, j["ErrorCode"]);
        // Position 0 means that the description starts with the expected text. The rest is left
        // open, since it can hold details such as the loader's own message.
        EXPECT_EQ(0u, j["ErrorDescription"].find(c.text)) << j["ErrorDescription"];
        EXPECT_EQ(c.flashes, fs::exists(log));
        if (c.entryInTheWay) {
            // The step's last line comes once the package and the staged
            // libraries are gone: after the last failure of the clearing.
            const std::vector<LogLine> lines = capture->lines();
            std::vector<std::size_t> refused, finished;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].text == "cannot remove /var/tvx/lib/in-the-way") refused.push_back(i);
                if (lines[i].text == "Finished executing command") finished.push_back(i);
            }
            // These two checks are fatal because the comparison after them uses refused[1] and
            // finished[0].
            ASSERT_EQ(2u, refused.size()) << capture->dump();  // before the step and after it
            ASSERT_EQ(1u, finished.size()) << capture->dump();
            EXPECT_GT(finished[0], refused[1]) << capture->dump();
            // The test's own directory has to go before the library directory is checked for being
            // empty.
            fs::remove(inTheWay);
        }
        // Nothing stays staged, downloaded or unpacked.
        EXPECT_TRUE(fs::is_empty(VRK::sys::mapPath("/var/tvx/lib")));
        EXPECT_FALSE(fs::exists(VRK::sys::mapPath(jobFiles + c.name + ".pkg")));
        EXPECT_FALSE(fs::exists(VRK::sys::mapPath(jobFiles + c.name + ".pkg" + ".sig")));
        // substr(4) drops "QZX:", so "QZX:12" leads to "UnpackDir_12".
        EXPECT_FALSE(fs::exists(VRK::sys::mapPath(jobFiles + "UnpackDir_" + id.substr(4))));
        if (!c.swapAt.empty()) {
            // Without this check a moment that was never reported would let the case pass with
            // nothing swapped.
            EXPECT_EQ(1, swap.done.load()) << "the swap was not made";
            swap.moment.clear();
            EXPECT_FALSE(fs::exists(planted)) << "planted code ran: " << readFile(planted);
            fs::remove(planted);
            fs::remove_all(unpackDir + ".moved");
        }
        if (c.noTrust) fs::rename(work + "/key.pem.off", trusted + "/key.pem");
        // An empty log stands for a flash library that was not called. The two paths are the
        // mapped ones, in the form the flash library receives them.
        lastLog = fs::exists(log) ? readFile(log) : "";
        lastUnpack = VRK::sys::mapPath(jobFiles + "UnpackDir_" + id.substr(4));
        lastPackage = VRK::sys::mapPath(jobFiles + c.name + ".pkg");
    }

    // The flash step's observer, in the plug-in the host loaded (loaded by
    // the first request).
    void observe() {
        // The observer stays in place between runs; swap.moment alone decides whether it does
        // anything.
        if (setObserver) return;
        CmpiCpp::CmpiObjectPath p =
            CmpiCpp::makeCmpiObjectPath(broker(), "root/qzx", "VRK_WZInstallationService");
        // The names are not used: this request is made so that the host loads the plug-in.
        host->enumerateInstanceNames(p.toCMPI());
        // RTLD_NOLOAD gives a handle only if the plug-in is already in the process, so the
        // observer cannot end up in a library the host does not use. Closing the handle drops just
        // this reference, and the host's own keeps the code mapped.
        void* plugin = ::dlopen(VRK_BUILD_DIR "/lib/libVRKWZInstallerProvider.so", RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(nullptr, plugin);
        setObserver = reinterpret_cast<SetObserver>(::dlsym(plugin, "VRKWZInstaller_setFlashStepObserver"));
        ::dlclose(plugin);
        ASSERT_NE(nullptr, setObserver);
        setObserver(&swapAtMoment);
    }

    std::string key, otherKey, trusted, lastLog, lastUnpack, lastPackage, planted;
    // The number of jobs so far and also the number in the next job's ID. An install made outside
    // run() would put the two out of step.
    unsigned int jobs = 0;
    // The seam's own type: a changed signature fails the test's build.
    using SetObserver = decltype(&VRK::wz::VRKWZInstaller_setFlashStepObserver);
    SetObserver setObserver = nullptr;
    std::optional<wztest::LoopbackServer> server;
    std::optional<vrkcimom::Host> host;
};

}  // namespace

// Both processes run this same test. The parent prepares the root, starts the child and then
// checks its exit status and its log; the child, known by VRK_WZ_E2E_CHILD, runs the cases.
TEST_F(InstallerFlash, EndToEnd) {
    if (!std::getenv("VRK_WZ_E2E_CHILD")) {
        if (!vrktest::haveProgram("python3") || !vrktest::haveProgram("openssl"))
            GTEST_SKIP() << "python3 and openssl are needed";
        // The loader gives up for good on a directory of LD_LIBRARY_PATH that
        // is missing when it first looks: the root is ready before the child.
        std::error_code ec;
        fs::remove_all(root, ec);
        fs::remove_all(work, ec);
        fs::remove(work + ".log", ec);  // the child's log, held to what it must not show
        fs::copy(VRK_SOURCE_DIR "/sim/servers/standard", root, fs::copy_options::recursive);
        fs::create_directories(root + "/var/tvx/lib");
        fs::permissions(root + "/var/tvx", fs::perms::owner_all | fs::perms::group_all);
        fs::permissions(root + "/var/tvx/lib", fs::perms::owner_all | fs::perms::group_all);
        fs::create_directories(work + "/served");
        // /proc/self/exe is this test program, and the filter keeps the child to this one test.
        // The log is read only after the child has ended, when it is complete.
        const vrktest::ProgramResult r =
            vrktest::runProgram({"/proc/self/exe", "--gtest_filter=InstallerFlash.EndToEnd"},
                                {"VRK_WZ_E2E_CHILD=1", "LD_LIBRARY_PATH=" + root + "/var/tvx/lib",
                                 "VRK_LOG=file:" + work + ".log", "VRK_LOG_LEVEL=info"});
        EXPECT_EQ(0, r.status) << r.out;
        EXPECT_EQ(std::string::npos, readFile(work + ".log").find(":pw@")) << "a password reached the log";
        EXPECT_EQ(std::string::npos, readFile(work + ".log").find("s3cret"))
            << "a secret of a query reached the log";
        return;
    }
    const std::string ok = libraries + "/ok/flash.so", dep = libraries + "/dep/libwzflashdep.so";
    const std::vector<std::string> good = {"--flash", ok, "--dep", dep};
    run({"installs", good});
    // The log is compared as a whole, so an extra argument or a different order fails too. The
    // line "dep=42" shows that the staged dependency was found and used.
    const std::string expectArgs = lastPackage + "\n-y\n" + lastUnpack + "\ndep=42\n";
    EXPECT_EQ(expectArgs, lastLog);
    Case inTheWay{"an entry of the library directory in the way", good};
    inTheWay.entryInTheWay = true;
    run(inTheWay);

    Case redirected{"through redirects", good};
    // Ten redirects are followed, and the table below has eleven refused, so the two cases fix the
    // limit from both sides.
    redirected.uriPath = "redirect/10/pkg";
    run(redirected);
    Case credentials{"with credentials", good};
    credentials.uriPath = "auth";
    credentials.credentials = true;
    run(credentials);
    Case noCredentials{"without credentials", good};
    noCredentials.uriPath = "auth";
    noCredentials.state = "10";
    noCredentials.code = "500";
    noCredentials.text = "Failed to download file. HTTP response code said error(401)";
    noCredentials.flashes = false;
    run(noCredentials);

    struct Refusal {
        const char* what;
        std::vector<std::string> package;
        std::string uriPath, release, state, code, text;
    };
    const std::string verify = "Failed to verify VeltoComponent signature";
    // The rows whose download fails expect code 500, and those refused later expect 7. Among the
    // latter, "05" must not match release 5.1.0 although it is the same number, and the "../x"
    // package is properly signed, so only the unpacker can refuse it.
    const Refusal refusals[] = {
        // clang-format off
        {"404", good, "missing", "5.1.0", "10", "500", "Failed to download file. HTTP response code said error(404)"},
        {"truncated", good, "truncated", "5.1.0", "10", "500", "Failed to download file. Transferred a partial file(200)"},
        {"file redirect", good, "redirect-file", "5.1.0", "10", "500", "Failed to download file."},
        {"ftp redirect", good, "redirect-ftp", "5.1.0", "10", "500", "Failed to download file."},
        {"11 redirects", good, "redirect/11/pkg", "5.1.0", "10", "500", "Failed to download file."},
        {"empty release", good, "pkg", "", "10", "7", "Failed to validate installed OS version"},
        {"Linux release", good, "pkg", "6.1.0-18-amd64", "10", "7", "Failed to validate installed OS version"},
        {"release 5", good, "pkg", "5", "10", "7", "Installed OS version not supported by VeltoComponent"},
        {"no xml", {"--flash", ok, "--dep", dep, "--no-xml"}, "pkg", "5.1.0", "10", "7", "Failed to validate supported OS version"},
        {"major 05", {"--flash", ok, "--dep", dep, "--xml", "<supported_operating_system platform=\"vmware_esx_server\" major=\"05\" minor=\"1\" />\n"}, "pkg", "5.1.0", "10", "7", "Installed OS version not supported by VeltoComponent"},
        {"vmcfg esxi51", {"--flash", ok, "--dep", dep, "--vmcfg", "5.1 = esxi51\\n"}, "pkg", "5.1.0", "10", "7", "Failed to find supported OS version of flasher in VeltoComponent"},
        {"vmcfg ./../x", {"--flash", ok, "--dep", dep, "--vmcfg", "5.1 = ./../x\\n"}, "pkg", "5.1.0", "10", "7", "Failed to find supported OS version of flasher in VeltoComponent"},
        {"no flash.so", {"--dep", dep}, "pkg", "5.1.0", "10", "7", "Failed to find flasher in VeltoComponent"},
        {"garbage flash.so", {"--flash-bytes", "not a library", "--dep", dep}, "pkg", "5.1.0", "10", "7", "Failed to load VeltoComponent: "},
        {"no esxi_flash", {"--flash", libraries + "/noentry/flash.so"}, "pkg", "5.1.0", "10", "7", "Failed to find flasher in VeltoComponent: "},
        {"missing dependency", {"--flash", libraries + "/missingdep-flash/flash.so", "--dep", dep}, "pkg", "5.1.0", "10", "7", "Failed to load VeltoComponent: "},
        {"signed ../x", {"--flash", ok, "--dep", dep, "--member", "../x=escape"}, "pkg", "5.1.0", "10", "7", "Failed to unpack"},
        // clang-format on
    };
    for (const Refusal& r : refusals) {
        Case c{r.what, r.package};
        c.uriPath = r.uriPath;
        c.release = r.release;
        c.state = r.state;
        c.code = r.code;
        c.text = r.text;
        c.flashes = false;
        run(c);
    }
    // From an unpack directory below jobs, "../x" would have landed here.
    EXPECT_FALSE(fs::exists(root + jobFiles + "x"));

    Case sigMissing{"no signature", good};
    sigMissing.state = "10";
    sigMissing.code = "500";
    sigMissing.text = "Failed to download signature. HTTP response code said error(404)";
    sigMissing.flashes = false;
    sigMissing.name = "unsigned-0001";
    sigMissing.removeSignature = true;
    run(sigMissing);

    // The name selects the one flag to set, as a std::string because comparing two char pointers
    // would compare addresses. All three must end with the same code and message.
    for (const char* what : {"tampered", "foreign key", "empty trust"}) {
        Case c{what, good};
        c.state = "10";
        c.code = "7";
        c.text = verify;
        c.flashes = false;
        c.tamper = std::string(what) == "tampered";
        c.signedWithOtherKey = std::string(what) == "foreign key";
        c.noTrust = std::string(what) == "empty trust";
        run(c);
    }

    // Each pair is what the flash library does and the ErrorCode expected from it: 3 is passed on,
    // 12 and an exception both become 7, and -1 counts as success with code 0 and state 7.
    for (const auto& [control, code] : std::vector<std::pair<std::string, std::string>>{
             {"result=3", "3"}, {"result=12", "7"}, {"result=-1", "0"}, {"throw=1", "7"}}) {
        Case c{control, good};
        c.ctl = control;
        c.state = code == "0" ? "7" : "10";
        c.code = code;
        c.text = code == "0" ? "OK" : "Flasher returned error code: " + code;
        run(c);
    }

    // The limit is 100 bytes, far less than the package. The 200 in the message is the HTTP
    // status: the server answered normally and the installer ended the transfer.
    Case oversize{"oversize", good};
    oversize.settings = "maxDownloadBytes=100\n";
    oversize.state = "10";
    oversize.code = "500";
    oversize.text = "Failed to download file. Maximum file size exceeded(200)";
    oversize.flashes = false;
    run(oversize);

    // run() always starts from an http URI, so https is reached through a redirect. caFile names
    // the loopback server's own authority, which makes its certificate acceptable.
    Case https{"trusted https", good};
    https.uriPath = "to-https/" + std::to_string(server->https) + "/pkg";
    https.settings = "caFile=" + server->ca + "\n";
    run(https);
    // Refused on the way to https: a server whose certificate is not
    // trusted, and a redirect from https back to http.
    const std::string http = std::to_string(server->http), secure = std::to_string(server->https);
    // The second path goes from http to https and back to http. The authority is configured here
    // too, so that case cannot fail merely because of the certificate.
    for (const auto& [what, path] : std::vector<std::pair<std::string, std::string>>{
             {"untrusted https", "to-https/" + std::to_string(server->untrusted) + "/pkg"},
             {"https redirected to http", "to-https/" + secure + "/to-http/" + http + "/pkg"}}) {
        Case c{what, good};
        c.uriPath = path;
        c.settings = "caFile=" + server->ca + "\n";
        c.state = "10";
        c.code = "500";
        c.text = "Failed to download file.";
        c.flashes = false;
        run(c);
    }

    Case discovery{"discovery", good};
    discovery.options = {32770, 11};
    run(discovery);
    EXPECT_NE(std::string::npos, lastLog.find("-s\n-d\n" + root + "/var/tvx/VRKWZInstaller/QZXDiscovery_"));

    // A query stays out of the local file's name (the flash library's first
    // argument), and a secret in it out of the log and the job's properties.
    Case query{"a query with a secret", good};
    // The token holds "s3cret", which run() looks for in every property of the job and the parent
    // in the log.
    query.query = "?build=7&token=qu3ry-s3cret";
    run(query);
    EXPECT_EQ("component-0001.pkg", fs::path(lastPackage).filename().string());
    EXPECT_EQ(0u, lastLog.find(lastPackage + "\n"));
    // A fragment is no part of the package's name, nor of its signature's URI.
    for (const char* tail : {"#part", "?build=7#part"}) {
        Case fragment{std::string("a URI ending in ") + tail, good};
        fragment.query = tail;
        run(fragment);
        EXPECT_EQ("component-0001.pkg", fs::path(lastPackage).filename().string());
    }

    Case stopped{"stop during a trickle", good};
    stopped.uriPath = "trickle";
    stopped.stop = true;
    stopped.state = "8";
    stopped.code = "5";
    stopped.text = "Canceled by user";
    stopped.flashes = false;
    run(stopped);
    // The second run reuses the case and changes only the request and the final state; the code
    // "5" and the text stay the same.
    stopped.what = "kill during a trickle";
    stopped.kill = true;
    stopped.state = "9";
    run(stopped);

    // The defaults are kept, so the install must succeed in spite of the links and not merely
    // leave their target alone.
    Case planted{"links planted at the package and its signature", good};
    planted.plantLinks = true;
    run(planted);

    // Files swapped after the signature check change nothing that runs: the
    // flash library and its dependency are the verified package's
    // ("dep=42"), and nothing planted is loaded.  An unpack directory made
    // by another user before the unpack is refused.
    struct Swapped {
        const char* moment;
        bool package;
        std::string state, code, text;
    };
    // Only a directory planted before the unpack makes the job fail. Each of the other swaps comes
    // too late to matter, so the install goes through as if nothing had happened.
    const Swapped swaps[] = {
        {"verified", true, "7", "0", "OK"}, {"verified", false, "10", "7", "Failed to unpack"},
        {"unpacked", true, "7", "0", "OK"}, {"unpacked", false, "7", "0", "OK"},
        {"staged", true, "7", "0", "OK"},   {"staged", false, "7", "0", "OK"},
    };
    for (const Swapped& w : swaps) {
        Case c{std::string(w.package ? "package" : "unpack directory") + " swapped once " + w.moment, good};
        c.swapAt = w.moment;
        c.swapPackage = w.package;
        c.state = w.state;
        c.code = w.code;
        c.text = w.text;
        c.flashes = w.code == "0";
        run(c);
        // A successful job does not tell which files were used; the dependency's line in the log
        // does.
        if (c.flashes) {
            EXPECT_NE(std::string::npos, lastLog.find("dep=42\n")) << c.what << ": " << lastLog;
            EXPECT_EQ(std::string::npos, lastLog.find("dep=666")) << c.what;
        }
    }
}

// The loader uses an RPATH also for libraries that a loaded library needs in turn, while a RUNPATH
// serves only the direct dependencies of the file that carries it. With a RUNPATH, the flash
// library's own dependency would not be looked up in "/var/tvx/lib" on the plug-in's account.
TEST(InstallerBuild, RunPathIsAnRpath) {
    if (!vrktest::haveProgram("readelf")) GTEST_SKIP() << "readelf is not installed";
    const vrktest::ProgramResult r =
        vrktest::runProgram({"readelf", "-d", VRK_BUILD_DIR "/lib/libVRKWZInstallerProvider.so"});
    ASSERT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("(RPATH)"));
    EXPECT_NE(std::string::npos, r.out.find("/var/tvx/lib"));
    // The loader ignores an RPATH in a file that also has a RUNPATH, so finding the first is not
    // enough.
    EXPECT_EQ(std::string::npos, r.out.find("(RUNPATH)"));
}
