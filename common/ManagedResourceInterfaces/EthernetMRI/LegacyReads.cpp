// The legacy reads: ethtool and interface ioctls on an interface's device.
#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <vector>

#include "Devices.h"
#include "EthernetMRI.h"
#include "EthtoolRecords.h"

namespace {

// More counters than a driver can sensibly report: the buffers are not
// allocated for a count beyond it.
constexpr uint32_t kMostLegacyCounters = 1u << 16;

// A zeroed interface request for the record's interface whose data member
// points at `command`.
struct ifreq interfaceRequest(const net_if& rec, void* command) {
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    // At most 15 characters are copied (IFNAMSIZ is 16), so the last byte keeps its zero from the
    // memset and the name is terminated however long it is.
    std::strncpy(ifr.ifr_name, rec.if_name.c_str(), sizeof ifr.ifr_name - 1);
    // ifr_data shares a union with ifr_hwaddr: an ethtool command is passed by pointer here, while
    // the SIOCGIFHWADDR read passes null and has the union overwritten with the address.
    ifr.ifr_data = static_cast<char*>(command);
    return ifr;
}

}  // namespace

// The request is a local dropped on return; the answer lands in the caller's command record, which
// ifr_data points at. Needs the descriptor that _get_socket_desc() stored in rec.fd.
int EthernetMRI::ethtool(net_if& rec, void* command) {
    struct ifreq ifr = interfaceRequest(rec, command);
    return VRK::sys::ioctlDevice(rec.fd, SIOCETHTOOL, &ifr);
}

int EthernetMRI::ethtoolOrLog(net_if& rec, void* command, const char* errorLine) {
    const int rc = ethtool(rec, command);
    if (rc < 0) {
        // errno is taken before the logger and strerror run, since either may change it. Callers
        // should rely on the returned result alone, as errno may differ by then.
        const int err = errno;
        logger.info(errorLine, rec.if_name.c_str(), err, std::strerror(err));
    }
    return rc;
}

int EthernetMRI::_get_socket_desc(net_if& rec) {
    logger.info("get_socket_desc()");
    logger.info("ifname is %s", rec.if_name.c_str());
    rec.fd = VRK::sys::openDevice("/dev/" + rec.if_name, O_RDWR);
    if (rec.fd < 0) {
        // Any negative result is stored as -1, so a record whose open failed holds one known
        // value.
        rec.fd = -1;
        logger.info("ERROR! Cannot open network device!");
        return -1;
    }
    return 0;
}

int EthernetMRI::_get_driver_info(net_if& rec) {
    logger.info("get_driver_info()\n");
    struct ethtool_drvinfo info;
    std::memset(&info, 0, sizeof info);
    info.cmd = ETHTOOL_GDRVINFO;
    const int rc = ethtoolOrLog(rec, &info, "ERROR: ETHTOOL_GDRVINFO ioctl to %s failed with errno %d %s\n");
    if (rc < 0) return rc;
    rec.driver = VRK::eth::fixedText(info.driver, sizeof info.driver);
    rec.version = VRK::eth::fixedText(info.version, sizeof info.version);
    rec.fw_version = VRK::eth::fixedText(info.fw_version, sizeof info.fw_version);
    rec.bus_info = VRK::eth::fixedText(info.bus_info, sizeof info.bus_info);
    rec.n_stats = info.n_stats;
    // The driver record has no separate address fields, so domain, bus, device and function are
    // parsed from the bus_info text just stored.
    const VRK::eth::BusAddress a = VRK::eth::parseBusInfo(rec.bus_info);
    rec.pci_domain = a.domain;
    rec.pci_bus = a.bus;
    rec.pci_device = a.device;
    rec.pci_function = a.function;
    return rc;
}

int EthernetMRI::_get_link_status(net_if& rec) {
    logger.info("get_phys_link_status()\n");
    // Set before the ioctl, so a failed read leaves LINK_UNKNOWN and not an up or down state from
    // an earlier read.
    rec.link_status = net_if::LINK_UNKNOWN;
    struct ethtool_value value;
    std::memset(&value, 0, sizeof value);
    value.cmd = ETHTOOL_GLINK;
    const int rc = ethtoolOrLog(rec, &value, "ERROR: ETHTOOL_GLINK ioctl to %s  failed with errno %d %s\n");
    if (rc < 0) return rc;
    rec.link_status = value.data != 0 ? net_if::LINK_UP : net_if::LINK_DOWN;
    logger.info("linkStatus from ioctl() is %d  (%s)", rec.link_status, linkStatusText(rec.link_status));
    return rc;
}

int EthernetMRI::_get_eth_settings(net_if& rec) {
    logger.info("get_eth_Settings()\n");
    struct ethtool_cmd ecmd;
    std::memset(&ecmd, 0, sizeof ecmd);
    ecmd.cmd = ETHTOOL_GSET;
    // Calls ethtool() directly because this error line also carries the ioctl result, which
    // ethtoolOrLog() does not print. On failure the four settings keep their old values.
    const int rc = ethtool(rec, &ecmd);
    if (rc < 0) {
        logger.info("ERROR: ETHTOOL_GSET ioctl to %s failed with rval %d, errno %d\n", rec.if_name.c_str(),
                    rc, errno);
        return rc;
    }
    rec.port_type = ecmd.port;
    rec.auto_neg = ecmd.autoneg;
    rec.link_speed = ecmd.speed;
    rec.duplex = ecmd.duplex;
    logger.info("ecmd.port    = %d,  pinfo->port_type  = %d", ecmd.port, rec.port_type);
    logger.info("ecmd.autoneg = %d,  pinfo->auto_neg   = %d", ecmd.autoneg, rec.auto_neg);
    logger.info("ecmd.speed   = %d,  pinfo->link_speed = %d", ecmd.speed, rec.link_speed);
    return rc;
}

// Three ioctls in a row fetch the count, the names and the values; a counter's name and value are
// paired by index. A failure at any step returns before the counters are touched, but once the
// first ioctl has succeeded the record keeps the fresh n_stats.
int EthernetMRI::_get_eth_stats(net_if& rec) {
    // The driver may report more counters now than when the record was
    // built: the buffers are sized from a fresh count.
    struct ethtool_drvinfo info;
    std::memset(&info, 0, sizeof info);
    info.cmd = ETHTOOL_GDRVINFO;
    int rc = ethtoolOrLog(rec, &info, "ERROR: ETHTOOL_GDRVINFO ioctl to %s failed with errno %d %s\n");
    if (rc < 0) return rc;
    rec.n_stats = info.n_stats;
    const uint32_t count = info.n_stats;
    std::vector<unsigned char> names, values;
    try {
        // A count above 65536 takes the same path as a failed allocation and returns 1, where a
        // failed ioctl returns a negative result.
        if (count > kMostLegacyCounters) throw std::bad_alloc();
        // Each buffer is a header followed by one entry per counter. For 100 counters that is 12 +
        // 100 * 32 = 3212 bytes of names and 8 + 100 * 8 = 808 bytes of values; for none, just the
        // headers.
        names.assign(sizeof(struct ethtool_gstrings) + static_cast<std::size_t>(count) * ETH_GSTRING_LEN, 0);
        values.assign(sizeof(struct ethtool_stats) + static_cast<std::size_t>(count) * sizeof(uint64_t), 0);
    } catch (const std::bad_alloc&) {
        logger.info("No memory available for ethtool strings and stats!\n");
        return 1;
    }
    struct ethtool_gstrings strings;
    std::memset(&strings, 0, sizeof strings);
    strings.cmd = ETHTOOL_GSTRINGS;
    strings.string_set = ETH_SS_STATS;
    strings.len = count;
    // The header is filled as a struct and copied in, so the raw bytes are never accessed through
    // a struct pointer. The kernel then reads the header and writes the entries behind it in the
    // same buffer.
    std::memcpy(names.data(), &strings, sizeof strings);
    rc = ethtoolOrLog(rec, names.data(), "ERROR: ETHTOOL_GSTRINGS ioctl to %s failed with errno %d %s\n");
    if (rc < 0) return rc;
    struct ethtool_stats stats;
    std::memset(&stats, 0, sizeof stats);
    stats.cmd = ETHTOOL_GSTATS;
    stats.n_stats = count;
    std::memcpy(values.data(), &stats, sizeof stats);
    rc = ethtoolOrLog(rec, values.data(), "ERROR: ETHTOOL_GSTATS ioctl to %s failed with errno %d %s\n");
    if (rc < 0) return rc;
    // The kernel writes its own counts back into both headers, so they are copied out again before
    // being compared.
    std::memcpy(&strings, names.data(), sizeof strings);
    std::memcpy(&stats, values.data(), sizeof stats);
    // The driver's count can differ from one call to the next, and only entries present in both
    // buffers can be paired. With 100 asked for, 100 names and 98 values, n is 98.
    const uint32_t n = std::min({count, strings.len, stats.n_stats});
    uint64_t found[VRK::eth::CounterCount] = {};
    bool set[VRK::eth::CounterCount] = {};
    VRK::eth::legacyCounters(names.data(), names.size(), values.data(), values.size(), n, found, set);
    // found holds zero for a counter the driver did not name. The set flags keep those zeros out
    // of the record, where such a counter retains its previous value.
    for (int c = 0; c < VRK::eth::CounterCount; ++c)
        if (set[c]) rec.counter(static_cast<VRK::eth::Counter>(c)) = found[c];
    return 0;
}

int EthernetMRI::_get_curr_MAC(net_if& rec) {
    logger.info("_get_currMAC()");
    struct ifreq ifr = interfaceRequest(rec, nullptr);
    const int rc = VRK::sys::ioctlDevice(rec.fd, SIOCGIFHWADDR, &ifr);
    if (rc < 0) {
        const int err = errno;
        // ENODEV, the device being gone, is logged as information and not as an error, but is
        // returned as a failure like the rest.
        logger.info(err == ENODEV ? "INFO: ioctl(SIOCGIFHWADDR) for %s: errno=%d, %s, %s,%d\n"
                                  : "ERROR: ioctl(SIOCGIFHWADDR) for %s: errno=%d, %s, %s,%d\n",
                    rec.if_name.c_str(), err, std::strerror(err), __FILE__, __LINE__);
        return rc;
    }
    rec.curr_mac = VRK::eth::macText(reinterpret_cast<const unsigned char*>(ifr.ifr_hwaddr.sa_data));
    return rc;
}

int EthernetMRI::_get_perm_MAC(net_if& rec) {
    logger.info("get_permMAC_gpermaddr()\n");
    std::vector<unsigned char> buffer;
    try {
        buffer.assign(sizeof(struct ethtool_perm_addr) + VRK::eth::MacLength, 0);
    } catch (const std::bad_alloc&) {
        return -1;
    }
    struct ethtool_perm_addr request;
    request.cmd = ETHTOOL_GPERMADDR;
    // Goes in as the room behind the header and comes back as the length of the address written,
    // which is why the header is copied out again after the ioctl.
    request.size = VRK::eth::MacLength;
    std::memcpy(buffer.data(), &request, sizeof request);
    const int rc = ethtool(rec, buffer.data());
    // Saved at once, before another call can change it; it has a meaning only when rc is negative.
    const int err = errno;
    std::memcpy(&request, buffer.data(), sizeof request);
    if (rc < 0 && err != EOPNOTSUPP) {
        logger.info("ERROR: ETHTOOL_GPERMADDR ioctl to %s failed, (errno=%d, %d), %s,%d\n",
                    rec.if_name.c_str(), err, rc, __FILE__, __LINE__);
        return rc;
    }
    // EOPNOTSUPP gets a log line of its own but still counts as a failure, and perm_mac keeps its
    // old value.
    if (rc < 0) {
        logger.info("ERROR: ETHTOOL_GPERMADDR ioctl to %s failed with rval %d, (errno %d) EOPNOTSUPP!\n",
                    rec.if_name.c_str(), rc, err);
        return rc;
    }
    if (request.size != VRK::eth::MacLength) {
        // The driver answered, but with an address of another length: no
        // MAC address to keep.
        logger.info("ERROR: ETHTOOL_GPERMADDR ioctl to %s failed with rval %d, errno %d\n",
                    rec.if_name.c_str(), rc, err);
        return -1;
    }
    // The address bytes start right behind the 8-byte header.
    rec.perm_mac = VRK::eth::macText(buffer.data() + sizeof request);
    return rc;
}

// Stores a constant without asking the device, so it succeeds even when no descriptor is open.
int EthernetMRI::_get_mtu(net_if& rec) {
    rec.mtu = 0xFFFF;
    return 0;
}

int EthernetMRI::_get_coalesce(net_if& rec) {
    logger.info("_get_coalesce()\n");
    struct ethtool_coalesce coalesce;
    std::memset(&coalesce, 0, sizeof coalesce);
    coalesce.cmd = ETHTOOL_GCOALESCE;
    const int rc =
        ethtoolOrLog(rec, &coalesce, "ERROR: ETHTOOL_GCOALESCE ioctl to %s  failed with errno %d %s\n");
    if (rc < 0) return rc;
    rec.sample_interval = coalesce.rate_sample_interval;
    return rc;
}

int EthernetMRI::_get_wol_settings(net_if& rec) {
    logger.info("get_wol_settings()\n");
    struct ethtool_wolinfo wol;
    std::memset(&wol, 0, sizeof wol);
    wol.cmd = ETHTOOL_GWOL;
    const int rc = ethtoolOrLog(rec, &wol, "ERROR! ETHTOOL_GWOL ioctl to %s failed with errno %d %s\n");
    if (rc < 0) return rc;
    // The record keeps the low byte of each WAKE_ bit mask; wake on magic packet, 0x20, passes
    // through unchanged.
    rec.wakeOnLanSupported = static_cast<uint8_t>(wol.supported & 0xFF);
    rec.wakeOnLanEnabled = static_cast<uint8_t>(wol.wolopts & 0xFF);
    logger.info("wolinfo.supported = %x,  pinfo->wakeOnLanSupported = %x", wol.supported,
                rec.wakeOnLanSupported);
    logger.info("wolinfo.wolopts   = %x,  pinfo->wakeOnLanEnabled   = %x", wol.wolopts, rec.wakeOnLanEnabled);
    return rc;
}
