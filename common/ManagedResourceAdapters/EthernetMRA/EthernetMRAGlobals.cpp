// The library's process-wide state (EthernetMRATypes.h).
#include "EthernetMRATypes.h"

std::vector<ipv4alias_t> _ipv4Addr;
std::vector<ipv6alias_t> _ipv6Addr;
std::vector<ethport_t> _ethdata;
EthernetMRI* pNetMRI = nullptr;
net_if* pEth = nullptr;
Logger glog;
