// One open of a simulated array-controller node: the pass-through request,
// the PCI-information and logical-unit ioctls, and SG_IO INQUIRY on generic
// SCSI nodes, answered from sim/array.json.  Registers the device kind
// "array" with the device seam when the library is loaded.
#include <scsi/sg.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

#include "ArrayAnswers.h"
#include "ArrayDriverRequests.h"
#include "ArrayState.h"
#include "Devices.h"
#include "SimState.h"

namespace arraysim {
namespace {

// Command status the controller gives a request it does not understand (the
// offending fields name the CDB byte), and one it cannot serve because the
// logical drive or drive does not exist.
constexpr std::uint16_t kInvalidCommand = 1;
constexpr std::uint16_t kNoSuchUnit = 2;
// Given when the caller's buffer is shorter than the full answer. The start of the answer is still
// sent along with it.
constexpr std::uint16_t kDataTooLarge = 3;

// What dispatch hands back to passThrough. The defaults describe a command that succeeded and
// returned no data; -1 stands for no opcode, no index and no offending byte.
struct Answer {
    std::string command;
    int opcode = -1;
    int index = -1;
    std::vector<std::uint8_t> data;  // what goes to the caller's buffer (read commands)
    std::uint16_t commandStatus = 0;
    std::uint8_t scsiStatus = 0;
    // Position of the rejected byte in the CDB. passThrough reports it only together with
    // kInvalidCommand.
    int offendingByte = -1;
};

// A fault that makes the ioctl itself fail, carried out of the dispatch.
struct IoctlFailure {
    // What ioctl returns; `err` goes into errno. The type does not derive from std::exception, so
    // passThrough has to catch it itself: the handler in ioctl would not.
    int rc;
    int err;
    // Names the command, so that passThrough can log the request before it fails the call.
    Answer answer;
};

// Turns an answer into a rejection. Command, opcode and index are kept for the log, while data is
// dropped so that nothing is copied to the caller.
Answer invalid(Answer a, int offendingByte) {
    a.commandStatus = kInvalidCommand;
    a.offendingByte = offendingByte;
    a.data.clear();
    return a;
}

// The command status a fault point's data chooses (1 unless it says).
std::uint16_t faultStatus(const vrksim::Fault& f) {
    return static_cast<std::uint16_t>(f.data.is_object() ? f.data.value("status", 1) : 1);
}

// Two lower-case hex digits, as the fault point names spell them: opcode 0xC1 gives the point
// "array.command[0xc1]".
std::string hexOpcode(int op) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02x", op & 0xFF);
    return text;
}

// What a ZORC opcode is, how it is sent, and where its index is.
struct ZorcCommand {
    // Compared with CDB byte 6, not byte 0, which only tells the read form from the write form.
    std::uint8_t opcode;
    const char* name;
    std::uint8_t cdbLength;
    Direction direction;
    bool sizeInCdb;  // buffer size big-endian in CDB bytes 7-8
};

// The commands dispatch accepts; an opcode without a row is rejected at byte 6. A new row also
// needs a case in answerZorc, or the command succeeds with no data.
constexpr ZorcCommand kZorcCommands[] = {
    {0x11, "identifyController", 10, Direction::Read, true},
    {0xC1, "postedWriteStatus", 10, Direction::Read, true},
    {0x66, "subsystemInfo", 10, Direction::Read, true},
    {0x64, "controllerParameters", 10, Direction::Read, true},
    {0x50, "senseConfiguration", 10, Direction::Read, true},
    {0x55, "originalConfiguration", 10, Direction::Read, true},
    {0x10, "identifyLogicalDrive", 10, Direction::Read, true},
    {0x12, "logicalDriveStatus", 10, Direction::Read, true},
    {0x15, "identifyPhysicalDevice", 10, Direction::Read, true},
    {0x65, "busParameters", 16, Direction::Read, false},
    {0xA0, "statistics", 16, Direction::Read, false},
    {0xE5, "eraseProgress", 16, Direction::Read, true},
    {0x5D, "mirrorGroups", 16, Direction::Read, true},
    {0x98, "pauseBackgroundActivity", 16, Direction::Read, false},
    {0x99, "resumeBackgroundActivity", 16, Direction::Read, false},
    {0x16, "blink", 16, Direction::Write, false},
    {0xF1, "failPhysicalDrive", 16, Direction::Write, false},
};

// Null when the list is missing or holds no such number. An entry without a number reads as all
// ones, which no index built from CDB bytes can equal.
const json* findNumbered(const json& controller, const char* list, std::uint64_t n) {
    auto it = controller.find(list);
    if (it == controller.end() || !it->is_array()) return nullptr;
    for (const json& e : *it)
        if (number(e, "number", ~0ULL) == n) return &e;
    return nullptr;
}

// Goes by the boxIndex field, whereas the test steps name an enclosure by its position in the
// list.
const json* enclosureByIndex(const json& controller, std::uint64_t boxIndex) {
    auto it = controller.find("enclosures");
    if (it == controller.end() || !it->is_array()) return nullptr;
    for (const json& e : *it)
        if (number(e, "boxIndex", ~0ULL) == boxIndex) return &e;
    return nullptr;
}

// Goes by unitId, the number inside a logical unit address, which is separate from the drive's
// "number".
const json* volumeByUnit(const json& controller, std::uint64_t unitId) {
    auto it = controller.find("logicalDrives");
    if (it == controller.end() || !it->is_array()) return nullptr;
    for (const json& ld : *it)
        if (number(ld, "unitId", ~0ULL) == unitId) return &ld;
    return nullptr;
}

// Used on the eight address bytes of a request: all zero means the controller itself and not a
// device behind it.
bool allZero(const std::uint8_t* bytes, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i]) return false;
    return true;
}

// Big-endian: bytes 0x02 0x00 give 512. Two bytes limit the size to 65535.
std::uint32_t cdbSize(const std::uint8_t* cdb) { return static_cast<std::uint32_t>(cdb[7]) << 8 | cdb[8]; }

// Overwrites a little-endian count in a finished answer. Bytes past the end are left out, so a
// 512-byte answer is unchanged by a count placed at 1020.
void putTotal(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t total) {
    for (std::size_t i = 0; i < 4 && at + i < data.size(); ++i)
        data[at + i] = static_cast<std::uint8_t>(total >> (8 * i));
}

// Holds only the path and the descriptor. Everything a request reports is read from the
// description at that moment, so a test step's change shows in the next request on a node that is
// already open.
class ArrayNode : public VRK::sys::SimulatedDevice {
public:
    explicit ArrayNode(std::string path) : path_(std::move(path)) {}
    // The close is logged when the object is destroyed, with the descriptor that opened() stored.
    ~ArrayNode() override { recordCommand({path_, fd_, "close", -1, -1, std::this_thread::get_id()}); }

    // The open is logged here and not in openNode, because the descriptor is not known before this
    // call.
    void opened(int fd) override {
        fd_ = fd;
        recordCommand({path_, fd_, "open", -1, -1, std::this_thread::get_id()});
    }

    int ioctl(unsigned long request, void* arg) override {
        // This fault point stands in front of all requests and returns before any of them is
        // logged. A fault without an errno of its own gives EIO.
        if (auto f = vrksim::checkFault("array.ioctl[" + path_ + "]")) {
            errno = f->err ? f->err : EIO;
            return f->rc;
        }
        try {
            switch (request) {
                case kPassThroughRequest:
                    return passThrough(arg);
                case kPciInfoRequest:
                    return pciInfo(arg);
                case kLogicalUnitRequest:
                    return logicalUnit(arg);
                case SG_IO:
                    return genericInquiry(arg);
                default:
                    break;
            }
        } catch (const std::exception&) {
            errno = EIO;  // an unreadable description
            return -1;
        }
        // A request number that is not served is still logged, so a test can see that it was
        // tried. ENOTTY is the usual errno for an ioctl a device does not know.
        record("ioctl", -1, -1);
        errno = ENOTTY;
        return -1;
    }

private:
    void record(const std::string& command, int opcode, int index) {
        recordCommand({path_, fd_, command, opcode, index, std::this_thread::get_id()});
    }

    // The controller this node belongs to, in `doc`; null (errno ENODEV)
    // when the description no longer names the node.
    const json* controller(const json& doc) {
        const int i = controllerOfNode(doc, path_);
        if (i < 0) {
            errno = ENODEV;
            return nullptr;
        }
        return &doc["controllers"][static_cast<std::size_t>(i)];
    }

    int pciInfo(void* arg) {
        record("pciInfo", -1, -1);
        // The shared pointer keeps the document alive while `doc` and `c` point into it, so it
        // must stay in scope until the block is filled.
        const std::shared_ptr<const json> described = vrksim::view("array");
        const json& doc = *described;
        const json* c = controller(doc);
        if (!c) return -1;
        const json& pci = c->value("pci", json::object());
        PciInfoBlock block{};
        block.bus = static_cast<std::uint8_t>(number(pci, "bus"));
        // Device number in the upper five bits, function in the lower three: device 4, function 1
        // gives 4 << 3 | 1 = 0x21.
        block.deviceFunction =
            static_cast<std::uint8_t>(number(pci, "device") << 3 | (number(pci, "function") & 7));
        block.domain = static_cast<std::uint16_t>(number(pci, "domain"));
        block.boardId = static_cast<std::uint32_t>(number(*c, "boardId"));
        std::memcpy(arg, &block, sizeof block);
        return 0;
    }

    // Finds the logical drive whose host node is this very path. On the controller's own node the
    // look-up of the controller succeeds, but the loop normally finds no drive and the call ends
    // in EINVAL.
    int logicalUnit(void* arg) {
        record("logicalUnit", -1, -1);
        const std::shared_ptr<const json> described = vrksim::view("array");
        const json& doc = *described;
        const json* c = controller(doc);
        if (!c) return -1;
        // An empty list with static lifetime lets the conditional below yield a reference, so the
        // drives are not copied.
        static const json none = json::array();
        const auto drives = c->find("logicalDrives");
        for (const json& ld : drives != c->end() ? *drives : none)
            if (ld.value("hostNode", "") == path_) {
                LogicalUnitBlock block{};
                block.unitId = static_cast<std::uint32_t>(number(ld, "unitId"));
                std::memcpy(arg, &block, sizeof block);
                return 0;
            }
        errno = EINVAL;  // no logical unit behind this node
        return -1;
    }

    // SG_IO carrying a standard INQUIRY, as the generic SCSI driver takes it.
    int genericInquiry(void* arg) {
        record("sgInquiry", 0x12, -1);
        // Checked after the request is logged, unlike the fault point in ioctl, so an INQUIRY
        // failed here does appear in the log.
        if (auto f = vrksim::checkFault("array.sgio[" + path_ + "]")) {
            errno = f->err ? f->err : EIO;
            return f->rc;
        }
        auto* h = static_cast<sg_io_hdr_t*>(arg);
        // An INQUIRY CDB has six bytes, and bytes 0, 1 and 4 are read below, so a shorter or
        // missing one is refused first.
        if (h->interface_id != 'S' || !h->cmdp || h->cmd_len < 6 || h->dxfer_direction != SG_DXFER_FROM_DEV) {
            errno = EINVAL;
            return -1;
        }
        const std::shared_ptr<const json> described = vrksim::view("array");
        const json& doc = *described;
        const json* c = controller(doc);
        if (!c) return -1;
        h->status = 0;
        h->host_status = 0;
        h->driver_status = 0;
        h->sb_len_wr = 0;
        // Bit 0 of byte 1 asks for a vital product data page instead of the standard data. The
        // ioctl itself succeeds, and the refusal is carried in the header's status.
        if (h->cmdp[0] != 0x12 || (h->cmdp[1] & 1)) {
            h->status = 2;  // check condition: only the standard data is served here
            h->resid = static_cast<int>(h->dxfer_len);
            return 0;
        }
        // The smaller of the caller's buffer and the length in the CDB. With a 96-byte buffer and
        // 36 in byte 4, 36 bytes are sent and resid becomes 60.
        const std::size_t want = std::min<std::size_t>(h->dxfer_len, h->cmdp[4]);
        std::vector<std::uint8_t> data = answerBuffer(*c, "inquiry", -1, controllerInquiryValues(*c), want);
        // A null buffer matters only if there is something to copy.
        if (want && !h->dxferp) {
            errno = EFAULT;
            return -1;
        }
        std::memcpy(h->dxferp, data.data(), want);
        h->resid = static_cast<int>(h->dxfer_len - want);
        return 0;
    }

    // Checks the request's form, runs it through dispatch and writes the outcome back into the
    // request. A return of 0 means only that the request was carried: whether the command worked
    // is in commandStatus and scsiStatus. Nothing in the request is changed when the call returns
    // an error.
    int passThrough(void* arg) {
#if UINTPTR_MAX > 0xFFFFFFFFu
        // With 64-bit pointers the buffer's address is taken from a field beside the request; in
        // the other branch it comes from bufferAddress inside the request.
        auto* wide = static_cast<WideRequest*>(arg);
        DriverRequest& r = wide->request;
        std::uint8_t* buffer = static_cast<std::uint8_t*>(wide->buffer);
#else
        DriverRequest& r = *static_cast<DriverRequest*>(arg);
        std::uint8_t* buffer = reinterpret_cast<std::uint8_t*>(static_cast<std::uintptr_t>(r.bufferAddress));
#endif
        // The top two bits of `type` are the direction and the low six must be 0x20. Type 0xA0
        // gives direction 2 and passes; 0xE0 gives 3, which is refused just below.
        const auto direction = static_cast<Direction>(r.type >> 6);
        if ((r.cdbLength != 6 && r.cdbLength != 10 && r.cdbLength != 16) || (r.type & 0x3F) != 0x20 ||
            r.type >> 6 == 3) {
            record("invalidRequest", r.cdb[0], -1);
            errno = EINVAL;
            return -1;
        }
        // A null buffer is accepted when no data is to move, that is with size 0 or direction
        // None.
        if (r.bufferSize && direction != Direction::None && !buffer) {
            record("invalidRequest", r.cdb[0], -1);
            errno = EFAULT;
            return -1;
        }
        // The caller's bytes are copied before dispatch, so the command handlers see a vector with
        // a known length. It stays empty for reads.
        std::vector<std::uint8_t> written;
        if (direction == Direction::Write) written.assign(buffer, buffer + r.bufferSize);

        Answer a;
        try {
            a = dispatch(r, direction, written);
        } catch (const IoctlFailure& failure) {
            // Logged first and errno set afterwards, so that nothing done while logging can
            // overwrite the value the caller reads.
            record(failure.answer.command, failure.answer.opcode, failure.answer.index);
            errno = failure.err;
            return failure.rc;
        }
        // Logged after dispatch, because the command's name and index are known only once the CDB
        // has been taken apart.
        record(a.command, a.opcode, a.index);
        // For an unknown opcode dispatch names byte 6, so the caller gets size 1, number 6 and the
        // value of cdb[6]. The bound of 16 is the longest CDB accepted above.
        if (a.commandStatus == kInvalidCommand && a.offendingByte >= 0) {
            r.offendingSize = 1;
            r.offendingNumber = static_cast<std::uint8_t>(a.offendingByte);
            r.offendingValue = a.offendingByte < 16 ? r.cdb[a.offendingByte] : 0;
        }
        // Bytes that really moved. A read counts what was copied: 36 bytes into a 512-byte buffer
        // leave a residual of 476. A write counts in full when the command status is 0, and
        // otherwise not at all.
        std::size_t copied = 0;
        if (direction == Direction::Read) {
            copied = std::min<std::size_t>(a.data.size(), r.bufferSize);
            if (copied) std::memcpy(buffer, a.data.data(), copied);
        } else if (direction == Direction::Write && a.commandStatus == 0) {
            copied = r.bufferSize;
        }
        r.scsiStatus = a.scsiStatus;
        r.commandStatus = a.commandStatus;
        r.residual = static_cast<std::uint32_t>(r.bufferSize - copied);
        r.senseLength = 0;
        // Cleared each time, since a caller may reuse the request and would otherwise find the
        // sense data of an earlier command.
        std::memset(r.sense, 0, sizeof r.sense);
        if (a.scsiStatus == 2) {  // fixed-format sense: illegal request
            r.sense[0] = 0x70;
            r.sense[2] = 0x05;
            // Ten more bytes follow byte 7, which makes the length 8 + 10 = 18.
            r.sense[7] = 10;
            r.senseLength = 18;
        }
        return 0;
    }

    // Decides what a CDB asks for and rejects malformed ones, in a fixed order: INQUIRY first, as
    // the one command a volume's node may send, then the event poll, then the table commands. The
    // checks on a table command run before its fault point, so a malformed request is rejected
    // even while a fault is set for its opcode.
    Answer dispatch(const DriverRequest& r, Direction direction, const std::vector<std::uint8_t>& written) {
        const std::uint8_t* cdb = r.cdb;
        const std::shared_ptr<const json> described = vrksim::view("array");
        const json& doc = *described;
        Answer a;
        a.opcode = cdb[0];
        a.command = "unknown";
        const int ci = controllerOfNode(doc, path_);
        // A node the description no longer names gets a rejected command here, while the PCI and
        // logical-unit ioctls fail with ENODEV.
        if (ci < 0) return invalid(a, 0);
        const json& c = doc["controllers"][static_cast<std::size_t>(ci)];
        const bool controllerNode = c.value("node", "") == path_;
        if (cdb[0] == 0x12) return inquiry(c, r, direction);
        if (!controllerNode) return invalid(a, 0);  // a volume's node takes SCSI commands only
        if (cdb[0] == 0xC0 && cdb[1] == 0xD0) return notify(ci, r, direction);
        if (cdb[0] != 0x26 && cdb[0] != 0x27) return invalid(a, 0);

        const ZorcCommand* z = nullptr;
        for (const ZorcCommand& k : kZorcCommands)
            if (k.opcode == cdb[6]) z = &k;
        // Set before the test for an unknown command, so the log shows the opcode that was tried
        // under the name "unknown".
        a.opcode = cdb[6];
        if (!z) return invalid(a, 6);
        a.command = z->name;
        // The 0x26 form reads or moves nothing, 0x27 writes (the blink command
        // is the one write the controller takes in the 0x26 form).
        const bool writeForm = cdb[0] == 0x27;
        if (r.cdbLength != z->cdbLength) return invalid(a, 0);
        // Of the writes, 0xF1 must come in the 0x27 form and blink in the 0x26 form. Any other
        // command must use 0x26 and either read or, with an empty buffer, move nothing, as a pause
        // request may.
        if (z->direction == Direction::Write
                ? (direction != Direction::Write || (writeForm != (z->opcode == 0xF1)))
                : (writeForm ||
                   (direction != Direction::Read && !(direction == Direction::None && r.bufferSize == 0))))
            return invalid(a, 0);
        // The size is given twice, in the CDB and in the request, and both must agree: bytes 0x02
        // 0x00 need a bufferSize of 512.
        if (z->sizeInCdb && cdbSize(cdb) != r.bufferSize) return invalid(a, 7);

        // The low byte is in byte 1 and the high byte in byte 9, so 5 and 1 name logical drive 5 +
        // 256 = 261.
        const int index10 = cdb[1] | cdb[9] << 8;
        a.index = -1;
        std::optional<vrksim::Fault> fault =
            vrksim::checkFault("array.command[" + hexOpcode(z->opcode) + "]");
        // A fault with a nonzero rc stops the command before it runs. With rc 0 the command runs,
        // including any change it makes to the description, and only its reported status is
        // replaced below.
        if (fault && fault->rc != 0) throw IoctlFailure{fault->rc, fault->err ? fault->err : EIO, a};
        Answer out = answerZorc(ci, c, *z, r, index10, written);
        // answerZorc starts from a fresh Answer, so the name and opcode for the log are filled in
        // here, also when it rejected the command.
        out.command = z->name;
        out.opcode = z->opcode;
        if (fault) {
            out.commandStatus = faultStatus(*fault);
            // Lets a test announce a count that differs from what the description holds. The data
            // is patched after it is laid out, and only for these two opcodes.
            if (fault->data.is_object() && fault->data.contains("total")) {
                const std::uint32_t total = fault->data["total"].get<std::uint32_t>();
                if (z->opcode == 0x12) putTotal(out.data, 1020, total);
                if (z->opcode == 0x5D) putTotal(out.data, 516, total);
            }
        }
        return out;
    }

    // Runs one command that dispatch has already checked. `c` belongs to a read-only view, so
    // commands that change something go by `ci` into the document itself; `c` does not show such a
    // change.
    Answer answerZorc(int ci, const json& c, const ZorcCommand& z, const DriverRequest& r, int index10,
                      const std::vector<std::uint8_t>& written) {
        Answer a;
        const std::uint8_t* cdb = r.cdb;
        const std::size_t size = r.bufferSize;
        // Lays the answer out for the size the caller asked for, not for the layout's own size.
        auto buffer = [&](const char* layout, int index, const FieldValues& values) {
            a.data = answerBuffer(c, layout, index, values, size);
        };
        switch (z.opcode) {
            case 0x11:
                buffer("identifyController", -1, identifyControllerValues(c));
                break;
            case 0xC1:
                buffer("postedWriteStatus", -1, postedWriteStatusValues(c));
                break;
            case 0x66:
                buffer("subsystemInfo", -1, subsystemInfoValues(c));
                break;
            case 0x64:
                buffer("controllerParameters", -1, controllerParametersValues(c));
                break;
            case 0x50:
            case 0x55:
            case 0x10:
            case 0x12: {
                // Four commands share this look-up and its failure answer. Opcodes 0x50 and 0x55
                // then give the same data, both laid out as "senseConfiguration".
                a.index = index10;
                const json* ld = findNumbered(c, "logicalDrives", static_cast<std::uint64_t>(index10));
                if (!ld) {
                    a.commandStatus = kNoSuchUnit;
                    // An unknown drive still gets a full buffer of zeros, so the caller's old
                    // contents are overwritten.
                    a.data.assign(size, 0);
                    if (z.opcode == 0x12 && size) a.data[0] = 2;  // not configured
                    break;
                }
                if (z.opcode == 0x10) {
                    buffer("identifyLogicalDrive", index10, identifyLogicalDriveValues(*ld));
                } else if (z.opcode == 0x12) {
                    buffer("logicalDriveStatus", index10, logicalDriveStatusValues(*ld));
                    // The data is already in place, so a caller with a short buffer gets both the
                    // start of the answer and the status telling it to ask for more.
                    if (size < logicalDriveStatusLength(*ld)) a.commandStatus = kDataTooLarge;
                } else {
                    buffer("senseConfiguration", index10, senseConfigurationValues(*ld));
                }
                break;
            }
            case 0x15: {
                const bool lunZero = allZero(r.lun, 8);
                // The low byte is in CDB byte 2 when the address is zero and in byte 5 otherwise;
                // byte 9 is the high byte in both cases.
                int n = (lunZero ? cdb[2] : cdb[5]) | cdb[9] << 8;
                // Logged as it was sent, before the 0x80 below is taken off.
                a.index = n;
                // A controller that is not SAS numbers its drives from 0x80.
                const bool sas = c.value("sas", false);
                // Without SAS, 0x83 means drive 3, while 0x03 lacks the bit and becomes -1, which
                // is answered as no such drive.
                if (!sas) n = (n & 0x80) ? n & ~0x80 : -1;
                const json* d =
                    n < 0 ? nullptr : findNumbered(c, "physicalDrives", static_cast<std::uint64_t>(n));
                if (!d) {
                    a.commandStatus = kNoSuchUnit;
                    a.data.assign(size, 0);
                    break;
                }
                buffer("identifyPhysicalDevice", n, identifyPhysicalDeviceValues(c, *d));
                break;
            }
            case 0xA0: {
                // Here the number is used as sent: the 0x80 rule of identifyPhysicalDevice does
                // not apply.
                const int n = cdb[2] | cdb[9] << 8;
                a.index = n;
                const json* d = findNumbered(c, "physicalDrives", static_cast<std::uint64_t>(n));
                if (!d) {
                    a.commandStatus = kNoSuchUnit;
                    a.data.assign(size, 0);
                    break;
                }
                buffer("statistics", n, statisticsValues(*d));
                break;
            }
            case 0x65: {
                // SAS controllers address a box by its index in the last byte.
                a.index = cdb[5];
                const json* e = enclosureByIndex(c, cdb[5]);
                // A box that is not described is no error: the answer is laid out from no values
                // and the status stays 0.
                buffer("busParameters", cdb[5], e ? busParametersValues(*e) : FieldValues{});
                break;
            }
            case 0xE5:
                // Without the feature the answer points at byte 6, just as for an opcode that is
                // not in the table.
                if (!c.value("features", json::object()).value("eraseProgress", false)) return invalid(a, 6);
                buffer("eraseProgress", -1, eraseProgressValues(c));
                break;
            case 0x5D: {
                a.index = cdb[1];
                const json* ld = findNumbered(c, "logicalDrives", cdb[1]);
                if (!ld) {
                    a.commandStatus = kNoSuchUnit;
                    a.data.assign(size, 0);
                    break;
                }
                buffer("mirrorGroups", cdb[1], mirrorGroupsValues(*ld));
                if (size < mirrorGroupsLength(*ld)) a.commandStatus = kDataTooLarge;
                break;
            }
            case 0x98:
            case 0x99: {
                const bool pause = z.opcode == 0x98;
                // Only opcode 0x98 with 1 in byte 5 pauses. The same opcode with another value
                // there, like 0x99, sets "running".
                const bool paused = pause && cdb[5] == 1;
                changeController(
                    ci, [&](json& ctl) { ctl["backgroundActivity"] = paused ? "paused" : "running"; });
                a.data.assign(size, 0);
                break;
            }
            case 0x16: {
                // Starts as zeros, so the part a short write leaves out reads as no drive
                // selected.
                BlinkBuffer blink{};
                std::memcpy(&blink, written.data(), std::min(written.size(), sizeof blink));
                json drives = json::array();
                // One byte per drive follows the first 8 bytes: a write of 20 bytes covers drives
                // 0 to 11. The cap of 256 bounds the loop over blink.drives.
                const std::size_t sent =
                    written.size() > 8 ? std::min<std::size_t>(written.size() - 8, 256) : 0;
                for (std::size_t n = 0; n < sent; ++n)
                    if (blink.drives[n]) drives.push_back(n);
                // A write that selects no drive is stored with duration 0, whatever duration it
                // carried.
                changeController(ci, [&](json& ctl) {
                    ctl["blink"] = {{"duration", drives.empty() ? 0 : blink.duration}, {"drives", drives}};
                });
                break;
            }
            case 0xF1: {
                // The drive number takes four bytes, so a shorter write is rejected before it is
                // read.
                if (written.size() < 4) return invalid(a, 7);
                std::uint32_t drive;
                std::memcpy(&drive, written.data(), 4);
                a.index = static_cast<int>(drive);
                // Caught here so that an unknown drive becomes a command status. Left alone, the
                // exception would reach ioctl and fail the whole call with EIO.
                try {
                    failDrive(ci, static_cast<int>(drive));
                } catch (const std::invalid_argument&) {
                    a.commandStatus = kNoSuchUnit;
                }
                break;
            }
        }
        return a;
    }

    // Applies one change to this controller's entry in the document under update. `ci` was found
    // in an earlier view, so it relies on the order of the controllers staying the same.
    template <typename Change>
    void changeController(int ci, Change change) {
        vrksim::update("array", [&](json& doc) {
            change(doc["controllers"][static_cast<std::size_t>(ci)]);
            return true;
        });
    }

    // Answers one event poll without waiting. With no event queued it replies at once, laying out
    // an empty event object, and otherwise it takes the oldest event off the queue.
    Answer notify(int ci, const DriverRequest& r, Direction direction) {
        Answer a;
        a.command = "notifyOnEvent";
        a.opcode = 0xC0;
        // Bytes 8 to 11 hold the buffer size big-endian and must match the request: 00 00 02 00
        // means 512.
        if (r.cdbLength != 16 || direction != Direction::Read || r.cdb[7] != 0x01 ||
            (static_cast<std::uint32_t>(r.cdb[8]) << 24 | r.cdb[9] << 16 | r.cdb[10] << 8 | r.cdb[11]) !=
                r.bufferSize)
            return invalid(a, 0);
        json event = json::object();
        const std::size_t at = static_cast<std::size_t>(ci);
        // Most polls find no event: the description is read in place and
        // copied only to take an event off it.
        const std::shared_ptr<const json> seen = vrksim::view("array");
        const json* quiet = nullptr;  // the controller, when it has no event
        const auto controllers = seen->find("controllers");
        // The view is tested step by step without assuming its shape. If the controller cannot be
        // read here, `quiet` stays null and the slower path below decides.
        if (controllers != seen->end() && controllers->is_array() && at < controllers->size() &&
            (*controllers)[at].is_object()) {
            const json& controller = (*controllers)[at];
            const auto events = controller.find("events");
            if (events == controller.end() || !events->is_array() || events->empty()) quiet = &controller;
        }
        if (quiet) {
            a.data = answerBuffer(*quiet, "event", -1, eventValues(event), r.bufferSize);
            return a;
        }
        // The event is taken off in one step with the reading, so a change
        // written meanwhile stays and no other poll is served the event.
        json controller;
        vrksim::update("array", [&](json& doc) {
            controller = doc["controllers"][at];
            json& events = controller["events"];
            // Tested again because another poll may have taken the last event since the view was
            // read. `event` then stays empty and the answer is the same as for a quiet controller.
            if (!events.is_array() || events.empty()) return false;
            // pushEvent appends, so the first element is the oldest.
            event = events[0];
            events.erase(events.begin());
            // `events` belongs to the copy made above, so the shortened list has to be put back
            // into the document; otherwise the next poll would get the same event.
            doc["controllers"][at]["events"] = events;
            return true;
        });
        a.data = answerBuffer(controller, "event", -1, eventValues(event), r.bufferSize);
        return a;
    }

    Answer inquiry(const json& c, const DriverRequest& r, Direction direction) {
        Answer a;
        a.command = "inquiry";
        a.opcode = 0x12;
        const std::uint8_t* cdb = r.cdb;
        // The CDB has one byte for the length, so an INQUIRY here can ask for at most 255 bytes.
        if (r.cdbLength != 6 || direction != Direction::Read || cdb[4] != r.bufferSize) return invalid(a, 4);
        // With a nonzero rc the ioctl fails. With rc 0 the caller gets the fault's command status,
        // check condition and no data.
        if (auto f = vrksim::checkFault("array.inquiry[" + path_ + "]")) {
            if (f->rc != 0) throw IoctlFailure{f->rc, f->err ? f->err : EIO, a};
            a.commandStatus = faultStatus(*f);
            a.scsiStatus = 2;
            return a;
        }
        std::uint32_t lun;
        std::memcpy(&lun, r.lun, 4);
        const bool controllerLun = allZero(r.lun, 8);
        const json* ld = nullptr;
        if (!controllerLun) {
            // A volume's address has 01 in its top two bits, its unitId in the other 30, and zeros
            // in the last four bytes. 0x40000001 therefore names the volume with unitId 1.
            ld = (lun & 0xC0000000u) == 0x40000000u && allZero(r.lun + 4, 4)
                     ? volumeByUnit(c, lun & 0x3FFFFFFFu)
                     : nullptr;
            if (!ld) {
                a.scsiStatus = 2;
                a.commandStatus = kNoSuchUnit;
                return a;
            }
            a.index = static_cast<int>(number(*ld, "number"));
        }
        const std::uint8_t peripheral =
            ld ? 0
               : static_cast<std::uint8_t>(number(c.value("inquiry", json::object()), "deviceType", 0x0C));
        // The same bit as in genericInquiry, but here one vital page, 0x83, is served as well.
        if (!(cdb[1] & 1)) {
            a.data = answerBuffer(c, "inquiry", a.index,
                                  ld ? volumeInquiryValues(c) : controllerInquiryValues(c), r.bufferSize);
        } else if (cdb[2] == 0x83) {
            // Logged under a name of its own, so a test can tell this page from a standard
            // INQUIRY, which has the same opcode.
            a.command = "deviceIdentification";
            const std::string id = ld ? ld->value("uniqueId", "") : c.value("uniqueId", "");
            a.data = answerBuffer(c, "deviceIdentification", a.index,
                                  deviceIdentificationValues(peripheral, id), r.bufferSize);
        } else {
            a.scsiStatus = 2;  // a page this controller does not have
            a.commandStatus = kInvalidCommand;
            // Byte 2 holds the page code; passThrough returns its position and value to the
            // caller.
            a.offendingByte = 2;
        }
        return a;
    }

    std::string path_;
    // Stays -1 until opened() is called.
    int fd_ = -1;
};

// Calls `visit(node)` for every node the array document describes, in
// order; stops when it returns true.  Every directory listing and path
// look-up of the device seam walks them: the description is read in place,
// not copied.
void eachDescribedNode(const VRK::sys::NodeVisit& visit) {
    // Held for the whole walk, since the loops keep references into the document.
    const std::shared_ptr<const json> doc = vrksim::view("array");
    // The description may name a node's kind; without a name the caller's fallback applies.
    auto kindOf = [](const json& owner, VRK::sys::NodeKind fallback) {
        const std::string k = owner.value("nodeKind", "");
        return k.empty() ? fallback : VRK::sys::nodeKindFromName(k);
    };
    static const json none = json::array();
    // A missing member or one that is not an array reads as an empty list. The explicit return
    // type matters: without it the lambda would return a copy.
    auto list = [](const json& owner, const char* member) -> const json& {
        auto it = owner.find(member);
        return it != owner.end() && it->is_array() ? *it : none;
    };
    for (const json& c : list(*doc, "controllers")) {
        if (!c.is_object()) continue;
        const std::string node = c.value("node", "");
        // A controller without a node path is not visited itself, but its logical drives still
        // are.
        if (!node.empty() && visit(VRK::sys::SimulatedNode{node, kindOf(c, VRK::sys::NodeKind::Character)}))
            return;
        for (const json& ld : list(c, "logicalDrives")) {
            const std::string host = ld.is_object() ? ld.value("hostNode", "") : "";
            // A host node equal to the controller's own node has been visited already and is
            // skipped.
            if (!host.empty() && host != node &&
                visit(VRK::sys::SimulatedNode{host, VRK::sys::NodeKind::Block}))
                return;
        }
    }
    for (const json& o : list(*doc, "otherNodes"))
        if (o.is_object() && o.contains("path") &&
            visit(VRK::sys::SimulatedNode{o.value("path", ""), kindOf(o, VRK::sys::NodeKind::Character)}))
            return;
}

// A refused open is logged here with descriptor -1, as no node object will exist to do it, and
// errno is set after that. An open that goes through is logged later, by opened().
std::unique_ptr<VRK::sys::SimulatedDevice> openNode(const std::string& path) {
    if (auto f = vrksim::checkFault("array.open[" + path + "]")) {
        recordCommand({path, -1, "open", -1, -1, std::this_thread::get_id()});
        errno = f->err ? f->err : ENOENT;
        return nullptr;
    }
    return std::make_unique<ArrayNode>(path);
}

// Its value is not used: the initializer does the work, registering the kind when the library's
// static objects are set up.
const bool registered = [] {
    VRK::sys::registerDeviceKind("array", VRK::sys::walkedDeviceKind([] { return vrksim::view("array"); },
                                                                     eachDescribedNode, openNode));
    return true;
}();

}  // namespace
}  // namespace arraysim
