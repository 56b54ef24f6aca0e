// ipmibtlocate: prints the address of the IPMI block-transfer interface of a
// large partitionable server, derived from its SMBIOS system and processor
// records.  Exit status: 0 printed, 255 (-1) SMBIOS unreadable, 254 (-2) not
// a supported product, 253 (-3) no usable processor socket, 252 (-4) no
// system record.
#include <cstdint>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "Logger.h"
#include "PartitionablePlatform.h"
#include "SmBios.h"

namespace {

int locate(Logger& logger) {
    SmBios smbios(logger);
    if (smbios.scan() != 0) return -1;
    DmiSystem* system = smbios.getDmiSystem();
    if (system == nullptr) return -4;
    if (!VRK::smbios::isPartitionableFamily(system->Family)) return -2;

    std::vector<DmiProcessor*> processors;
    smbios.getProcessors(processors);
    int n = 8;
    for (const DmiProcessor* p : processors) {
        if (!p->populated) continue;
        int v[3];
        if (VRK::smbios::scanSlashSeparated(p->socketDesignation, v, 3) != 3) continue;
        // The middle number counts sockets from 1.  Computed in 64 bits so an
        // extreme designation cannot overflow.
        const long long candidate = static_cast<long long>(v[1]) - 1;
        if (candidate < n) n = static_cast<int>(candidate < -1 ? -1 : candidate);
    }
    if (n < 0 || n > 7) return -3;

    const std::uint64_t address = 0xFE062110000ULL + static_cast<std::uint64_t>(n) * 0x80000000ULL;
    const std::ios_base::fmtflags saved = std::cout.flags();
    std::cout << std::showbase << std::internal << std::setfill('0') << std::hex << std::setw(16) << address
              << std::endl;
    std::cout.flags(saved);
    return 0;
}

}  // namespace

int main() {
    Logger logger(std::string("ipmi_bt_locate"));
    return locate(logger);
}
