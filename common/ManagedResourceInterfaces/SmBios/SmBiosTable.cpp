/*
 * Finds and checks the entry point in a raw image, splits the table into structures and builds the
 * element for a structure. decodeImage() sets the version before it calls walkTable(), which
 * copies that version into each structure. A failure comes back as a number with its text in the
 * error field, and the structures gathered so far are dropped. makeElement() and uuidText() work
 * later on a single structure and no longer need the image.
 */
#include "SmBiosTable.h"

#include <cstdio>

#include "DmiQZXElements.h"
#include "DmiStandardElements.h"

namespace VRK {
namespace smbios {

namespace {

constexpr std::uint8_t kEndOfTable = 127;
// An entry point is 1Fh bytes (1Eh in some early 2.1 tables); the dump layout
// of the standard tools puts the table at 20h.
constexpr std::size_t kMinEntryLength = 0x1E;
constexpr std::size_t kMaxEntryLength = 0x20;
constexpr std::size_t kTableAfterEntryPoint = 0x20;

// Adds modulo 256. A range that includes its own checksum byte is valid when the result is 0.
std::uint8_t sum(const std::uint8_t* data, std::size_t n) {
    std::uint8_t s = 0;
    for (std::size_t i = 0; i < n; ++i) s = static_cast<std::uint8_t>(s + data[i]);
    return s;
}

// The values travel as unsigned long, so format strings must use %lu or %#lx. Text beyond 159
// characters is cut off.
std::string format(const char* fmt, unsigned long a, unsigned long b = 0, unsigned long c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, fmt, a, b, c);
    return text;
}

// Walks the structure table; returns 0 or 3.
int walkTable(const std::uint8_t* t, std::size_t len, std::size_t count, DecodedTable& out) {
    std::size_t p = 0;
    std::size_t seen = 0;
    // Four bytes must be left for the header: type, length and the two-byte handle. A count of 0
    // sets no limit, and the walk then ends at type 127 or when the bytes run out.
    while (p + 4 <= len && (count == 0 || seen < count)) {
        const std::size_t formatted = t[p + 1];
        if (formatted < 4) {
            out.error = format("SMBIOS structure at table offset %lu (type %lu) has length %lu, below 4", p,
                               t[p], formatted);
            return 3;
        }
        // The loop condition keeps p below len, so this subtraction cannot wrap.
        if (formatted > len - p) {
            out.error =
                format("SMBIOS structure at table offset %lu (type %lu) runs past the table end (length %lu)",
                       p, t[p], formatted);
            return 3;
        }
        // The string set: NUL-terminated strings, ended by an empty one; a
        // structure without strings ends with two NULs.
        std::vector<std::string> strings;
        std::size_t q = p + formatted;
        bool ended = false;
        // The loop below would read these two NULs as one empty string and the end mark, so the
        // list would hold one entry instead of none.
        if (q + 1 < len && t[q] == 0 && t[q + 1] == 0) {
            q += 2;
            ended = true;
        } else {
            // For the bytes A B 0 C 0 0 this collects "AB" and "C" and leaves q six bytes further
            // on, at the next structure.
            while (q < len) {
                const std::size_t start = q;
                while (q < len && t[q] != 0) ++q;
                if (q >= len) break;
                strings.emplace_back(reinterpret_cast<const char*>(t + start), q - start);
                ++q;
                if (q < len && t[q] == 0) {
                    ++q;
                    ended = true;
                    break;
                }
            }
        }
        if (!ended) {
            out.error = format(
                "SMBIOS structure at table offset %lu (type %lu) has a string set that runs past the table end",
                p, t[p]);
            return 3;
        }
        ++seen;
        // The end marker goes through the same length and string checks as other structures, but
        // is not stored.
        if (t[p] == kEndOfTable) return 0;
        out.structures.emplace_back(std::vector<std::uint8_t>(t + p, t + p + formatted), std::move(strings),
                                    out.major, out.minor);
        p = q;
    }
    // A table without type 127 is accepted as well, and one to three leftover bytes are ignored.
    return 0;
}

}  // namespace

int decodeImage(const std::uint8_t* data, std::size_t size, DecodedTable& out) {
    out = DecodedTable();
    // A null pointer is treated as an empty image and ends in the not-found result.
    if (data == nullptr) size = 0;

    // The entry point sits on a 16-byte boundary.
    std::size_t ep = size;
    for (std::size_t off = 0; off + sizeof(EntryPoint32) <= size; off += 16) {
        if (std::memcmp(data + off, "_SM_", 4) == 0) {
            ep = off;
            break;
        }
    }
    // size can stand for "not found" because a match has at least 31 bytes after its offset.
    if (ep == size) {
        out.error = "SMBIOS entry point \"_SM_\" not found";
        return 4;
    }
    EntryPoint32 entry;
    // Copied rather than cast, since the buffer promises no alignment for the struct. The search
    // loop has made sure that all 31 bytes are there.
    std::memcpy(&entry, data + ep, sizeof entry);
    const std::size_t entryLength = entry.length;
    // The search guarantees 31 bytes only, so a stated length of 32 must still be compared with
    // what is left before sum() reads that far.
    if (entryLength < kMinEntryLength || entryLength > kMaxEntryLength || entryLength > size - ep) {
        out.error = format("SMBIOS entry point length %lu is not valid", entryLength);
        return 5;
    }
    if (sum(data + ep, entryLength) != 0) {
        out.error = "SMBIOS entry point checksum failed";
        return 5;
    }
    // The range 10h to 1Eh lies inside the 31 bytes already found, even when the stated length is
    // 1Eh.
    if (std::memcmp(entry.intermediateAnchor, "_DMI_", 5) != 0 || sum(data + ep + 0x10, 0x0F) != 0) {
        out.error = "SMBIOS intermediate entry point (\"_DMI_\") checksum failed";
        return 5;
    }
    out.major = entry.majorVersion;
    out.minor = entry.minorVersion;

    // The table address is a physical address on the machine; in a file it is
    // the offset of the table when the table lies inside the file (as in the
    // standard dump layout), else the table follows the entry point.
    const std::size_t length = entry.tableLength;
    std::size_t offset = entry.tableAddress;
    // In a 0x1000-byte image, a table address of 0xE0000 fails this test. With the entry point at
    // 0, the offset then becomes 0x20.
    if (offset > size || length > size - offset) {
        offset = ep + kTableAfterEntryPoint;
        if (offset > size || length > size - offset) {
            out.error = format("SMBIOS table of %lu bytes at %#lx is not within the %lu bytes read", length,
                               entry.tableAddress, size);
            return 1;
        }
    }
    const int rc = walkTable(data + offset, length, entry.structureCount, out);
    // One bad structure late in the table discards the good ones before it, so callers get a whole
    // table or none.
    if (rc != 0) out.structures.clear();
    return rc;
}

// The classes chosen here must agree with the type and class pairs in the SmBios getters, because
// those skip an element whose cast fails. The result is not null, as everything else falls through
// to the plain element.
std::unique_ptr<DmiElement> makeElement(const DmiStructure& s) {
    // clang-format off
    switch (s.type()) {
        case 0: return std::make_unique<DmiBios>(s);
        case 1: return std::make_unique<DmiSystem>(s);
        case 3: return std::make_unique<DmiChassis>(s);
        case 4: return std::make_unique<DmiProcessor>(s);
        case 7: return std::make_unique<DmiCache>(s);
        case 9: return std::make_unique<DmiSystemSlot>(s);
        case 11: return std::make_unique<DmiOEMStrings>(s);
        case 16: return std::make_unique<DmiPhysMemoryArray>(s);
        case 17: return std::make_unique<DmiMemoryDevice>(s);
        case 20: return std::make_unique<DmiMemoryDeviceMappedAddress>(s);
        case QZXType::RedundantROM: return std::make_unique<DmiQZXRedundantROM>(s);
        case QZXType::ServerSystemId: return std::make_unique<DmiQZXServerSystemId>(s);
        case QZXType::SystemInfo: return std::make_unique<DmiQZXSystemInfo>(s);
        case QZXType::CPUInfo: return std::make_unique<DmiQZXCPUInfo>(s);
        case QZXType::DIMMLocation:
            // Too short to hold its fields: kept as a plain element.
            if (s.length() < 7) break;
            return std::make_unique<DmiQZXDIMMLocation>(s);
        case QZXType::QRV64Info: return std::make_unique<DmiQZXQRV64Info>(s);
        case QZXType::VersionIndicator: return std::make_unique<DmiQZXVersionIndicator>(s);
        case QZXType::FeatureSupport: return std::make_unique<DmiQZXFeatureSupport>(s);
        case QZXType::TPMInfo: return std::make_unique<DmiQZXTPMInfo>(s);
        case QZXType::VirtualId: return std::make_unique<DmiQZXVirtualId>(s);
        case QZXType::DIMMAttributes:
            // An 11-byte record is therefore kept as a plain element, and getQZXDIMMAttributes()
            // leaves it out.
            if (s.length() < 12) break;
            return std::make_unique<DmiQZXDIMMAttributes>(s);
        default: break;
    }
    // clang-format on
    return std::make_unique<DmiElement>(s);
}

std::string uuidText(const DmiStructure& s, std::size_t offset) {
    if (!s.has(offset, 16)) return std::string();
    std::uint8_t u[16];
    bool allZero = true, allOnes = true;
    for (int i = 0; i < 16; ++i) {
        u[i] = s.byte(offset + i);
        allZero = allZero && u[i] == 0x00;
        allOnes = allOnes && u[i] == 0xFF;
    }
    // SMBIOS uses these two patterns for a system without a UUID, so neither is returned as one.
    if (allZero || allOnes) return std::string();
    // From 2.6 on the time-low, time-mid and time-high fields are little-endian.
    if (s.versionAtLeast(2, 6)) {
        // The stored bytes 33 22 11 00 55 44 77 66 now print as 00112233-4455-6677; before 2.6
        // they print as 33221100-5544-7766. The last eight bytes keep their order in both cases.
        std::swap(u[0], u[3]);
        std::swap(u[1], u[2]);
        std::swap(u[4], u[5]);
        std::swap(u[6], u[7]);
    }
    // 32 hex digits, 4 hyphens and the closing NUL make 37.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  u[0], u[1], u[2], u[3], u[4], u[5], u[6], u[7], u[8], u[9], u[10], u[11], u[12], u[13],
                  u[14], u[15]);
    return text;
}

}  // namespace smbios
}  // namespace VRK
