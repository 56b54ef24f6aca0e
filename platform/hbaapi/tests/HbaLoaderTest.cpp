// Debian's HBA API loader (libHBAAPI, with the vendor library libhbalinux
// over /sys/class/fc_host), opened as a peer: it loads and counts as many
// adapters as the kernel lists.  Skipped where the loader or its vendor
// library is missing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A vendor library that /etc/hba.conf lists and that exists.
bool vendorLibraryListed() {
    std::ifstream conf("/etc/hba.conf");
    std::string line;
    while (std::getline(conf, line)) {
        std::istringstream words(line);
        std::string name, path;
        if (!(words >> name >> path) || name[0] == '#' || name == "debuglevel") continue;
        if (std::filesystem::exists(path)) return true;
    }
    return false;
}

std::size_t fcHosts() {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = std::filesystem::directory_iterator("/sys/class/fc_host", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

}  // namespace

TEST(HbaLoader, LoadsAndCountsTheKernelsFibreChannelHosts) {
    void* loader = dlopen("libHBAAPI.so.2", RTLD_NOW | RTLD_LOCAL);
    if (loader == nullptr)
        GTEST_SKIP() << "Debian's HBA API loader (libhbaapi2) is not installed: " << dlerror();
    if (!vendorLibraryListed()) {
        dlclose(loader);
        GTEST_SKIP() << "/etc/hba.conf lists no installed vendor library (libhbalinux2)";
    }
    using Call = uint32_t (*)();
    auto load = reinterpret_cast<Call>(dlsym(loader, "HBA_LoadLibrary"));
    auto count = reinterpret_cast<Call>(dlsym(loader, "HBA_GetNumberOfAdapters"));
    auto release = reinterpret_cast<Call>(dlsym(loader, "HBA_FreeLibrary"));
    ASSERT_TRUE(load && count && release);
    ASSERT_EQ(0u, load());
    EXPECT_EQ(fcHosts(), count());
    EXPECT_EQ(0u, release());
    dlclose(loader);
}
