/*
 * Collects the addresses named in DHCP lease files and tells whether a given address is among
 * them. A caller picks files with isLeaseFileName, passes their lines to addLeasedAddresses, which
 * gathers texts in a set, and then asks isLeased, which compares them in binary form.
 */
#include "LeaseFiles.h"

#include <arpa/inet.h>

#include <cstring>

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    // Some other character exists at this point, so the second search can't fail. Tabs are kept.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

namespace VRK {
namespace eth {
namespace {

// The address after `keyword` in `line`: its first word, without a ";" or
// "{" at its end; "" when there is none.
std::string addressAfter(const std::string& line, const char* keyword) {
    const auto at = line.find(keyword);
    if (at == std::string::npos) return "";
    std::string rest = line.substr(at + std::strlen(keyword));
    const auto start = rest.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    // If no blank follows the word, the search gives npos; the count is then still larger than the
    // rest, and substr stops at the end of the text.
    rest = rest.substr(start, rest.find_first_of(" \t", start) - start);
    while (!rest.empty() && (rest.back() == ';' || rest.back() == '{')) rest.pop_back();
    return rest;
}

}  // namespace

const char* const LeaseDirectory = "/var/lib/dhcp";

bool isLeaseFileName(const std::string& name) {
    // The match may be anywhere in the name, so "dhclient.leases.old" is accepted too.
    return name.find(".leases") != std::string::npos || name.find(".info") != std::string::npos;
}

void addLeasedAddresses(const std::vector<std::string>& lines, std::set<std::string>& addresses,
                        const Logger& logger) {
    for (const std::string& raw : lines) {
        const std::string line = trim(raw);
        // Trimming comes first, so a comment indented with spaces is skipped as well.
        if (line.empty() || line[0] == '#') continue;
        for (const char* keyword : {"fixed-address", "iaaddr"}) {
            const std::string address = addressAfter(line, keyword);
            if (address.empty()) continue;
            logger.info("IPAliases - %s", address.c_str());
            addresses.insert(address);
        }
    }
}

bool isLeased(int family, const std::string& address, const std::set<std::string>& addresses) {
    unsigned char want[16], have[16];
    const std::size_t size = family == AF_INET6 ? 16 : 4;
    // Binary comparison makes spellings equal: "2001:db8:0::5" matches "2001:db8::5". Text that
    // doesn't parse in this family gives false, and leased entries of the other family are passed
    // over. For IPv4 just the first 4 bytes are filled and compared.
    if (inet_pton(family, address.c_str(), want) != 1) return false;
    for (const std::string& leased : addresses)
        if (inet_pton(family, leased.c_str(), have) == 1 && std::memcmp(want, have, size) == 0) return true;
    return false;
}

}  // namespace eth
}  // namespace VRK
