// libFuzzer target: any bytes as a DHCP lease file, its leased addresses
// matched against both address families.
#include <arpa/inet.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LeaseFiles.h"

// Runs the lease parser, the address match, the file name check and trim on the same bytes; a
// crash or sanitizer report is the finding, not a wrong result.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    static const Logger logger("LeaseFilesFuzz");
    std::set<std::string> leased;
    VRK::eth::addLeasedAddresses(lines, leased, logger);
    // The results are summed and the sum is tested at the end, so the calls have a use and are not
    // dropped as dead code.
    std::size_t sum = trim(text).size();
    for (const std::string& address : leased)
        sum += VRK::eth::isLeased(AF_INET, address, leased) + VRK::eth::isLeased(AF_INET6, address, leased);
    sum += VRK::eth::isLeaseFileName(text);
    return sum == static_cast<std::size_t>(-1) ? 1 : 0;
}
