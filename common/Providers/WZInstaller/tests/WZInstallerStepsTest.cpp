// Steps of the job thread on their own: the transfer's limits against the
// loopback server, and the staging of a package's libraries when the file
// system refuses a write.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "FileDescriptor.h"
#include "InstallerSettings.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "PackageDownload.h"
#include "RunProgram.h"
#include "StagedLibraries.h"
#include "SystemPaths.h"
#include "TempServer.h"

namespace fs = std::filesystem;

namespace {

// Writes to regular files beyond `bytes` fail (EFBIG) while one lives, as on
// a full file system.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_saved);
        _handler = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = _saved;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_saved);
        ::signal(SIGXFSZ, _handler);
    }

private:
    struct rlimit _saved;
    void (*_handler)(int);
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Transfer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!vrktest::haveProgram("python3") || !vrktest::haveProgram("openssl"))
            GTEST_SKIP() << "python3 and openssl are needed";
        fs::create_directories(root.dir() + "/served");
        fs::create_directories(root.dir() + "/work");
        std::ofstream(root.dir() + "/served/p.pkg") << std::string(100, 'p');
        std::ofstream(root.dir() + "/served/p.pkg.sig") << std::string(10, 's');
        server.emplace(root.dir() + "/served");
        ASSERT_GT(server->http, 0);
    }
    // Downloads /<kind>/p.pkg; the seconds it took.
    double download(const std::string& kind, const VRK::wz::InstallerSettings& settings) {
        const std::atomic<bool> stop{false};
        const auto began = std::chrono::steady_clock::now();
        VRK::wz::downloadPackage(logger,
                                 "http://127.0.0.1:" + std::to_string(server->http) + "/" + kind + "/p.pkg",
                                 package, stop, settings, code, text);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    }

    vrksim::TempServer root;
    std::optional<wztest::LoopbackServer> server;
    Logger logger{std::string("steps")};
    LogCapture log;
    const std::string package = root.dir() + "/work/p.pkg";
    int code = 0;
    std::string text;
};

}  // namespace

// The stall limit (300 s in a product run) aborts a server that stops
// sending, long before the download's deadline.
TEST_F(Transfer, AStalledServerIsAbortedAtTheStallLimit) {
    VRK::wz::InstallerSettings settings;
    EXPECT_EQ(1, settings.stallBytesPerSecond);
    EXPECT_EQ(300, settings.stallSeconds);
    settings.stallSeconds = 1;
    const double took = download("stall", settings);
    EXPECT_EQ(500, code);
    EXPECT_EQ("Failed to download file. Timeout was reached(200)", text);
    EXPECT_TRUE(log.contains("transfer ended: Operation too slow")) << log.dump();
    EXPECT_LT(took, 60.0);
    EXPECT_FALSE(fs::exists(package));
}

// A trickle fast enough not to count as stalled (five bytes a second) is
// cut off at the deadline that the settings file gives.
TEST_F(Transfer, ATrickleIsCutOffAtTheDownloadDeadline) {
    fs::create_directories(root.dir() + "/etc/cim");
    std::ofstream(root.dir() + "/etc/cim/VRKWZInstaller.conf") << "maxDownloadSeconds=2\n";
    VRK::wz::InstallerSettings settings = VRK::wz::readInstallerSettings(logger);
    EXPECT_EQ(2u, settings.maxDownloadSeconds);
    settings.stallSeconds = 1;
    const double took = download("trickle", settings);
    EXPECT_EQ(500, code);
    EXPECT_EQ("Failed to download file. Timeout was reached(200)", text);
    EXPECT_TRUE(log.contains("transfer ended: Operation timed out after")) << log.dump();
    EXPECT_FALSE(log.contains("Operation too slow"));
    EXPECT_GE(took, 1.9);
    EXPECT_FALSE(fs::exists(package));
}

// Redirects lead to any host over http or https, at most ten of them, and
// never from https back to http: not even a connection's request goes out
// over http once the transfer has been on https.
TEST_F(Transfer, RedirectsStayOnHttpAndHttpsNeverLeaveHttpsAndAreFew) {
    VRK::wz::InstallerSettings settings;
    settings.caFile = server->ca;
    const std::string https = std::to_string(server->https), http = std::to_string(server->http);
    const struct {
        std::string kind;
        int code;
        std::string text;  // the start of it
        std::string logged;
    } cases[] = {
        {"redirect/10/pkg", 0, "OK", ""},
        {"redirect/11/pkg", 500, "Failed to download file. Number of redirects hit maximum amount(302)", ""},
        {"to-https/" + https + "/pkg", 0, "OK", ""},
        {"to-https/" + https + "/redirect/2/pkg", 0, "OK", ""},
        {"to-https/" + https + "/to-http/" + http + "/pkg", 500, "Failed to download file. ",
         "a redirect from https to http is refused (http://127.0.0.1:" + http + "/pkg/p.pkg)"},
        {"redirect-ftp", 500, "Failed to download file. ", ""},
        {"redirect-file", 500, "Failed to download file. ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        log.clear();
        download(c.kind, settings);
        EXPECT_EQ(c.code, code);
        EXPECT_EQ(0u, text.find(c.text)) << text;
        EXPECT_EQ(c.code == 0, fs::exists(package));
        if (!c.logged.empty()) {
            EXPECT_TRUE(log.contains(c.logged)) << log.dump();
        }
        fs::remove(package);
        fs::remove(package + ".sig");
    }
}

// The signature is fetched from the package's URI with ".sig" after the
// path: the query goes along (a depot's token), the fragment does not, as
// it is no part of the package's request either; a "?" inside the
// fragment starts no query.
TEST_F(Transfer, TheSignatureKeepsTheQueryAndLeavesTheFragmentOut) {
    const std::string at = "http://127.0.0.1:" + std::to_string(server->http) + "/";
    for (const std::string& uri : {at + "pkg/p.pkg#part", at + "query/p.pkg?token=t",
                                   at + "query/p.pkg?token=t#part", at + "pkg/p.pkg#part?token=t"}) {
        SCOPED_TRACE(uri);
        const std::atomic<bool> stop{false};
        VRK::wz::downloadPackage(logger, uri, package, stop, VRK::wz::InstallerSettings(), code, text);
        EXPECT_EQ(0, code) << text;
        EXPECT_EQ(std::string(100, 'p'), readAll(package));
        EXPECT_EQ(std::string(10, 's'), readAll(package + ".sig"));
        fs::remove(package);
        fs::remove(package + ".sig");
    }
}

// 0 would be no deadline at all: it is refused, and the default stays.
TEST(TransferSettings, TheDownloadAlwaysHasADeadline) {
    vrksim::TempServer root;
    Logger logger(std::string("steps"));
    LogCapture log;
    fs::create_directories(root.dir() + "/etc/cim");
    std::ofstream(root.dir() + "/etc/cim/VRKWZInstaller.conf") << "maxDownloadSeconds=0\n";
    EXPECT_EQ(VRK::wz::InstallerSettings().maxDownloadSeconds,
              VRK::wz::readInstallerSettings(logger).maxDownloadSeconds);
    EXPECT_TRUE(log.contains("bad value for maxDownloadSeconds")) << log.dump();
}

// Three libraries staged in the directory's own order; the second one's
// copy fails part way (its file system is full): only the other two are
// staged, each with the bytes counted, and nothing of the second stays where
// the loader looks.
TEST(StagedLibraries, AWriteFailureLeavesNoPartOfTheLibrary) {
    vrksim::TempServer root;
    fs::create_directories(root.dir() + "/var/tvx/lib");
    const std::string from = root.dir() + "/unpacked";
    fs::create_directories(from);
    for (const char* name : {"liba.so", "libb.so.1", "libc.so"}) std::ofstream(from + "/" + name) << "";
    std::vector<std::string> order;
    if (DIR* d = ::opendir(from.c_str())) {
        while (const struct dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') order.push_back(e->d_name);
        ::closedir(d);
    }
    ASSERT_EQ(3u, order.size());
    const std::size_t sizes[] = {1000, 200000, 3000};
    for (std::size_t i = 0; i < 3; ++i) std::ofstream(from + "/" + order[i]) << std::string(sizes[i], 'l');

    Logger logger(std::string("steps"));
    LogCapture log;
    VRK::wz::StagedLibraries staged;
    {
        const VRK::wz::FileDescriptor dir(::open(from.c_str(), O_RDONLY | O_DIRECTORY));
        const FileSizeLimit limit(100000);
        VRK::wz::copyLibraries(logger, dir.get(), from, staged);
    }
    const std::string lib = VRK::sys::mapPath("/var/tvx/lib/");
    EXPECT_EQ(std::vector<std::string>({lib + order[0], lib + order[2]}), staged.paths());
    std::vector<std::string> there;
    for (const auto& entry : fs::directory_iterator(lib)) there.push_back(entry.path().filename().string());
    std::sort(there.begin(), there.end());
    std::vector<std::string> expected = {order[0], order[2]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, there);
    EXPECT_TRUE(log.contains("failed to write file " + lib + order[1])) << log.dump();
    EXPECT_TRUE(log.contains("completed copy of dest file " + lib + order[0] +
                             ", total_read = 1000, total_write = 1000"));
    EXPECT_TRUE(log.contains("completed copy of dest file " + lib + order[2] +
                             ", total_read = 3000, total_write = 3000"));
    staged.removeAll();
    EXPECT_TRUE(fs::is_empty(lib));
}
