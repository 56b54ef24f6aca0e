// One open of a simulated SAS node: the CSMI requests and the host
// information request on the two control nodes.  Registers the device kind
// "sas" with the device seam when the library is loaded.
#include <scsi/sg.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

#include "CsmiAnswers.h"
#include "CsmiIoctl.h"
#include "CsmiState.h"
#include "Devices.h"
#include "JsonValues.h"
#include "SimState.h"

namespace csmisim {
namespace {

// Checks, answers and logs the ioctls sent to simulated SAS device nodes. openNode creates a
// SasNode for a path, and its ioctl method sends a control node's requests to hostInfo or csmi and
// a generic node's SG_GET_SCSI_ID to scsiId. Each of these handlers takes its own model snapshot,
// builds a Request record early and logs it on every way out, through refuse where it turns the
// request down. The checks in csmi run in a fixed order, because the length must be accepted
// before more than the header is logged.
std::string hexCode(std::uint32_t code) {
    static const char digits[] = "0123456789abcdef";
    std::string text = "0x00000000";
    // Fills positions 9 down to 2 with the lowest nibble first, so leading zeros stay in place.
    // Fault points must therefore spell codes with eight lower-case digits, as in "0xcc770014".
    for (int i = 9; i >= 2; --i, code >>= 4) text[static_cast<std::size_t>(i)] = digits[code & 0x0F];
    return text;
}

// Whether `size` (header included) is a buffer size the code takes.
bool sizeFits(std::uint32_t code, std::uint64_t size, const std::uint8_t* buffer) {
    // Reads a length field from inside the request; memcpy is used because the buffer need not be
    // aligned. The 64-bit result keeps the sums below from wrapping at 2^32.
    auto word = [&](std::size_t at) {
        std::uint32_t v;
        std::memcpy(&v, buffer + at, sizeof v);
        return static_cast<std::uint64_t>(v);
    };
    switch (code) {
        case CSMI_CC_GET_DRIVER_INFO:
            return size == sizeof(CsmiDriverInfoBuffer);
        case CSMI_CC_GET_CNTLR_CONFIG:
            return size == sizeof(CsmiControllerConfigBuffer);
        case CSMI_CC_GET_CNTLR_STATUS:
            return size == sizeof(CsmiControllerStatusBuffer);
        case CSMI_CC_GET_RAID_INFO:
            return size == sizeof(CsmiRaidInfoBuffer);
        case CSMI_CC_GET_RAID_CONFIG:
            // The head may be followed by any whole number of drive entries, including none, up to
            // 64 KiB in total.
            return size >= sizeof(CsmiRaidConfigHead) && size <= 65536 &&
                   (size - sizeof(CsmiRaidConfigHead)) % sizeof(CsmiRaidDrive) == 0;
        case CSMI_CC_GET_PHY_INFO:
            return size == sizeof(CsmiPhyInfoBuffer);
        case CSMI_CC_SMP_PASSTHRU:
            return size == sizeof(CsmiSmpPassThruBuffer);
        case CSMI_CC_SSP_PASSTHRU:
            // The first comparison guards the second: word(88) is read only once the size covers
            // the fixed part. The data length found there must then account for every remaining
            // byte, so 116 data bytes need a buffer exactly 116 larger than the fixed part.
            return size >= CSMI_SSP_BUFFER_BYTES && size == CSMI_SSP_BUFFER_BYTES + word(88);
        case CSMI_CC_STP_PASSTHRU:
            return size >= CSMI_STP_BUFFER_BYTES && size == CSMI_STP_BUFFER_BYTES + word(60);
        case CSMI_CC_GET_SATA_SIGNATURE:
            return size == sizeof(CsmiSataSignatureBuffer);
        case CSMI_CC_GET_SCSI_ADDRESS:
            return size == sizeof(CsmiScsiAddressBuffer);
        case CSMI_CC_GET_DEVICE_ADDRESS:
            return size == sizeof(CsmiDeviceAddressBuffer);
        case CSMI_CC_GET_CONNECTOR_INFO:
            return size == sizeof(CsmiConnectorInfoBuffer);
        case CSMI_CC_GET_LOCATION:
            return size >= sizeof(CsmiLocationHead) && size <= 65536 &&
                   (size - sizeof(CsmiLocationHead)) % sizeof(CsmiLocationIdentifier) == 0;
        case CSMI_CC_GET_CARRIER_INFO:
            return size == sizeof(CsmiCarrierInfoBuffer);
        case CSMI_CC_READ_CARRIER_BUS:
            return size == sizeof(CsmiCarrierBusBuffer);
        default:
            return false;
    }
}

// Lists the same codes as sizeFits so that csmi can refuse a foreign code with ENOTTY and a wrong
// length with EINVAL. A new code belongs in both: missing here it is refused as "unknownCode",
// missing there as "badLength".
bool knownCode(std::uint32_t code) {
    switch (code) {
        case CSMI_CC_GET_DRIVER_INFO:
        case CSMI_CC_GET_CNTLR_CONFIG:
        case CSMI_CC_GET_CNTLR_STATUS:
        case CSMI_CC_GET_RAID_INFO:
        case CSMI_CC_GET_RAID_CONFIG:
        case CSMI_CC_GET_PHY_INFO:
        case CSMI_CC_SMP_PASSTHRU:
        case CSMI_CC_SSP_PASSTHRU:
        case CSMI_CC_STP_PASSTHRU:
        case CSMI_CC_GET_SATA_SIGNATURE:
        case CSMI_CC_GET_SCSI_ADDRESS:
        case CSMI_CC_GET_DEVICE_ADDRESS:
        case CSMI_CC_GET_CONNECTOR_INFO:
        case CSMI_CC_GET_LOCATION:
        case CSMI_CC_GET_CARRIER_INFO:
        case CSMI_CC_READ_CARRIER_BUS:
            return true;
        default:
            return false;
    }
}

// The fault points of one request, read together: for each of the ioctl
// result, the CSMI return code and the connection status, the point of
// this adapter ("[code:kind.controller]") and that of every adapter.
struct RequestFaults {
    std::optional<vrksim::Fault> ioctl, returnCode, connectionStatus;
};

// Builds six point names in pairs, the one for this adapter before the general one. For code
// 0xCC770014, kind 1 and controller 0 the first pair is "csmi.ioctl[0xcc770014:1.0]" and
// "csmi.ioctl[0xcc770014]".
RequestFaults requestFaults(std::uint32_t code, int kind, std::uint32_t controller) {
    const std::string c = hexCode(code);
    const std::string one = ":" + std::to_string(kind) + "." + std::to_string(controller) + "]";
    std::vector<std::string> points;
    points.reserve(6);
    for (const char* name : {"csmi.ioctl[", "csmi.returnCode[", "csmi.connectionStatus["}) {
        std::string point;
        point.reserve(std::strlen(name) + c.size() + one.size());
        point.append(name).append(c);
        points.push_back(point + one);
        point.push_back(']');
        points.push_back(std::move(point));
    }
    const std::vector<std::optional<vrksim::Fault>> f = vrksim::checkFaults(points);
    // The indexes follow the order of the names in the loop above, so reordering that list would
    // swap the faults. Within a pair the adapter's own point wins.
    return {f[0] ? f[0] : f[1], f[2] ? f[2] : f[3], f[4] ? f[4] : f[5]};
}

class SasNode : public VRK::sys::SimulatedDevice {
public:
    // kind_ is computed from the member path_, since the parameter has been moved from by then.
    // This relies on path_ being declared before kind_.
    explicit SasNode(std::string path) : path_(std::move(path)), kind_(controlNodeKind(path_)) {
        countOpen();
    }
    ~SasNode() override { countClose(); }

    void opened(int fd) override { fd_ = fd; }

    int ioctl(unsigned long request, void* arg) override {
        if (kind_ >= 0 && request == SAS_HOST_INFO_IOCTL) return hostInfo(arg);
        // The cast keeps the low 32 bits, so a code with its top bit set, such as 0xCC770014,
        // still matches if it was sign-extended on the way to unsigned long.
        if (kind_ >= 0) return csmi(static_cast<std::uint32_t>(request), static_cast<std::uint8_t*>(arg));
        if (request == SG_GET_SCSI_ID) return scsiId(arg);
        errno = ENOTTY;
        return -1;
    }

private:
    // Moves the record out of r, so the caller must return at once and not use r again. errno is
    // set after the logging, which could otherwise overwrite it.
    int refuse(Request& r, const char* why, int err) {
        r.result = why;
        recordRequest(std::move(r));
        errno = err;
        return -1;
    }

    int csmi(std::uint32_t code, std::uint8_t* buffer) {
        CsmiHeader h;
        std::memcpy(&h, buffer, sizeof h);
        Request r{path_, fd_, code, h.uControllerNumber, h.uLength + 20u, "", {}};
        // Widened before the addition: a header length of 0xFFFFFFFF gives 4294967315 here instead
        // of wrapping round to a small size that could pass the check.
        const std::uint64_t size = static_cast<std::uint64_t>(h.uLength) + sizeof(CsmiHeader);
        // Only the header is logged at first, because the length it claims has not been checked
        // and copying that far could run past the caller's buffer.
        r.bytes.assign(buffer, buffer + std::min<std::uint64_t>(std::min<std::uint64_t>(size, kRecordedBytes),
                                                                sizeof(CsmiHeader)));
        if (!knownCode(code)) return refuse(r, "unknownCode", ENOTTY);
        if (!sizeFits(code, size, buffer)) return refuse(r, "badLength", EINVAL);
        // Taken again at up to kRecordedBytes now that the length fits the code. It has to happen
        // before answerCsmi gets the buffer, as the log keeps the request as sent.
        r.bytes.assign(buffer, buffer + std::min<std::uint64_t>(size, kRecordedBytes));
        if (h.uTimeout != CSMI_TIMEOUT_SECONDS) return refuse(r, "badTimeout", EINVAL);
        // An answer leaves its return code in this same field, so a caller reusing a buffer after
        // a nonzero code must clear it first.
        if (h.uReturnCode != 0) return refuse(r, "badReturnCode", EINVAL);
        if (h.usDirection != 0) return refuse(r, "badDirection", EINVAL);
        // The shared pointer keeps this snapshot alive while adapter points into it, even if the
        // description changes meanwhile.
        const std::shared_ptr<const Model> m = model();
        const AdapterView* adapter = findAdapter(*m, kind_, h.uControllerNumber);
        if (!adapter) return refuse(r, "unknownController", ENODEV);
        // A descriptor stays with the controller its first request named.
        if (bound_ && *bound_ != h.uControllerNumber) return refuse(r, "controllerMismatch", EINVAL);
        // Reached only for a controller that exists, so a request refused earlier binds nothing,
        // while one that meets a fault below still does.
        bound_ = h.uControllerNumber;
        const RequestFaults faults = requestFaults(code, kind_, h.uControllerNumber);
        // An ioctl fault returns before answerCsmi runs, so the caller's buffer is left untouched.
        if (const auto& f = faults.ioctl) {
            r.result = "fault";
            recordRequest(std::move(r));
            errno = f->err ? f->err : EIO;
            return f->rc;
        }
        Outcome o = answerCsmi(*adapter, code, buffer, static_cast<std::uint32_t>(size));
        // Replaces the return code after the answer was made, so the ioctl itself still succeeds.
        // A fault without a value counts as 1, since 0 would mean success.
        if (const auto& f = faults.returnCode) o.returnCode = f->rc ? static_cast<std::uint32_t>(f->rc) : 1u;
        if (o.ioctlErrno) return refuse(r, "fault", o.ioctlErrno);
        if (const auto& f = faults.connectionStatus) {
            // Offset 0 lies in the header and so can stand for "no such field"; for codes other
            // than the three pass-through ones the fault has no effect.
            const std::size_t at =
                code == CSMI_CC_SMP_PASSTHRU   ? offsetof(CsmiSmpPassThruBuffer, bConnectionStatus)
                : code == CSMI_CC_SSP_PASSTHRU ? offsetof(CsmiSspPassThruBuffer, bConnectionStatus)
                : code == CSMI_CC_STP_PASSTHRU ? offsetof(CsmiStpPassThruBuffer, bConnectionStatus)
                                               : 0;
            if (at) buffer[at] = static_cast<std::uint8_t>(f->rc ? f->rc : 1);
        }
        r.result = o.returnCode ? "returnCode" : "ok";
        recordRequest(std::move(r));
        std::memcpy(buffer + offsetof(CsmiHeader, uReturnCode), &o.returnCode, sizeof o.returnCode);
        return 0;
    }

    // The driver's host-information request: word 0 names the controller.
    int hostInfo(void* arg) {
        SasHostInfo info;
        std::memcpy(&info, arg, sizeof info);
        Request r{path_, fd_, SAS_HOST_INFO_IOCTL, info.uControllerNumber, sizeof info, "", {}};
        r.bytes.assign(static_cast<std::uint8_t*>(arg), static_cast<std::uint8_t*>(arg) + sizeof info);
        const std::shared_ptr<const Model> m = model();
        const AdapterView* adapter = findAdapter(*m, kind_, info.uControllerNumber);
        if (!adapter) return refuse(r, "unknownController", ENODEV);
        // Unlike csmi, this request has only the general fault point, and it neither checks nor
        // sets bound_.
        if (auto f = vrksim::checkFault("csmi.ioctl[" + hexCode(SAS_HOST_INFO_IOCTL) + "]")) {
            r.result = "fault";
            recordRequest(std::move(r));
            errno = f->err ? f->err : EIO;
            return f->rc;
        }
        // Only the host number changes; the rest of the structure goes back as the caller sent it.
        info.usHostNumber = static_cast<std::uint16_t>(vrksim::number(*adapter->adapter, "hostNumber"));
        std::memcpy(arg, &info, sizeof info);
        r.result = "ok";
        recordRequest(std::move(r));
        return 0;
    }

    // SG_GET_SCSI_ID on a generic SCSI node: the SCSI address of the device
    // or logical drive behind it.
    int scsiId(void* arg) {
        const std::shared_ptr<const Model> m = model();
        // Looked up on each request, not at open, so a node whose device has since left the
        // description answers ENODEV while still open.
        auto it = m->genericNodes.find(path_);
        Request r{path_, fd_, SG_GET_SCSI_ID, 0, sizeof(sg_scsi_id), "", {}};
        if (it == m->genericNodes.end()) return refuse(r, "unknownNode", ENODEV);
        if (auto f = vrksim::checkFault("csmi.sg[" + path_ + "]")) {
            r.result = "fault";
            recordRequest(std::move(r));
            errno = f->err ? f->err : EIO;
            return f->rc;
        }
        const GenericNode& n = it->second;
        const json& scsi = n.target->value("scsi", json::object());
        sg_scsi_id id{};
        // n.adapter is an index into the adapters of the same snapshot, so both must come from m.
        id.host_no = static_cast<int>(vrksim::number(*m->adapters[n.adapter].adapter, "hostNumber"));
        id.channel = static_cast<int>(vrksim::number(scsi, "channel"));
        id.scsi_id = static_cast<int>(vrksim::number(scsi, "id"));
        id.lun = static_cast<int>(vrksim::number(scsi, "lun"));
        // 1 is the SCSI peripheral type of a tape and 0 that of a disk. A logical drive reads as a
        // disk whatever its "kind" says.
        id.scsi_type = !n.logicalDrive && n.target->value("kind", "") == "tape" ? 1 : 0;
        std::memcpy(arg, &id, sizeof id);
        r.result = "ok";
        recordRequest(std::move(r));
        return 0;
    }

    std::string path_;
    int kind_;
    int fd_ = -1;
    // Empty until a CSMI request passes the controller check, then fixed until close; a new open
    // may choose another controller.
    std::optional<std::uint32_t> bound_;
};

std::vector<VRK::sys::SimulatedNode> sasNodes() { return model()->nodes; }

// The plug-in probes every "/dev/sgN" one by one: each probe looks one path up.
std::optional<VRK::sys::NodeKind> sasNode(const std::string& path) {
    const std::shared_ptr<const Model> m = model();
    auto it = m->kinds.find(path);
    if (it == m->kinds.end()) return std::nullopt;
    return it->second;
}

// A fault here returns before a SasNode exists, so a failed open is not counted.
std::unique_ptr<VRK::sys::SimulatedDevice> openNode(const std::string& path) {
    if (auto f = vrksim::checkFault("csmi.open[" + path + "]")) {
        errno = f->err ? f->err : ENOENT;
        return nullptr;
    }
    return std::make_unique<SasNode>(path);
}

// The variable exists for its initialiser, which runs the registration during static
// initialisation.
const bool registered = [] {
    VRK::sys::registerDeviceKind("sas", {sasNodes, openNode, sasNode});
    return true;
}();

}  // namespace
}  // namespace csmisim
