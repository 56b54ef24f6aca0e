// libFuzzer target: any bytes as an update package.  Each input is unpacked
// into a directory of its own under a private root; afterwards everything
// under the root must be the package, the (empty) temporary directory, or
// lie inside that input's unpack directory.  Anything else aborts.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SystemPaths.h"
#include "UnpackPackage.h"

namespace fs = std::filesystem;

namespace {

const std::string& fuzzRoot() {
    static const std::string root = [] {
        char pattern[] = "/tmp/vrk-unpack-fuzz-XXXXXX";
        const char* dir = ::mkdtemp(pattern);
        if (!dir) std::abort();
        fs::create_directories(std::string(dir) + "/tmp");
        VRK::sys::setRoot(dir);
        return std::string(dir);
    }();
    return root;
}

bool inside(const std::string& path, const std::string& dir) {
    return path == dir || path.rfind(dir + "/", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static unsigned long long run = 0;
    const std::string& root = fuzzRoot();
    const std::string package = root + "/package";
    const std::string unpack = root + "/unpack-" + std::to_string(++run);
    const std::string tmp = root + "/tmp";
    {
        const int fd = ::open(package.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
        ::close(fd);
    }
    UnpackLimits limits;
    limits.maxUnpackedBytes = 4u << 20;
    limits.maxMemberBytes = 1u << 20;
    limits.maxMembers = 256;
    unpackPackage(package.c_str(), unpack.c_str(), limits);

    std::error_code ec;
    for (fs::recursive_directory_iterator i(root, ec), end; i != end; i.increment(ec)) {
        const std::string path = i->path().string();
        if (path == package || path == tmp || inside(path, unpack)) continue;
        std::fprintf(stderr, "written outside the unpack directory: %s\n", path.c_str());
        std::abort();
    }
    for (fs::recursive_directory_iterator i(unpack, ec), end; i != end; i.increment(ec)) {
        if (i->is_symlink(ec)) {
            std::fprintf(stderr, "link made: %s\n", i->path().c_str());
            std::abort();
        }
    }
    fs::remove_all(unpack, ec);
    return 0;
}
