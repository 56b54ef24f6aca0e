// libFuzzer target: any bytes as the server's SMBIOS file, read by the
// processor data library, every record and cache read through its getters.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "CPUMRA.h"
#include "SystemPaths.h"

namespace {

// The static initializer runs once per process, so all inputs share one temporary directory, and
// the path root is set before the first file is written.
const std::string& root() {
    static const std::string dir = [] {
        char tmpl[] = "/tmp/vrk-cpumra-fuzz-XXXXXX";
        std::string d = mkdtemp(tmpl);
        VRK::sys::setRoot(d);
        std::filesystem::create_directories(d + "/vmfs/devices/char/mem");
        return d;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Logger logger(std::string("fuzz"));
    {
        // Truncation keeps the tail of a longer earlier input out of this one, and the inner block
        // closes the file before the factory reads it.
        std::ofstream out(root() + "/vmfs/devices/char/mem/smbios", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::unique_ptr<CPUMRA> cpus(cpuMRAFactory(logger));
    CPUMRADataObject record(logger);
    // Collects sizes, numbers and return codes so that the getter results are used.
    std::size_t sum = 0;
    for (int rc = cpus->getFirstData(false, record); rc == 0; rc = cpus->getNextData(false, record)) {
        std::string text;
        // Starts at 0 so that it has a defined value even if a getter leaves it unwritten.
        unsigned n = 0;
        record.getCpuDescription(text);
        sum += text.size();
        record.getPhysLoc(text);
        sum += text.size();
        record.getStepping(text);
        record.getModel(text);
        sum += record.getCoreCount(n) + record.getThreadCount(n) + record.getCoreStatus(n) +
               record.getSlotId(n) + record.getSocketId(n) + record.getSPSFirmwareVersion(text);
        for (const CPUMRACacheObject& c : record.caches) {
            c.getCacheDescription(text);
            sum += text.size();
            c.getPhysLoc(text);
            c.getBlockNum(n);
            sum += n;
        }
    }
    // The comparison gives the sum a visible use; an ordinary small sum returns 0.
    return sum == static_cast<std::size_t>(-1) ? 1 : 0;
}
