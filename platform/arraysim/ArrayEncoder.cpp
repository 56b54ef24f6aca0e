/*
 * Turns named field values into the raw bytes of a controller's answer. A static table gives, for
 * each command name, the buffer's size and its fields with byte offset and type; a caller looks a
 * layout up by name and passes it with its values to the encoder. The encoder places one value
 * after another into a zeroed buffer and cuts or extends the result to the length asked for.
 * Fields that get no value stay zero, and a name the layout lacks is an error, not something to
 * skip. No state is changed between calls, since the table is constant once built.
 */
#include "ArrayEncoder.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace arraysim {
namespace {

using T = FieldType;

// Byte offsets as the controller lays its answers out.  The tables at the end
// of some buffers (extended bitmaps, progress and erase tables, the extended
// mirror section) sit where this controller puts them; their offsets are
// announced in the buffer's own offset fields.
const std::vector<BufferLayout>& layouts() {
    // Built on the first call and kept until the program ends, so references and pointers into it
    // stay valid for callers. Each field reads name, offset, type, width; the width counts only
    // for Bytes and is 0 for the number types, whose type implies it. Offset plus width must stay
    // within the layout's size, because the encoder writes without a bounds check: rebuildProgress
    // at 1792 with 1024 bytes ends exactly at the 2816 of its buffer. Offset fields such as
    // extendedDriveBitmapOffset are not filled from this table; they stay zero unless the values
    // carry them.
    static const std::vector<BufferLayout> all = {
        {"identifyController",
         516,
         {
             {"configuredLogicalDrives", 0, T::U8, 0},
             {"firmware", 5, T::Bytes, 4},
             {"boardId", 26, T::U32, 0},
             {"scsiBuses", 44, T::U8, 0},
             {"driveBitmap", 54, T::Bytes, 16},
             {"dualParityBits", 117, T::U8, 0},
             {"eraseBits", 118, T::U8, 0},
             {"hotPlugBits", 120, T::U8, 0},
             {"volumeTypeBits", 124, T::U8, 0},
             {"encryptionBits", 126, T::U8, 0},
             {"interfaceBits", 145, T::U8, 0},
             {"configuredLogicalDrivesWide", 154, T::U16, 0},
             {"extendedDriveCount", 156, T::U16, 0},
             {"enclosureCount", 160, T::U8, 0},
             {"extendedDriveBitmapOffset", 162, T::U16, 0},
             {"featureFlags", 184, T::U32, 0},
             {"capabilityFlags", 268, T::U32, 0},
             {"encryptionFlags", 282, T::U32, 0},
             {"moreCapabilityFlags", 286, T::U32, 0},
             {"extendedDriveBitmap", 384, T::Bytes, 128},
         }},
        {"postedWriteStatus",
         541,
         {
             {"cacheDisabledBitmap", 0, T::U32, 0},
             {"splitReadSize", 4, T::U16, 0},
             {"splitWriteSize", 6, T::U16, 0},
             {"noCacheModule", 8, T::U8, 0},
             {"extendedCacheBitmapOffset", 9, T::U16, 0},
             {"statusFlags", 32, T::U32, 0},
             {"stateCode", 36, T::U16, 0},
             {"totalCacheMiB", 38, T::U16, 0},
             {"batteryCount", 40, T::U16, 0},
             {"batteriesCharged", 42, T::U16, 0},
             {"parityReadErrors", 44, T::U16, 0},
             {"parityWriteErrors", 46, T::U16, 0},
             {"batteriesFailed", 208, T::U16, 0},
             {"boardPresent", 210, T::U8, 0},
             {"cacheMiB", 222, T::U16, 0},
             {"readPercent", 224, T::U8, 0},
             {"writePercent", 225, T::U8, 0},
             {"batteryMode", 256, T::U8, 0},
             {"extendedCacheBitmap", 400, T::Bytes, 128},
         }},
        {"subsystemInfo",
         1220,
         {
             {"serialNumber", 44, T::Bytes, 32},
             {"cacheSerialNumber", 76, T::Bytes, 32},
             {"internalPorts", 492, T::U8, 0},
             {"externalPorts", 493, T::U8, 0},
             {"controllerTemperature", 1184, T::U8, 0},
             {"cacheModuleTemperature", 1185, T::U8, 0},
             {"capacitorTemperature", 1186, T::U8, 0},
         }},
        {"controllerParameters",
         512,
         {
             {"rebuildPriority", 14, T::U8, 0},
             {"expandPriority", 15, T::U8, 0},
             {"modeBits", 123, T::U8, 0},
         }},
        {"senseConfiguration",
         541,
         {
             {"raidSubLevel", 6, T::U8, 0},
             {"transformFirstCount", 10, T::U16, 0},
             {"faultTolerance", 12, T::U16, 0},
             {"transformSecondCount", 14, T::U16, 0},
             {"fastPathBits", 26, T::U8, 0},
             {"stripeBlocks", 50, T::U16, 0},
             {"firstBlock", 66, T::U32, 0},
             {"blocksPerDrive", 78, T::U32, 0},
             {"dataDrives", 98, T::Bytes, 16},
             {"spareDrives", 114, T::Bytes, 16},
             {"firstBlockWide", 234, T::U64, 0},
             {"blocksPerDriveWide", 242, T::U64, 0},
             {"volumeType", 268, T::U8, 0},
             {"cacheVolumeState", 269, T::U8, 0},
             {"relatedLun", 271, T::U16, 0},
         }},
        {"identifyLogicalDrive",
         512,
         {
             {"blockSize", 0, T::U16, 0},
             {"totalBlocks", 2, T::U32, 0},
             {"label", 30, T::Bytes, 64},
             {"totalBlocksLow", 94, T::U32, 0},
             {"totalBlocksHigh", 98, T::U32, 0},
             {"uniqueId", 102, T::Bytes, 16},
         }},
        {"logicalDriveStatus",
         2816,
         {
             {"statusCode", 0, T::U8, 0},
             {"blocksLeft", 421, T::U32, 0},
             {"spareBits", 498, T::U8, 0},
             {"replacementTable", 499, T::Bytes, 39},
             {"eraseBits", 538, T::U8, 0},
             {"failedDrives", 539, T::Bytes, 16},
             {"activeSpares", 827, T::Bytes, 16},
             {"extendedReplacementTable", 843, T::Bytes, 144},
             {"rebuildDrive", 987, T::U8, 0},
             {"blocksLeftLow", 988, T::U32, 0},
             {"blocksLeftHigh", 992, T::U32, 0},
             {"rebuildDriveWide", 1002, T::U16, 0},
             {"extendedFailedOffset", 1004, T::U16, 0},
             {"extendedReplacementInUse", 1006, T::U16, 0},
             {"extendedActiveSpareOffset", 1008, T::U16, 0},
             {"rebuildProgressOffset", 1016, T::U16, 0},
             {"extendedDriveCount", 1018, T::U16, 0},
             {"totalLength", 1020, T::U32, 0},
             {"encryptionBits", 1026, T::U8, 0},
             {"extendedFailedDrives", 1536, T::Bytes, 128},
             {"extendedActiveSpares", 1664, T::Bytes, 128},
             {"rebuildProgress", 1792, T::Bytes, 1024},
         }},
        {"identifyPhysicalDevice",
         2048,
         {
             {"blockSize", 2, T::U16, 0},
             {"totalBlocks", 4, T::U32, 0},
             {"reservedBlocks", 8, T::U32, 0},
             {"vendor", 12, T::Bytes, 8},
             {"model", 20, T::Bytes, 32},
             {"serialNumber", 52, T::Bytes, 40},
             {"firmware", 92, T::Bytes, 8},
             {"failureReason", 102, T::U8, 0},
             {"stateBits", 103, T::U8, 0},
             {"configurationBits", 104, T::U8, 0},
             {"speedClassBits", 106, T::U8, 0},
             {"port", 112, T::Bytes, 2},
             {"box", 114, T::U8, 0},
             {"bay", 115, T::U8, 0},
             {"rotationalSpeed", 116, T::U32, 0},
             {"interface", 120, T::U8, 0},
             {"totalBlocksWide", 122, T::U64, 0},
             {"enclosureIndex", 1220, T::U8, 0},
             {"driveFlags", 1222, T::U16, 0},
             {"linkRate", 1224, T::U8, 0},
             {"pathsPresent", 1736, T::U8, 0},
             {"pathsFailed", 1737, T::U8, 0},
             {"activePath", 1738, T::U8, 0},
             {"pathPorts", 1739, T::Bytes, 16},
             {"pathBoxes", 1755, T::Bytes, 8},
             {"powerOnHours", 1858, T::U16, 0},
             {"enduranceUsed", 1860, T::U16, 0},
             {"authentication", 1862, T::U8, 0},
             {"carrierAuthentication", 1863, T::U8, 0},
             {"carrierApplicationFirmware", 1864, T::U8, 0},
             {"carrierBootFirmware", 1865, T::U8, 0},
             {"eraseCapabilities", 1866, T::U8, 0},
             {"encryptionFlags", 1932, T::U32, 0},
         }},
        {"statistics",
         256,
         {
             {"serviceMinutes", 68, T::U32, 0},
             {"sectorsRead", 72, T::U64, 0},
             {"hardReadErrors", 80, T::U32, 0},
             {"retryRecoveredReadErrors", 84, T::U32, 0},
             {"eccRecoveredReadErrors", 88, T::U64, 0},
             {"sectorsWritten", 96, T::U64, 0},
             {"hardWriteErrors", 104, T::U32, 0},
             {"retryRecoveredWriteErrors", 108, T::U32, 0},
             {"seekCount", 112, T::U64, 0},
             {"seekErrors", 120, T::U64, 0},
             {"drqTimeOuts", 150, T::U16, 0},
             {"otherTimeOuts", 152, T::U16, 0},
             {"spinUpErrors", 156, T::U16, 0},
             {"failedReadRecovers", 158, T::U16, 0},
             {"failedWriteRecovers", 160, T::U16, 0},
             {"formatErrors", 162, T::U16, 0},
             {"notReadyErrors", 166, T::U32, 0},
             {"scsiBusFaults", 178, T::U32, 0},
             {"hotPlugCount", 182, T::U32, 0},
             {"mediaFailures", 198, T::U16, 0},
             {"hardwareErrors", 200, T::U16, 0},
             {"abortedCommands", 202, T::U16, 0},
             {"badTargetErrors", 206, T::U16, 0},
         }},
        {"busParameters",
         512,
         {
             {"vendor", 8, T::Bytes, 8},
             {"model", 16, T::Bytes, 16},
             {"firmware", 32, T::Bytes, 4},
             {"boxNumber", 105, T::U8, 0},
             {"failureBits", 107, T::U8, 0},
             {"temperatureBits", 108, T::U8, 0},
             {"presenceBits", 109, T::U8, 0},
             {"fanBits", 131, T::U8, 0},
             {"port", 214, T::Bytes, 2},
             {"bays", 266, T::U8, 0},
             {"serialNumber", 268, T::Bytes, 40},
             {"pathsPresent", 423, T::U8, 0},
             {"pathsFailed", 424, T::U8, 0},
             {"activePath", 425, T::U8, 0},
             {"pathPorts", 426, T::Bytes, 16},
             {"pathBoxes", 442, T::Bytes, 8},
         }},
        {"eraseProgress",
         8704,
         {
             {"driveTableOffset", 0, T::U32, 0},
             {"volumeTableOffset", 4, T::U32, 0},
             {"driveTable", 16, T::Bytes, 2048},
             {"volumeTable", 2064, T::Bytes, 2048},
         }},
        {"mirrorGroups",
         23100,
         {
             {"entries", 0, T::Bytes, 512},
             {"extendedOffset", 512, T::U16, 0},
             {"extendedCount", 514, T::U16, 0},
             {"totalLength", 516, T::U32, 0},
             {"firstSectionLength", 520, T::U32, 0},
             {"extendedEntries", 524, T::Bytes, 2048},
         }},
        {"event",
         512,
         {
             {"class", 4, T::U16, 0},
             {"subclass", 6, T::U16, 0},
             {"detail", 8, T::U16, 0},
             {"logicalDrive", 10, T::U16, 0},
             {"previousState", 12, T::U8, 0},
             {"newState", 13, T::U8, 0},
             {"spareState", 14, T::U8, 0},
             {"text", 74, T::Bytes, 437},
         }},
        // SCSI standard INQUIRY data and the device identification page.
        {"inquiry",
         64,
         {
             {"peripheral", 0, T::U8, 0},
             {"version", 2, T::U8, 0},
             {"responseFormat", 3, T::U8, 0},
             {"additionalLength", 4, T::U8, 0},
             {"vendor", 8, T::Bytes, 8},
             {"product", 16, T::Bytes, 16},
             {"revision", 32, T::Bytes, 4},
         }},
        {"deviceIdentification",
         64,
         {
             {"peripheral", 0, T::U8, 0},
             {"page", 1, T::U8, 0},
             {"pageLength", 2, T::U16BigEndian, 0},
             {"codeSet", 4, T::U8, 0},
             {"designatorType", 5, T::U8, 0},
             {"designatorLength", 7, T::U8, 0},
             {"designator", 8, T::Bytes, 16},
         }},
    };
    return all;
}

// Bytes a field takes up in the buffer. Only T::Bytes reads the width from the table; for the
// other types a width entered there has no effect.
std::uint32_t widthOf(const Field& f) {
    switch (f.type) {
        case T::U8:
            return 1;
        case T::U16:
        case T::U16BigEndian:
            return 2;
        case T::U32:
            return 4;
        case T::U64:
            return 8;
        case T::Bytes:
            return f.width;
    }
    // Reached only for a type with no case above. With width 0 the encoder's byte loop writes
    // nothing for such a field, so a new FieldType needs its case here before its values show up
    // in a buffer.
    return 0;
}

}  // namespace

// Finds a layout by its exact, case-sensitive command name. The result is null for an unknown
// name, so check it before passing it on by reference to encodeBuffer. The pointer refers into the
// static table and must not be freed.
const BufferLayout* bufferLayout(const std::string& command) {
    for (const BufferLayout& l : layouts())
        if (command == l.command) return &l;
    return nullptr;
}

// Copies the names in table order; each one is accepted by bufferLayout.
std::vector<std::string> bufferLayoutNames() {
    std::vector<std::string> names;
    for (const BufferLayout& l : layouts()) names.emplace_back(l.command);
    return names;
}

// Returns exactly `size` bytes, whatever the layout's own size. The values are written one by one
// at their fields' offsets, so their order matters only when a name is repeated or fields overlap.
// Names are checked even when the field lies past `size`: a misspelt name throws for a short
// answer as well.
std::vector<std::uint8_t> encodeBuffer(const BufferLayout& layout, const FieldValues& values,
                                       std::size_t size) {
    // At least the whole layout is allocated, so that each field can be written in full even when
    // the caller wants less. For "inquiry" with size 36 the work is done in 64 bytes and cut at
    // the end; with size 100 the bytes from 64 on stay zero.
    std::vector<std::uint8_t> out(std::max<std::size_t>(size, layout.size), 0);
    // In the order set, so a name set again ends with its later value.  The
    // answers set their fields mostly in the layout's order: each name is
    // looked for from the field after the last one found, round the table.
    const std::vector<Field>& fields = layout.fields;
    // Only a starting point for the next search; it changes how many names are compared, not which
    // field is found, as long as names are unique within a layout.
    std::size_t next = 0;
    for (const FieldValues::Entry& entry : values) {
        const char* name = entry.first;
        const FieldValue& value = entry.second;
        const Field* f = nullptr;
        // Looks at each field at most once, then gives up. In "inquiry", after peripheral (index
        // 0) the search for vendor starts at index 1 and hits on the fourth comparison, at index
        // 4. If peripheral is then set again, the search starts at 5, passes product and revision,
        // and wraps round to index 0.
        for (std::size_t n = 0; n < fields.size() && !f; ++n) {
            // After a match on the last field `next` equals the number of fields; the remainder
            // brings it back to 0. An empty field list never gets here, so the divisor is not
            // zero.
            const std::size_t i = (next + n) % fields.size();
            if (std::strcmp(name, fields[i].name) == 0) {
                f = &fields[i];
                next = i + 1;
            }
        }
        // A name in the values that the layout does not have is a mistake in the calling code,
        // hence logic_error. The message names both field and command, and the partly filled
        // buffer is discarded.
        if (!f) throw std::logic_error(std::string("no field ") + name + " in " + layout.command);
        std::uint8_t* at = out.data() + f->offset;
        const std::uint32_t width = widthOf(*f);
        if (f->type == T::Bytes) {
            // A value longer than the field is cut, so it cannot run into the neighbouring field;
            // a shorter one is followed by zeros. Five bytes for the 8-byte vendor of "inquiry"
            // fill offsets 8 to 12 and leave 13 to 15 zero. Padding with spaces, where wanted, has
            // to be in the value already.
            const std::size_t n = std::min<std::size_t>(value.bytes.size(), width);
            // Matters when a name is set twice: four bytes followed by two for the same field
            // would otherwise leave the last two of the first value behind.
            std::fill(at + n, at + width, std::uint8_t{0});  // what an earlier value left
            std::copy(value.bytes.begin(), value.bytes.begin() + static_cast<std::ptrdiff_t>(n), at);
        } else if (f->type == T::U16BigEndian) {
            // High byte first, the order SCSI uses for the page length: 0x1234 becomes 12 34. Bits
            // above the lower 16 are dropped.
            at[0] = static_cast<std::uint8_t>(value.number >> 8);
            at[1] = static_cast<std::uint8_t>(value.number);
        } else {
            // Low byte first, done by shifting so the result does not depend on the host's byte
            // order, and byte by byte because many offsets are unaligned. For blocksLeft at 421,
            // 0x01020304 is stored as 04 03 02 01 in bytes 421 to 424. A number too large for its
            // field loses its upper bytes: 300 in a U8 leaves 44.
            for (std::uint32_t i = 0; i < width; ++i)
                at[i] = static_cast<std::uint8_t>(value.number >> (8 * i));
        }
    }
    // Cuts without regard to field borders: "deviceIdentification" at size 16 keeps only the first
    // 8 of the designator's 16 bytes, while pageLength stays as it was set.
    out.resize(size);
    return out;
}

}  // namespace arraysim
