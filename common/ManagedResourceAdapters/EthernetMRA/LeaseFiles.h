// The DHCP client's lease files: which of the host's addresses a lease
// gave.  Lines hold "fixed-address 10.0.0.5;" (IPv4) and
// "iaaddr 2001:db8::5 {" (IPv6); the first word after the keyword, without
// its ";" or "{", is the leased address.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "Logger.h"

// The text without the blanks (spaces) at both ends.
std::string trim(const std::string& text);

namespace VRK {
namespace eth {

// The directory of the lease files, and whether a file name is one of
// them (it holds ".leases" or ".info").
extern const char* const LeaseDirectory;
bool isLeaseFileName(const std::string& name);

// Adds the leased addresses of a file's lines to `addresses` (empty and
// comment lines skipped), logging "IPAliases - %s" for each.
void addLeasedAddresses(const std::vector<std::string>& lines, std::set<std::string>& addresses,
                        const Logger& logger);

// True when `address` is one of the leased addresses (compared as
// addresses of `family`, AF_INET or AF_INET6).
bool isLeased(int family, const std::string& address, const std::set<std::string>& addresses);

}  // namespace eth
}  // namespace VRK
