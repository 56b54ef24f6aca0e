/*
 * Plays the devices behind a simulated adapter: it answers SCSI commands, ATA commands and SMP
 * requests with bytes made from a device's description. scsiCommand first checks the "fails" list,
 * then dispatches on the operation code and cuts the answer to the allocation length. Most
 * builders first ask rawAnswer for recorded hex bytes and compose an answer from single members if
 * there are none. Answers that refer to another device, such as enclosure slots or expander phys,
 * go through reachableDevice, so a removed drive vanishes from them too. The code keeps no state
 * of its own; what it returns follows from the description and the request.
 */
#include "CsmiDevices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "Hex.h"
#include "JsonValues.h"

namespace csmisim {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint64_t num(const json& object, const char* key, std::uint64_t fallback = 0) {
    return vrksim::number(object, key, fallback);
}

// SCSI and SMP fields are big-endian: 0x1234 is stored as 12 34. The put helpers check no bounds,
// so the buffer must already have its full size.
void put16(Bytes& b, std::size_t at, std::uint64_t v) {
    b[at] = static_cast<std::uint8_t>(v >> 8);
    b[at + 1] = static_cast<std::uint8_t>(v);
}

void put32(Bytes& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void put64(Bytes& b, std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (56 - 8 * i));
}

// ATA data words are little-endian, so ataCommand uses this one instead of put16.
void putLe16(Bytes& b, std::size_t at, std::uint64_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// A text blank-padded to its field, or left all zero when empty.
void putPadded(Bytes& b, std::size_t at, std::size_t width, const std::string& value) {
    // A value longer than the field is cut: with width 4, "AB" becomes "AB" and two blanks, and
    // "ABCDE" becomes "ABCD".
    if (value.empty()) return;
    for (std::size_t i = 0; i < width; ++i)
        b[at + i] = i < value.size() ? static_cast<std::uint8_t>(value[i]) : ' ';
}

void putAddress(Bytes& b, std::size_t at, const std::string& address) {
    // Callers pass the result of addressOf, which is well formed or empty; an empty one leaves
    // eight zero bytes.
    std::uint8_t bytes[8] = {};
    addressBytes(address, bytes);
    std::memcpy(b.data() + at, bytes, 8);
}

std::string kindOf(const json& device) { return text(device, "kind"); }

// The SAS target protocols of a device.
std::uint8_t targetProtocols(const json& device) {
    const std::string kind = kindOf(device);
    // The bits are those of the SMP DISCOVER response: 0x02 SMP, 0x01 SATA, 0x08 SSP. Tapes,
    // enclosures and disks not marked "sata" fall through to SSP.
    if (kind == "expander") return 0x02;
    if (kind == "disk" && text(device, "protocol") == "sata") return 0x01;
    return 0x08;
}

// ---- SCSI ------------------------------------------------------------------------------------

Bytes standardInquiry(const json& d) {
    Bytes b(116, 0);
    // Recorded bytes replace the whole answer, size included, so none of the fields below are
    // applied to them.
    if (rawAnswer(d, "inquiry", b)) return b;
    const std::string kind = kindOf(d);
    // The peripheral device type: 01h tape, 0Dh enclosure services, 00h direct access for the
    // rest.
    b[0] = kind == "tape" ? 0x01 : kind == "enclosure" ? 0x0D : 0x00;
    b[2] = 0x06;
    b[3] = 0x02;
    // The additional length counts what follows byte 4: 116 - 5 = 111.
    b[4] = 116 - 5;
    putPadded(b, 8, 8, text(d, "vendor"));
    putPadded(b, 16, 16, text(d, "product"));
    putPadded(b, 32, 4, text(d, "revision"));
    // Depends on the same "vendorPage" object from which dispatchScsi makes page CCh, so the two
    // appear together.
    if (kind == "tape" && member(d, "vendorPage").is_object()) b[41] = 0x0C;
    if (kind == "enclosure" && member(d, "carrierAuthentication").is_boolean() &&
        member(d, "carrierAuthentication").get<bool>())
        b[54] = 0x04;
    return b;
}

Bytes serialPage(const json& d) {
    Bytes b;
    if (rawAnswer(d, "vpd80", b)) return b;
    const std::string serial = text(d, "serialNumber");
    // The page grows with the serial number: 8 characters give 12 bytes with a length field of 8.
    // Without a serial number just the 4-byte header is left.
    b.assign(4 + serial.size(), 0);
    b[1] = 0x80;
    put16(b, 2, serial.size());
    std::memcpy(b.data() + 4, serial.data(), serial.size());
    return b;
}

Bytes managementPage(const json& d) {
    Bytes b(60, 0);
    if (rawAnswer(d, "vpd85", b)) return b;
    b[0] = 0x0D;
    b[1] = 0x85;
    // The page length leaves out the 4-byte header: 60 - 4 = 56.
    put16(b, 2, 56);
    const json& addresses = list(d, "managementAddresses");
    // The page has room for two addresses at fixed places. An entry that is not a string leaves
    // its place zero and does not move the other one.
    for (std::size_t i = 0; i < addresses.size() && i < 2; ++i)
        if (addresses[i].is_string()) {
            const std::string a = addresses[i].get<std::string>();
            const std::size_t at = i == 0 ? 8 : 36;
            // The limits keep a zero byte after each text: 8 + 27 = 35 stays zero before the
            // second address at 36, and 36 + 23 = 59 is the last byte of the page.
            std::memcpy(b.data() + at, a.data(), std::min<std::size_t>(a.size(), i == 0 ? 27 : 23));
        }
    return b;
}

// The capacity: "blocks" of "blockSize" bytes.
Bytes readCapacity(const json& d, bool sixteen) {
    Bytes b(sixteen ? 32 : 8, 0);
    if (rawAnswer(d, sixteen ? "capacity16" : "capacity10", b)) return b;
    const std::uint64_t blocks = num(d, "blocks"), size = num(d, "blockSize", 512);
    // READ CAPACITY reports the last block address, not the count: 1000 blocks give 999. The test
    // for zero keeps an empty disk from wrapping to the largest number.
    const std::uint64_t last = blocks ? blocks - 1 : 0;
    if (sixteen) {
        put64(b, 0, last);
        put32(b, 8, size);
    } else {
        // A disk too large for 32 bits reports FFFFFFFFh, the standard sign that the host should
        // ask with the 16-byte command.
        put32(b, 0, last > 0xFFFFFFFFu ? 0xFFFFFFFFu : last);
        put32(b, 4, size);
    }
    return b;
}

ScsiResult modeSense(const json& d, std::uint8_t page) {
    // A 4-byte mode header with no block descriptor, then the page. Page 04h takes 24 bytes, its
    // length byte 16h (22) plus the two bytes before it.
    Bytes b(4 + 24, 0);
    if (page == 0x04) {
        if (rawAnswer(d, "mode04", b)) return {true, b};
        b[4] = 0x04;
        b[5] = 0x16;
        // Byte 20 of the page, after the 4-byte header, holds the rotation rate.
        put16(b, 24, num(d, "rpm"));
    } else if (page == 0x1C) {
        if (rawAnswer(d, "mode1c", b)) return {true, b};
        // Page 1Ch is shorter: its length byte 0Ah plus 2 makes 12.
        b.resize(4 + 12);
        b[4] = 0x1C;
        b[5] = 0x0A;
        if (member(member(d, "smart"), "disabled").is_boolean() &&
            member(member(d, "smart"), "disabled").get<bool>())
            b[6] = 0x08;  // DEXCPT
    } else {
        return {false, {}};
    }
    // The mode data length does not count itself: 27 for page 04h and 15 for page 1Ch. Recorded
    // answers have returned before this and must carry their own length.
    b[0] = static_cast<std::uint8_t>(b.size() - 1);
    return {true, b};
}

// The workload log shared by SAS log page 36h and SATA log B6h.
Bytes workloadLog(const json& d, const char* rawName) {
    Bytes b(128, 0);
    if (rawAnswer(d, rawName, b)) return b;
    const json& ssd = member(d, "ssd");
    b[0] = 0x36;
    // 128 bytes less the 4-byte header.
    put16(b, 2, 124);
    if (member(ssd, "wearOut").is_boolean() && member(ssd, "wearOut").get<bool>()) b[14] = 0x08;
    put16(b, 18, num(ssd, "powerOnHours"));
    put16(b, 26, num(ssd, "endurance"));
    const std::string revision = ssd.is_object() && member(ssd, "logRevision").is_string()
                                     ? member(ssd, "logRevision").get<std::string>()
                                     : "QZ03";
    // At most four characters are copied; a shorter revision leaves zero bytes behind it.
    std::memcpy(b.data() + 64, revision.data(), std::min<std::size_t>(4, revision.size()));
    return b;
}

bool isSolidState(const json& d) { return member(d, "ssd").is_object(); }

bool hasWorkloadLog(const json& d) {
    const json& ssd = member(d, "ssd");
    // A solid-state drive has the log unless "log" is false. This test decides both whether the
    // log is listed and whether it is answered, for SCSI and for ATA, so the two cannot disagree.
    return ssd.is_object() && ssd.value("log", true);
}

ScsiResult logSense(const json& d, std::uint8_t page) {
    Bytes b;
    switch (page) {
        case 0x00: {
            if (rawAnswer(d, "log00", b)) return {true, b};
            Bytes codes = {0x00, 0x02, 0x2F};
            if (isSolidState(d)) codes.push_back(0x11);
            if (hasWorkloadLog(d)) codes.push_back(0x36);
            // The list of supported pages is a 4-byte header and one byte per code: a drive with
            // "ssd" and its log gives 5 codes and 9 bytes.
            b.assign(4 + codes.size(), 0);
            put16(b, 2, codes.size());
            std::copy(codes.begin(), codes.end(), b.begin() + 4);
            return {true, b};
        }
        case 0x2F: {
            if (rawAnswer(d, "log2f", b)) return {true, b};
            b.assign(12, 0);
            b[0] = 0x2F;
            // One parameter follows the page header: 4 bytes of parameter header and, as b[7]
            // says, 4 of data, together 8.
            put16(b, 2, 8);
            b[7] = 4;
            b[8] = static_cast<std::uint8_t>(num(member(d, "smart"), "asc"));
            b[9] = static_cast<std::uint8_t>(num(member(d, "smart"), "ascq"));
            b[10] = 30;
            return {true, b};
        }
        case 0x36:
            if (!hasWorkloadLog(d)) return {false, {}};
            return {true, workloadLog(d, "log36")};
        default:
            return {false, {}};
    }
}

Bytes defects(const json& d) {
    Bytes b(4, 0);
    if (rawAnswer(d, "defects", b)) return b;
    const std::uint64_t format = num(member(d, "defects"), "format", 5);
    // Size of one defect descriptor: 4 bytes for formats 0 and 6, else 8. The header gives the
    // length of the list in bytes, so 3 defects in format 5 give 24.
    const std::uint64_t per = format == 0 || format == 6 ? 4 : 8;
    // 08h marks the grown list as valid, and the low three bits repeat the format.
    b[1] = static_cast<std::uint8_t>(0x08 | (format & 7));
    put16(b, 2, num(member(d, "defects"), "count") * per);
    return b;
}

// ---- SES pages of an enclosure-services device -------------------------------------------------

// The element types the simulated enclosures report, in order.
struct ElementType {
    std::uint8_t type;
    std::vector<std::uint8_t> codes;  // one status code per possible element
};

// The configuration and status pages are both built from this list. Its order and counts must be
// the same for both, because a host finds a status element by counting through the configuration.
std::vector<ElementType> elementTypes(const json& enclosure) {
    std::vector<ElementType> types;
    ElementType slots{0x17, {}};
    const unsigned bays = static_cast<unsigned>(num(enclosure, "bays", 0));
    for (unsigned bay = 1; bay <= bays; ++bay) {
        // A bay without a slot entry stays "not installed", and an entry without "status" counts
        // as 1. With 3 bays and one entry for slot 2 the codes are 5, 1, 5.
        std::uint8_t code = 5;  // not installed
        for (const json& s : list(enclosure, "slots"))
            if (num(s, "slot") == bay) code = static_cast<std::uint8_t>(num(s, "status", 1));
        slots.codes.push_back(code);
    }
    types.push_back(slots);
    const std::pair<std::uint8_t, const char*> others[] = {
        {0x02, "power"}, {0x03, "cooling"}, {0x04, "temperature"}};
    for (const auto& [type, key] : others) {
        // A type is added even when its list is missing; it then reports zero elements.
        ElementType t{type, {}};
        for (const json& c : list(enclosure, key))
            t.codes.push_back(static_cast<std::uint8_t>(vrksim::numberValue(c)));
        types.push_back(t);
    }
    return types;
}

Bytes configurationPage(const json& e) {
    Bytes b;
    if (rawAnswer(e, "diag01", b)) return b;
    const std::vector<ElementType> types = elementTypes(e);
    // An 8-byte page header, 4 bytes of descriptor header, 36 bytes of identity and 4 per type.
    // The four types make 64 bytes, so the page length is 60.
    b.assign(12 + 36 + 4 * types.size(), 0);
    b[0] = 0x01;
    b[8] = 0x11;
    b[10] = static_cast<std::uint8_t>(types.size());
    b[11] = 36;  // logical identifier, vendor, product, revision
    putAddress(b, 12, addressOf(e));
    putPadded(b, 20, 8, text(e, "vendor"));
    putPadded(b, 28, 16, text(e, "product"));
    putPadded(b, 44, 4, text(e, "revision"));
    for (std::size_t i = 0; i < types.size(); ++i) {
        b[48 + 4 * i] = types[i].type;
        b[49 + 4 * i] = static_cast<std::uint8_t>(types[i].codes.size());
    }
    put16(b, 2, b.size() - 4);
    return b;
}

Bytes statusPage(const json& e) {
    Bytes b;
    if (rawAnswer(e, "diag02", b)) return b;
    b.assign(8, 0);
    b[0] = 0x02;
    // Each type takes 4 bytes for the overall element and 4 per code. Two bays and no other
    // elements give 8 + 12 + 3 * 4 = 32 bytes, with a page length of 28.
    for (const ElementType& t : elementTypes(e)) {
        b.insert(b.end(), 4, 0);  // the overall element: unsupported
        for (std::uint8_t code : t.codes) {
            b.insert(b.end(), {code, 0, 0, 0});
        }
    }
    put16(b, 2, b.size() - 4);
    return b;
}

// Additional element status: one SAS descriptor per bay, with the bay's
// drive (element index present, one phy descriptor).
Bytes additionalStatusPage(const AdapterView& a, const json& e) {
    Bytes b;
    if (rawAnswer(e, "diag0a", b)) return b;
    b.assign(8, 0);
    b[0] = 0x0A;
    const unsigned bays = static_cast<unsigned>(num(e, "bays", 0));
    // An enclosure that names no "expander" stands in with its own address.
    const std::string expander = e.contains("expander") ? addressOf(e, "expander") : addressOf(e);
    for (unsigned bay = 1; bay <= bays; ++bay) {
        // 8 bytes of element descriptor and 28 of phy descriptor. The length byte leaves out the
        // first two: 36 - 2 = 34.
        Bytes d(36, 0);
        d[0] = 0x10 | 0x06;  // element index present, SAS
        d[1] = 34;
        d[3] = static_cast<std::uint8_t>(bay);  // element index
        d[4] = 1;                               // one phy descriptor
        d[7] = static_cast<std::uint8_t>(bay);  // device slot number
        for (const json& s : list(e, "slots")) {
            if (num(s, "slot") != bay) continue;
            const std::string address = addressOf(s, "device");
            const json* drive = reachableDevice(a, address);
            // Without a reachable drive the phy descriptor stays zero, but the bay keeps its 36
            // bytes, so the descriptors of later bays do not move.
            if (!drive) continue;
            d[8] = 0x10;  // end device
            d[11] = targetProtocols(*drive);
            putAddress(d, 12, expander);
            putAddress(d, 20, address);
            d[28] = static_cast<std::uint8_t>(bay);
        }
        b.insert(b.end(), d.begin(), d.end());
    }
    put16(b, 2, b.size() - 4);
    return b;
}

// The enclosure's carrier command: the revisions of the carrier in a bay.
ScsiResult carrierCommand(const AdapterView& a, const json& e, std::uint8_t bay) {
    for (const json& s : list(e, "slots")) {
        if (num(s, "slot") != bay) continue;
        const json* drive = reachableDevice(a, addressOf(s, "device"));
        // The first entry for the bay decides; with no reachable drive, or a drive without a
        // "carrier" object, the command fails.
        if (!drive || !member(*drive, "carrier").is_object()) break;
        Bytes b(16, 0);
        b[2] = static_cast<std::uint8_t>(num(member(*drive, "carrier"), "application"));
        b[12] = static_cast<std::uint8_t>(num(member(*drive, "carrier"), "bootLoader"));
        return {true, b};
    }
    return {false, {}};
}

ScsiResult receiveDiagnostic(const AdapterView& a, const json& d, std::uint8_t page) {
    if (kindOf(d) != "enclosure") return {false, {}};
    switch (page) {
        case 0x01:
            return {true, configurationPage(d)};
        case 0x02:
            return {true, statusPage(d)};
        case 0x0A:
            return {true, additionalStatusPage(a, d)};
        default:
            return {false, {}};
    }
}

// The number of bytes the host asks for, taken from where each command keeps it. For operation
// 1Ch, bytes 01 00 at 3 and 4 mean 256.
std::size_t allocation(const std::uint8_t* cdb) {
    switch (cdb[0]) {
        case 0x12:
        case 0x1A:
            return cdb[4];
        case 0x1C:
            return static_cast<std::size_t>(cdb[3]) << 8 | cdb[4];
        case 0x4D:
        case 0x37:
        case 0x26:
            return static_cast<std::size_t>(cdb[7]) << 8 | cdb[8];
        case 0x9E:
            return static_cast<std::size_t>(cdb[10]) << 24 | static_cast<std::size_t>(cdb[11]) << 16 |
                   static_cast<std::size_t>(cdb[12]) << 8 | cdb[13];
        default:
            // READ CAPACITY(10) has no such field; this limit lets its 8 bytes through.
            return 0xFFFF;
    }
}

ScsiResult dispatchScsi(const AdapterView& a, const json& d, const std::uint8_t* cdb) {
    const std::string kind = kindOf(d);
    switch (cdb[0]) {
        case 0x12:
            // Bit 0 of byte 1 is EVPD: clear asks for the standard data, set for the page named in
            // byte 2.
            if (!(cdb[1] & 1)) return {true, standardInquiry(d)};
            switch (cdb[2]) {
                case 0x80:
                    return {true, serialPage(d)};
                case 0x85:
                    if (!d.contains("managementAddresses")) return {false, {}};
                    return {true, managementPage(d)};
                case 0xCC: {
                    const json& page = member(d, "vendorPage");
                    if (!page.is_object()) return {false, {}};
                    json identity = page;
                    // The "vendorPage" object is used as if it were a device. It gets the real
                    // device's kind, so byte 0 agrees with the standard inquiry, and then byte 1
                    // is overwritten with the page code.
                    identity["kind"] = kind;
                    Bytes b = standardInquiry(identity);
                    b[1] = 0xCC;
                    return {true, b};
                }
                default:
                    return {false, {}};
            }
        case 0x25:
            return kind == "disk" ? ScsiResult{true, readCapacity(d, false)} : ScsiResult{false, {}};
        case 0x9E:
            // 9Eh is shared by several services; the low five bits of byte 1 must be 10h for READ
            // CAPACITY(16).
            return kind == "disk" && (cdb[1] & 0x1F) == 0x10 ? ScsiResult{true, readCapacity(d, true)}
                                                             : ScsiResult{false, {}};
        case 0x1A:
            // The top two bits of byte 2 are page control, not page number: 5Ch asks for page 1Ch.
            return kind == "disk" ? modeSense(d, cdb[2] & 0x3F) : ScsiResult{false, {}};
        case 0x4D:
            return kind == "disk" ? logSense(d, cdb[2] & 0x3F) : ScsiResult{false, {}};
        case 0x37:
            return kind == "disk" ? ScsiResult{true, defects(d)} : ScsiResult{false, {}};
        case 0x1C:
            return receiveDiagnostic(a, d, cdb[2]);
        case 0x26:
            return kind == "enclosure" && cdb[6] == 0x23 ? carrierCommand(a, d, cdb[2])
                                                         : ScsiResult{false, {}};
        default:
            return {false, {}};
    }
}

// The name of a command's answer, as "raw" and "fails" members name it.
std::string answerName(const std::uint8_t* cdb) {
    // Room for the longest name made here, four letters, two hex digits and the final zero. The
    // digits are lower case, so a description must write "log2f", not "log2F".
    char page[8];
    switch (cdb[0]) {
        case 0x12:
            if (!(cdb[1] & 1)) return "inquiry";
            std::snprintf(page, sizeof page, "vpd%02x", cdb[2]);
            return page;
        case 0x25:
            return "capacity10";
        case 0x9E:
            return "capacity16";
        case 0x1A:
            std::snprintf(page, sizeof page, "mode%02x", cdb[2] & 0x3F);
            return page;
        case 0x4D:
            std::snprintf(page, sizeof page, "log%02x", cdb[2] & 0x3F);
            return page;
        case 0x37:
            return "defects";
        case 0x1C:
            std::snprintf(page, sizeof page, "diag%02x", cdb[2]);
            return page;
        case 0x26:
            return "carrier";
        default:
            // The remaining commands share one name; dispatchScsi refuses them in any case.
            return "other";
    }
}

// A device that is told to fail one of its answers: "fails": ["diag02", ...].
bool fails(const json& device, const std::string& name) {
    for (const json& f : list(device, "fails"))
        if (f.is_string() && f.get<std::string>() == name) return true;
    return false;
}

}  // namespace

bool rawAnswer(const json& device, const char* name, std::vector<std::uint8_t>& data) {
    const json& raw = member(member(device, "raw"), name);
    // When there is no recording, or its hex cannot be read, `data` is left untouched. Callers
    // rely on this to go on with the buffer they prepared.
    if (!raw.is_string()) return false;
    auto bytes = vrksim::fromHex(raw.get<std::string>());
    if (!bytes) return false;
    data.assign(bytes->begin(), bytes->end());
    return true;
}

ScsiResult scsiCommand(const AdapterView& adapter, const json& device, const std::uint8_t* cdb) {
    // Checked before dispatch, so "fails" wins even over a recorded answer of the same name.
    if (fails(device, answerName(cdb))) return {false, {}};
    ScsiResult r = dispatchScsi(adapter, device, cdb);
    // Answers are cut but never padded: a 60-byte page asked for with 36 returns 36. The length
    // fields inside keep the full size, from which a host can tell how much to ask for next.
    if (r.good && r.data.size() > allocation(cdb)) r.data.resize(allocation(cdb));
    return r;
}

ScsiResult ataCommand(const json& d, const std::uint8_t* fis) {
    // Expects a host-to-device register FIS (27h) with the command bit set. Byte 2 is then the
    // command, and byte 4 the log address for READ LOG EXT.
    if (fis[0] != 0x27 || !(fis[1] & 0x80)) return {false, {}};
    Bytes b(512, 0);
    if (fis[2] == 0xEC) {  // IDENTIFY DEVICE
        if (rawAnswer(d, "ataIdentify", b)) return {true, b};
        // Word 217, at byte 434, is the rotation rate, where 1 means a non-rotating medium. Other
        // drives give their "rpm", or 7200 without one.
        putLe16(b, 2 * 217, isSolidState(d) ? 1 : num(d, "rpm", 7200));
        return {true, b};
    }
    if (fis[2] == 0x2F && fis[4] == 0x00) {  // READ LOG EXT: the log directory
        if (rawAnswer(d, "ataLog00", b)) return {true, b};
        putLe16(b, 0, 1);
        // The directory has one word per log address holding its page count, so log B6h is at byte
        // 364. It is announced under the same condition by which the read below is answered.
        putLe16(b, 2 * 0xB6, hasWorkloadLog(d) ? 1 : 0);
        return {true, b};
    }
    if (fis[2] == 0x2F && fis[4] == 0xB6 && hasWorkloadLog(d)) return {true, workloadLog(d, "ataLogB6")};
    return {false, {}};
}

std::vector<std::uint8_t> smpResponse(const AdapterView& a, const json& expander,
                                      const std::uint8_t* request) {
    Bytes r(64, 0);
    // 41h marks an SMP response, and byte 1 repeats the function. Byte 2, the result, stays 0 for
    // success unless a case below sets it.
    r[0] = 0x41;
    r[1] = request[1];
    const json& phys = list(expander, "phys");
    unsigned phyCount = 0;
    for (const json& p : phys)
        phyCount = std::max<unsigned>(phyCount, static_cast<unsigned>(num(p, "phy")) + 1);
    phyCount = static_cast<unsigned>(num(expander, "phyCount", phyCount));
    switch (request[1]) {
        case 0x00:  // REPORT GENERAL
            r[9] = static_cast<std::uint8_t>(phyCount);
            return r;
        case 0x01:  // REPORT MANUFACTURER INFORMATION
            putPadded(r, 12, 8, text(expander, "vendor"));
            putPadded(r, 20, 16, text(expander, "product"));
            putPadded(r, 36, 4, text(expander, "revision"));
            return r;
        case 0x10: {  // DISCOVER
            const unsigned phy = request[9];
            if (phy >= phyCount) {
                r[2] = 0x10;  // phy does not exist
                return r;
            }
            r[9] = static_cast<std::uint8_t>(phy);
            putAddress(r, 16, addressOf(expander));
            // A phy in range but not listed leaves the attached type at 0, which means nothing is
            // attached; this is not an error.
            for (const json& p : phys) {
                if (num(p, "phy") != phy) continue;
                const std::string address = addressOf(p, "attached");
                const json* device = reachableDevice(a, address);
                // A device that is not reachable makes its phy look empty, in the same way as one
                // that is not listed.
                if (!device) break;
                const std::string kind = kindOf(*device);
                const unsigned type =
                    kind == "expander" ? (text(*device, "expanderType") == "fanout" ? 3 : 2) : 1;
                // The attached device type is in the upper half of the byte: an end device gives
                // 10h, an edge expander 20h, a fanout expander 30h.
                r[12] = static_cast<std::uint8_t>(type << 4);
                r[15] = targetProtocols(*device);
                putAddress(r, 24, address);
                if (p.value("virtual", false)) r[43] = 0x80;
            }
            return r;
        }
        default:
            r[2] = 0x01;  // unknown function
            return r;
    }
}

}  // namespace csmisim
