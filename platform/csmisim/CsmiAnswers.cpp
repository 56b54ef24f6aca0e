/*
 * Answers CSMI control codes for a simulated SAS adapter described in JSON. answerCsmi picks a
 * handler by code, and the handler reads its request from the caller's buffer and writes the reply
 * over it. Fields a handler does not set keep what the caller put there. Failures travel on two
 * ways: in the returned Outcome, or, for pass-through commands, in the connection and status
 * fields of the buffer. Many values have a default, and counts can be given in the JSON apart from
 * the lists they belong to.
 */
#include "CsmiAnswers.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "CsmiDevices.h"
#include "CsmiIoctl.h"
#include "JsonValues.h"

namespace csmisim {
namespace {

// Copies a text into a fixed field, cut to leave room for the terminator.
void putText(char* field, std::size_t width, const std::string& value) {
    // Clearing the whole field first supplies the terminator and wipes request bytes behind a
    // short text. With a width of 8, an eight-letter value keeps its first seven letters.
    std::memset(field, 0, width);
    std::memcpy(field, value.data(), std::min(value.size(), width - 1));
}

// "SSSS:BB:DD.F" in hexadecimal.
bool pciAddress(const json& adapter, unsigned& bus, unsigned& device, unsigned& function) {
    // The segment is parsed only to get past it. "0000:03:00.1" gives bus 3, device 0, function 1;
    // unless all four numbers are read the result is false and the outputs are not to be used.
    unsigned segment = 0;
    return std::sscanf(text(adapter, "pci").c_str(), "%x:%x:%x.%x", &segment, &bus, &device, &function) == 4;
}

// The four revisions of `key` into four fields.
void putRevisions(const json& object, const char* key, std::uint16_t& major, std::uint16_t& minor,
                  std::uint16_t& build, std::uint16_t& release) {
    // Goes through a local array because revisions fills four values in a row, while the target
    // fields are separate members.
    std::uint16_t r[4];
    revisions(object, key, r);
    major = r[0];
    minor = r[1];
    build = r[2];
    release = r[3];
}

// Views the raw buffer as one of the CSMI structures, without a copy, so writes go straight into
// the reply. The buffer must be large enough for the whole structure.
template <typename Buffer>
Buffer* as(std::uint8_t* buffer) {
    return reinterpret_cast<Buffer*>(buffer);
}

Outcome driverInfo(const json& adapter, std::uint8_t* buffer) {
    auto* b = as<CsmiDriverInfoBuffer>(buffer);
    const json driver = adapter.value("driver", json::object());
    putText(b->szName, sizeof b->szName, text(driver, "name"));
    putText(b->szDescription, sizeof b->szDescription, text(driver, "description"));
    putRevisions(driver, "revision", b->usMajorRevision, b->usMinorRevision, b->usBuildRevision,
                 b->usReleaseRevision);
    // The CSMI revision has just two fields in the reply, so the last two parts are read and
    // dropped.
    std::uint16_t r[4];
    revisions(driver, "csmiRevision", r);
    b->usCsmiMajorRevision = r[0];
    b->usCsmiMinorRevision = r[1];
    return {};
}

Outcome controllerConfig(const json& adapter, std::uint8_t* buffer) {
    auto* b = as<CsmiControllerConfigBuffer>(buffer);
    // The subsystem ids as the PCI function carries them: vendor, then id.
    std::uint32_t subsystemVendor = 0, subsystemId = 0;
    const json subsystem = adapter.value("subsystem", json::array());
    // Anything but a pair leaves both ids at 0 and so gives a board id of 0.
    if (subsystem.is_array() && subsystem.size() == 2) {
        subsystemVendor = static_cast<std::uint32_t>(vrksim::numberValue(subsystem[0]));
        subsystemId = static_cast<std::uint32_t>(vrksim::numberValue(subsystem[1]));
    }
    // The id goes in the high half and the vendor in the low half: the pair 0x1111, 0x2222 becomes
    // 0x22221111. The mask keeps a vendor wider than 16 bits out of the id.
    b->uBoardId = subsystemId << 16 | (subsystemVendor & 0xFFFF);
    b->usSlotNumber = static_cast<std::uint16_t>(vrksim::number(adapter, "slotNumber", 0xFFFF));
    b->bControllerClass = 5;  // host bus adapter
    b->bIoBusType = static_cast<std::uint8_t>(vrksim::number(adapter, "busType", CSMI_BUS_TYPE_PCI));
    unsigned bus = 0, device = 0, function = 0;
    // Without a readable PCI address the three fields stay as they were in the buffer.
    if (pciAddress(adapter, bus, device, function)) {
        b->bBusNumber = static_cast<std::uint8_t>(bus);
        b->bDeviceNumber = static_cast<std::uint8_t>(device);
        b->bFunctionNumber = static_cast<std::uint8_t>(function);
    }
    putText(b->szSerialNumber, sizeof b->szSerialNumber, text(adapter, "serialNumber"));
    putRevisions(adapter, "firmware", b->usMajorRevision, b->usMinorRevision, b->usBuildRevision,
                 b->usReleaseRevision);
    putRevisions(adapter, "bios", b->usBiosMajorRevision, b->usBiosMinorRevision, b->usBiosBuildRevision,
                 b->usBiosReleaseRevision);
    b->uControllerFlags = 1;  // SAS host bus adapter
    return {};
}

Outcome controllerStatus(const json& adapter, std::uint8_t* buffer) {
    auto* b = as<CsmiControllerStatusBuffer>(buffer);
    // An adapter that states no status reports good, so only faulty ones need the entry.
    b->uStatus = static_cast<std::uint32_t>(vrksim::number(adapter, "status", CSMI_CNTLR_STATUS_GOOD));
    b->uOfflineReason = 0;
    return {};
}

// ---- RAID -------------------------------------------------------------------------------------

// CSMI return codes the adapter gives.
constexpr std::uint32_t kFailed = 1;
constexpr std::uint32_t kInvalidParameter = 3;
constexpr std::uint32_t kNoScsiAddress = 2000;
constexpr std::uint32_t kRaidSetOutOfRange = 1000;
// Unlike the codes above, this is a connection status: it goes into the reply buffer, not into the
// Outcome.
constexpr std::uint8_t kOpenRejectNoDestination = 2;

std::uint64_t num(const json& object, const char* key, std::uint64_t fallback = 0) {
    return vrksim::number(object, key, fallback);
}

// A text blank-padded to a fixed field.
void putPadded(char* field, std::size_t width, const std::string& value) {
    // Writes no terminator, and a longer value is cut at the width. In a field of 4, "AB" becomes
    // "AB" and two blanks.
    for (std::size_t i = 0; i < width; ++i) field[i] = i < value.size() ? value[i] : ' ';
}

Outcome raidInfo(const AdapterView& a, std::uint8_t* buffer) {
    const json& raid = member(*a.adapter, "raid");
    // A plain false for "raid" makes the whole request fail, which differs from an adapter that
    // answers with no sets.
    if (raid.is_boolean() && !raid.get<bool>()) return {kFailed, 0};
    auto* b = as<CsmiRaidInfoBuffer>(buffer);
    // "setCount" wins over the length of the list, so the number reported can differ from the sets
    // that raidConfig finds.
    b->uNumRaidSets = static_cast<std::uint32_t>(num(raid, "setCount", list(raid, "sets").size()));
    b->uMaxDrivesPerSet = static_cast<std::uint32_t>(num(raid, "maxDrivesPerSet", 16));
    return {};
}

Outcome raidConfig(const AdapterView& a, std::uint8_t* buffer, std::uint32_t size) {
    // The head is worked on as a local copy, since it carries the requested set index in and the
    // set's data out. It is written back once it is filled.
    CsmiRaidConfigHead head;
    std::memcpy(&head, buffer, sizeof head);
    const json* set = nullptr;
    for (const json& s : list(member(*a.adapter, "raid"), "sets"))
        if (num(s, "index", ~0ULL) == head.uRaidSetIndex) set = &s;
    if (!set) return {kRaidSetOutOfRange, 0};
    const json& drives = list(*set, "drives");
    head.uCapacity = static_cast<std::uint32_t>(num(*set, "capacity"));
    head.uStripeSize = static_cast<std::uint32_t>(num(*set, "stripe"));
    head.bRaidType = static_cast<std::uint8_t>(num(*set, "type"));
    head.bStatus = static_cast<std::uint8_t>(num(*set, "status"));
    head.bInformation = static_cast<std::uint8_t>(num(*set, "information"));
    // Counts all drives of the set, including those that do not fit into the buffer, so a caller
    // can see that the reply was cut.
    head.bDriveCount = static_cast<std::uint8_t>(num(*set, "driveCount", drives.size()));
    std::memcpy(buffer, &head, sizeof head);
    // Whole entries only: space left over for part of a drive is not used.
    const std::size_t room = (size - sizeof head) / sizeof(CsmiRaidDrive);
    for (std::size_t i = 0; i < drives.size() && i < room; ++i) {
        const json& entry = drives[i];
        const std::string address = addressOf(entry);
        auto it = a.devices.find(address);
        // A member that is not among the adapter's devices is described by its own entry in the
        // set.
        const json& device = it != a.devices.end() ? *it->second : entry;
        // The set's entry wins over the device, so a set can show a drive with data that differs
        // from the device itself.
        auto pick = [&](const char* key) {
            return entry.contains(key) ? text(entry, key) : text(device, key);
        };
        // Starts from zeros, so fields not set below do not carry stray bytes into the reply.
        CsmiRaidDrive d{};
        putPadded(d.abModel, sizeof d.abModel, pick("vendor") + " " + pick("product"));
        // A full "model" replaces the vendor and product put together just above, so it must come
        // second.
        if (entry.contains("model")) putPadded(d.abModel, sizeof d.abModel, text(entry, "model"));
        putPadded(d.abFirmware, sizeof d.abFirmware, pick("revision"));
        putPadded(d.abSerialNumber, sizeof d.abSerialNumber, pick("serialNumber"));
        addressBytes(address, d.abSasAddress);
        d.bDriveStatus = static_cast<std::uint8_t>(num(entry, "status"));
        d.bDriveUsage = static_cast<std::uint8_t>(num(entry, "usage", CSMI_DRIVE_USAGE_MEMBER));
        // Copied by bytes, since the position after the head need not be aligned for the
        // structure.
        std::memcpy(buffer + sizeof head + i * sizeof d, &d, sizeof d);
    }
    return {};
}

// ---- phys and connectors ------------------------------------------------------------------------

Outcome phyInfo(const AdapterView& a, std::uint8_t* buffer) {
    auto* b = as<CsmiPhyInfoBuffer>(buffer);
    const json& phys = list(*a.adapter, "phys");
    // The count may be set apart from the list; the loop below fills only phys that are listed and
    // fit the fixed table.
    b->bNumberOfPhys = static_cast<std::uint8_t>(num(*a.adapter, "phyCount", phys.size()));
    std::uint8_t base[8] = {};
    addressBytes(addressOf(*a.adapter), base);
    for (std::size_t i = 0; i < phys.size() && i < CSMI_MAX_PHYS; ++i) {
        const json& p = phys[i];
        CsmiPhyEntity& e = b->phy[i];
        // A phy without a number takes its position in the list. The number then also serves as
        // its port unless "port" is given, which puts each such phy on a port of its own.
        const auto phy = static_cast<std::uint8_t>(num(p, "phy", i));
        e.identify.bDeviceType = CSMI_END_DEVICE;
        e.identify.bInitiatorPortProtocol = CSMI_PROTOCOL_SSP | CSMI_PROTOCOL_STP | CSMI_PROTOCOL_SMP;
        std::memcpy(e.identify.abSasAddress, base, 8);
        // Each phy gets the adapter's address with its number added to the last byte. There is no
        // carry: a last byte of 0xFE with phy 3 gives 0x01 and leaves the byte before it alone.
        e.identify.abSasAddress[7] = static_cast<std::uint8_t>(base[7] + phy);
        e.identify.bPhyIdentifier = phy;
        e.bPortIdentifier = static_cast<std::uint8_t>(num(p, "port", phy));
        e.bNegotiatedLinkRate = static_cast<std::uint8_t>(num(p, "linkRate", 9));
        const std::string address = addressOf(p, "attached");
        const json* device = reachableDevice(a, address);
        // With nothing reachable at the other end, the phy is still reported with its own
        // identity, and its attached part is left as it was.
        if (!device) continue;
        const std::string kind = text(*device, "kind");
        // Everything that is not an expander counts as an end device, and an expander is an edge
        // expander unless it is marked as fanout.
        e.attached.bDeviceType = kind != "expander"                          ? CSMI_END_DEVICE
                                 : text(*device, "expanderType") == "fanout" ? CSMI_FANOUT_EXPANDER_DEVICE
                                                                             : CSMI_EDGE_EXPANDER_DEVICE;
        // An expander is reached by SMP and a SATA disk by SATA; all other devices, including
        // disks of another protocol, report SSP.
        e.attached.bTargetPortProtocol = kind == "expander" ? CSMI_PROTOCOL_SMP
                                         : kind == "disk" && text(*device, "protocol") == "sata"
                                             ? CSMI_PROTOCOL_SATA
                                             : CSMI_PROTOCOL_SSP;
        addressBytes(address, e.attached.abSasAddress);
    }
    return {};
}

Outcome connectorInfo(const AdapterView& a, std::uint8_t* buffer) {
    auto* b = as<CsmiConnectorInfoBuffer>(buffer);
    const json& names = list(*a.adapter, "connectors");
    // An entry that is not a text leaves its slot untouched but still takes up its index, so the
    // names after it keep their places.
    for (std::size_t i = 0; i < names.size() && i < CSMI_MAX_CONNECTORS; ++i)
        if (names[i].is_string())
            putPadded(b->reference[i].abConnector, sizeof b->reference[i].abConnector,
                      names[i].get<std::string>());
    return {};
}

// ---- pass-through ---------------------------------------------------------------------------------

Outcome ssp(const AdapterView& a, std::uint8_t* buffer, std::uint32_t size) {
    auto* b = as<CsmiSspPassThruBuffer>(buffer);
    const json* device = reachableDevice(a, addressText(b->abDestinationSasAddress));
    // An expander is no SSP target and is turned away like an unknown address. The Outcome stays
    // the empty one, so the caller must look at the connection status.
    if (!device || text(*device, "kind") == "expander") {
        b->bConnectionStatus = kOpenRejectNoDestination;
        return {};
    }
    const ScsiResult r = scsiCommand(a, *device, b->abCdb);
    b->bConnectionStatus = 0;
    // The command reached the device but failed, so the connection status is 0 and the error shows
    // in bStatus. The sense length is stored high byte first: 0 and 18.
    if (!r.good) {  // check condition with fixed-format sense: illegal request
        b->bStatus = 2;
        b->abResponseLength[0] = 0;
        b->abResponseLength[1] = 18;
        b->abResponse[0] = 0x70;
        b->abResponse[2] = 0x05;
        return {};
    }
    const std::size_t room = size - CSMI_SSP_DATA_OFFSET;
    // The data is cut to the smallest of what the device returned, what the caller asked for and
    // what the buffer holds: 512 bytes returned, 96 asked for and room for 4096 copies 96. The
    // size_t is spelled out because the three types differ.
    const std::size_t n = std::min<std::size_t>({r.data.size(), b->uDataLength, room});
    std::memcpy(buffer + CSMI_SSP_DATA_OFFSET, r.data.data(), n);
    b->bDataPresent = n ? 1 : 0;
    b->bStatus = 0;
    b->uDataBytes = static_cast<std::uint32_t>(n);
    return {};
}

Outcome stp(const AdapterView& a, std::uint8_t* buffer, std::uint32_t size) {
    auto* b = as<CsmiStpPassThruBuffer>(buffer);
    const json* device = reachableDevice(a, addressText(b->abDestinationSasAddress));
    // Only SATA devices take this path. Unlike ssp, a refusal here also makes the Outcome fail.
    if (!device || text(*device, "protocol") != "sata") {
        b->bConnectionStatus = kOpenRejectNoDestination;
        return {kFailed, 0};
    }
    const ScsiResult r = ataCommand(*device, b->abCommandFis);
    b->bConnectionStatus = 0;
    b->abStatusFis[0] = 0x34;
    // A failed ATA command returns before any data is copied; the caller finds the error in the
    // status FIS.
    if (!r.good) {
        b->abStatusFis[2] = 0x51;  // error
        return {kFailed, 0};
    }
    // The same status as above without its lowest bit, which is the ATA error bit.
    b->abStatusFis[2] = 0x50;
    const std::size_t room = size - CSMI_STP_DATA_OFFSET;
    const std::size_t n = std::min<std::size_t>({r.data.size(), b->uDataLength, room});
    std::memcpy(buffer + CSMI_STP_DATA_OFFSET, r.data.data(), n);
    b->uDataBytes = static_cast<std::uint32_t>(n);
    return {};
}

Outcome smp(const AdapterView& a, std::uint8_t* buffer) {
    auto* b = as<CsmiSmpPassThruBuffer>(buffer);
    const json* expander = reachableDevice(a, addressText(b->abDestinationSasAddress));
    // The mirror of the test in ssp: only expanders answer, and only a request frame that starts
    // with 0x40.
    if (!expander || text(*expander, "kind") != "expander" || b->abRequest[0] != 0x40) {
        b->bConnectionStatus = kOpenRejectNoDestination;
        return {};
    }
    const std::vector<std::uint8_t> frame = smpResponse(a, *expander, b->abRequest);
    // The copy is limited by the response field, as the frame's length depends on the function
    // asked for.
    std::memcpy(b->abResponse, frame.data(), std::min(frame.size(), sizeof b->abResponse));
    b->bConnectionStatus = 0;
    b->uResponseBytes = static_cast<std::uint32_t>(frame.size());
    return {};
}

// ---- addresses, locations and carriers --------------------------------------------------------------

const json& scsiOf(const json& object) { return member(object, "scsi"); }

Outcome scsiAddress(const AdapterView& a, std::uint8_t* buffer) {
    auto* b = as<CsmiScsiAddressBuffer>(buffer);
    const json* device = reachableDevice(a, addressText(b->abSasAddress));
    // A device can be reachable and still have no SCSI address, as when it has no "scsi" object;
    // both cases give the same code.
    if (!device || !scsiOf(*device).is_object()) return {kNoScsiAddress, 0};
    b->bHostIndex = static_cast<std::uint8_t>(num(*a.adapter, "hostNumber"));
    b->bPathId = static_cast<std::uint8_t>(num(scsiOf(*device), "channel"));
    b->bTargetId = static_cast<std::uint8_t>(num(scsiOf(*device), "id"));
    b->bLun = static_cast<std::uint8_t>(num(scsiOf(*device), "lun"));
    return {};
}

CsmiLocationIdentifier identifierOf(const json& drive) {
    CsmiLocationIdentifier id{};
    id.uLocationFlags = CSMI_LOCATE_SAS_ADDRESS_VALID;
    addressBytes(addressOf(drive), id.abSasAddress);
    // A bay of 0 is the same as no bay: the flag stays off, so the caller knows not to use the
    // field.
    if (num(drive, "bay")) {
        id.uLocationFlags |= CSMI_LOCATE_BAY_IDENTIFIER_VALID;
        id.bBayIdentifier = static_cast<std::uint8_t>(num(drive, "bay"));
    }
    // A reserved byte carries the address of the drive's carrier, 0 if it has none. A caller can
    // put that address into carrierInfo and carrierBus requests.
    id.abReserved[1] = static_cast<std::uint8_t>(num(member(drive, "carrier"), "address"));
    return id;
}

// Finds where a SCSI address physically lives. A single device gives one identifier, while a RAID
// set gives one for each member drive.
Outcome location(const AdapterView& a, std::uint8_t* buffer, std::uint32_t size) {
    CsmiLocationHead head;
    std::memcpy(&head, buffer, sizeof head);
    // The caller states the size of identifier it expects; with another size the entries would be
    // laid out differently from what it reads, so the request is refused.
    if (head.bLengthOfLocationIdentifier != sizeof(CsmiLocationIdentifier)) return {kInvalidParameter, 0};
    if (head.bHostIndex != num(*a.adapter, "hostNumber")) return {kFailed, 0};
    std::vector<CsmiLocationIdentifier> ids;
    const std::uint32_t key = scsiKey(head.bPathId, head.bTargetId, head.bLun);
    const json* target = nullptr;
    // Devices are looked up before RAID sets, so a device wins if both have the same address.
    if (auto device = a.byScsiAddress.find(key); device != a.byScsiAddress.end()) {
        target = device->second;
        ids.push_back(identifierOf(*target));
    } else if (auto set = a.raidSetsByScsiAddress.find(key); set != a.raidSetsByScsiAddress.end()) {
        target = set->second;
        for (const json& entry : list(*target, "drives")) {
            auto it = a.devices.find(addressOf(entry));
            ids.push_back(identifierOf(it != a.devices.end() ? *it->second : entry));
        }
    }
    // Comes before the head is written back, so a failed lookup leaves the buffer as the caller
    // sent it.
    if (!target) return {kFailed, 0};
    head.bNumberOfLocationIdentifiers =
        static_cast<std::uint8_t>(num(*target, "locationCount", std::min<std::size_t>(ids.size(), 255)));
    std::memcpy(buffer, &head, sizeof head);
    const std::size_t room = (size - sizeof head) / sizeof(CsmiLocationIdentifier);
    // The count in the head can be larger than the number copied, which stops at the last whole
    // identifier that fits.
    for (std::size_t i = 0; i < ids.size() && i < room; ++i)
        std::memcpy(buffer + sizeof head + i * sizeof(CsmiLocationIdentifier), &ids[i], sizeof ids[i]);
    return {};
}

// The drive whose carrier has this address on the adapter's carrier bus.
const json* carrierDrive(const AdapterView& a, std::uint8_t address) {
    auto it = a.byCarrierAddress.find(address);
    return it == a.byCarrierAddress.end() ? nullptr : it->second;
}

Outcome carrierInfo(const AdapterView& a, std::uint8_t* buffer) {
    auto* b = as<CsmiCarrierInfoBuffer>(buffer);
    const json* drive = carrierDrive(a, b->bCarrierAddress);
    // Cleared before the lookup, because an address with no drive is a normal answer here: the
    // request succeeds and says that nothing answered.
    b->bAnswered = 0;
    if (!drive) return {};
    const json& c = member(*drive, "carrier");
    // A carrier answers unless the JSON says otherwise.
    b->bAnswered = c.value("answers", true) ? 1 : 0;
    b->bAuthState = static_cast<std::uint8_t>(num(c, "authentication", 1));
    return {};
}

Outcome carrierBus(const AdapterView& a, std::uint8_t* buffer) {
    auto* b = as<CsmiCarrierBusBuffer>(buffer);
    // Just one kind of read is simulated, from offset 0 with the fixed length; the reply positions
    // below count from that offset.
    if (b->usOffset != 0 || b->usLength != CSMI_CARRIER_BUS_READ_LENGTH) return {kInvalidParameter, 0};
    const json* drive = carrierDrive(a, b->bCarrierAddress);
    // Unlike carrierInfo, a bus read with no drive at the address fails.
    if (!drive) return {kFailed, 0};
    const json& c = member(*drive, "carrier");
    b->abData[2] = static_cast<std::uint8_t>(num(c, "application"));
    b->abData[12] = static_cast<std::uint8_t>(num(c, "bootLoader"));
    return {};
}

}  // namespace

void revisions(const json& object, const char* key, std::uint16_t out[4]) {
    // The zeros stand in for the parts sscanf does not reach: "7.2" gives 7, 2, 0, 0, and a text
    // without a leading number gives four zeros.
    unsigned r[4] = {0, 0, 0, 0};
    std::sscanf(text(object, key).c_str(), "%u.%u.%u.%u", &r[0], &r[1], &r[2], &r[3]);
    // Each part is cut to 16 bits, so 65537 would become 1.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint16_t>(r[i]);
}

// Only the handlers whose reply ends in a variable part get the size. The others write a fixed
// structure, so the caller must pass a buffer that holds all of it. An unlisted code returns the
// empty Outcome and leaves the buffer alone.
Outcome answerCsmi(const AdapterView& a, std::uint32_t code, std::uint8_t* buffer, std::uint32_t size) {
    const json& adapter = *a.adapter;
    switch (code) {
        case CSMI_CC_GET_DRIVER_INFO:
            return driverInfo(adapter, buffer);
        case CSMI_CC_GET_CNTLR_CONFIG:
            return controllerConfig(adapter, buffer);
        case CSMI_CC_GET_CNTLR_STATUS:
            return controllerStatus(adapter, buffer);
        case CSMI_CC_GET_RAID_INFO:
            return raidInfo(a, buffer);
        case CSMI_CC_GET_RAID_CONFIG:
            return raidConfig(a, buffer, size);
        case CSMI_CC_GET_PHY_INFO:
            return phyInfo(a, buffer);
        case CSMI_CC_SMP_PASSTHRU:
            return smp(a, buffer);
        case CSMI_CC_SSP_PASSTHRU:
            return ssp(a, buffer, size);
        case CSMI_CC_STP_PASSTHRU:
            return stp(a, buffer, size);
        case CSMI_CC_GET_SCSI_ADDRESS:
            return scsiAddress(a, buffer);
        case CSMI_CC_GET_CONNECTOR_INFO:
            return connectorInfo(a, buffer);
        case CSMI_CC_GET_LOCATION:
            return location(a, buffer, size);
        case CSMI_CC_GET_CARRIER_INFO:
            return carrierInfo(a, buffer);
        case CSMI_CC_READ_CARRIER_BUS:
            return carrierBus(a, buffer);
        default:
            // SATA signature and device address: not used by the system.
            return {};
    }
}

}  // namespace csmisim
