// Steps of the job thread on their own: the staging of a package's
// libraries when the file system refuses a write.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "FileDescriptor.h"
#include "LogCapture.h"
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

}  // namespace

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
    EXPECT_TRUE(log.contains("completed copy of dest file " + lib + order[0] + ", total_read = 1000, total_write = 1000"));
    EXPECT_TRUE(log.contains("completed copy of dest file " + lib + order[2] + ", total_read = 3000, total_write = 3000"));
    staged.removeAll();
    EXPECT_TRUE(fs::is_empty(lib));
}
