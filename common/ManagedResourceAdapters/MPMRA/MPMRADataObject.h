// One management-processor record; copyable (a copy holds its own record,
// so refreshing one copy leaves the others).  Getters fill the out-argument
// and return 0, or 1 when the value is missing as each comment says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Logger.h"
#include "MPTypes.h"

class MPMRASMIF;
class MPMRAVorbmc;

class MPMRADataObject {
public:
    explicit MPMRADataObject(Logger& logger);
    MPMRADataObject(const MPMRADataObject&) = default;
    MPMRADataObject& operator=(const MPMRADataObject&) = default;
    virtual ~MPMRADataObject() = default;

    // 1 while the record holds no data.
    int getMPType(uint32_t& out);
    int getMPEnabled(uint32_t& out);  // 2 enabled, 3 disabled; always 0
    int getMPHWVer(uint32_t& out);
    int getMPHackerAttemptThreshold(uint16_t& out);
    int getMPHackerAttemptThresholdExceeded(bool& out);
    int getMPSelfTestError(uint32_t& out);  // 0 none
    int getMPInterfaceError(bool& out);
    int getMPUID(std::string& out);  // always 0
    // Texts: 1 when empty.
    int getMPHostName(std::string& out);
    int getMPIPv4Addr(std::string& out);
    int getMPIPv4SubnetMask(std::string& out);
    int getMPIPv4GatewayAddr(std::string& out);
    int getMPPermanentAddr(std::string& out);
    int getMPIPv6Addr(std::string& out);
    int getMPIPv6GatewayAddr(std::string& out);
    int getMPURL(std::string& out);
    int getMPIPv6SubnetPrefixLength(uint16_t& out);  // 1 when 0
    int getMPIPv6AddressSource(uint16_t& out);       // 0 static, 1 stateless, 2 DHCPv6; 1 without data
    int getMPIPv6CurrentState(uint16_t& out);        // 1 when the IPv6 address is empty
    int getMPProtocols(std::vector<uint16_t>& out);  // always 0
    // Lists: 1 when empty (getMPMangdState: when the list of sources is empty).
    int getMPMangdAddr(std::vector<std::string>& out);
    int getMPMangdPrefixLength(std::vector<uint16_t>& out);
    int getMPMangdSource(std::vector<uint16_t>& out);
    int getMPMangdState(std::vector<uint16_t>& out);
    int getPCIInfo(std::vector<MP_PCIData>& out);  // always 0
    // "major.mm"; always 0.
    int getMPFWVer(std::string& out);
    // Seconds since 1970; 1 (nothing stored) when the date is 0.
    int getMPDate(long& out);
    // "Other" for type 1, the model of types 2 to 9 and 11, else "Unknown" (1).
    int getMPProductName(std::string& out);
    int getMPFirmwareFamily(std::string& out);

    mpNICCondEnum nicCondition() const { return _nicCondition; }

private:
    friend class MPMRASMIF;
    friend class MPMRAVorbmc;

    Logger _logger;
    bool _filled = false;
    uint32_t _index = 0;
    uint32_t _type = 0;
    uint32_t _enabled = 2;
    uint32_t _hwVersion = 0;
    uint16_t _loginThreshold = 0;
    bool _loginThresholdExceeded = false;
    uint32_t _selfTestError = 0;
    bool _interfaceError = false;
    std::string _uid;
    std::string _hostName, _ipv4Address, _ipv4SubnetMask, _ipv4Gateway, _permanentAddress;
    std::string _ipv6Address, _ipv6Gateway, _url;
    uint16_t _ipv6PrefixLength = 0;
    uint16_t _ipv6AddressSource = 0;
    std::vector<uint16_t> _protocols;
    std::vector<std::string> _managedAddresses;
    std::vector<uint16_t> _managedPrefixLengths, _managedSources, _managedStates;
    std::vector<MP_PCIData> _pci;
    uint32_t _fwMajor = 0, _fwMinor = 0;
    long _fwDate = 0;
    mpNICCondEnum _nicCondition = MP_NIC_UNKNOWN;
};
