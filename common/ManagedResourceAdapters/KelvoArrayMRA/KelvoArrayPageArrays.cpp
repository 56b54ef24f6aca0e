// The page's drive arrays (logical drives grouped by their member drives),
// deletability, the highest block logical drives use on a drive, and
// blinking drive LEDs.
#include <cstdlib>
#include <cstring>

#include "KelvoArrayControllerPrivateData.h"
#include "QzZorc.h"

namespace {

// One byte per drive number. blinkSet passes this length along with the set, so each array handed
// to it must be declared with this size.
constexpr int kBlinkSetSize = 256;

// Arrays are told apart by the raw bytes of the bits field, so two logical drives share an array
// when exactly the same drives are set.
bool sameBitmap(const zorc_drive_bitmap_t& a, const zorc_drive_bitmap_t& b) {
    return std::memcmp(a.bits, b.bits, sizeof a.bits) == 0;
}

// The drive numbers 0-255 set in a 256-byte blink set; others cannot blink.
void mark(unsigned char* set, long drive) {
    if (drive >= 0 && drive < kBlinkSetSize) set[drive] = 1;
}

// The bitmap text of the array identifier; nothing when memory runs out.
std::string bitmapText(const zorc_drive_bitmap_t& bitmap) {
    char* text = zorc_drive_bitmap_to_str(&bitmap);
    if (!text) return std::string();
    std::string copy(text);
    // The library hands the text over as malloc'd memory, so it is copied first and then released
    // with free rather than delete.
    std::free(text);
    return copy;
}

}  // namespace

// Groups the logical drives of the page by their pair of data and spare bitmaps. The three outputs
// run in parallel: index i is the same array in each, and they are emptied first. Logical drives
// on the same data drives but with different spares land in separate arrays.
void KelvoArrayControllerPrivateData::get_zorc_arrays(std::vector<zorc_drive_bitmap_t>& dataBitmaps,
                                                      std::vector<zorc_drive_bitmap_t>& spareBitmaps,
                                                      std::vector<int>& representatives) const {
    dataBitmaps.clear();
    spareBitmaps.clear();
    representatives.clear();
    std::vector<std::uint32_t> firstBlocks;
    for (const auto& entry : _logicalDisks) {
        const KA_logical_disk& volume = entry.second;
        const zorc_drive_bitmap_t data = volume.dataDrives(), spares = volume.spareDrives();
        const std::uint32_t first = volume.firstBlock();
        std::size_t i = 0;
        while (i < dataBitmaps.size() &&
               !(sameBitmap(dataBitmaps[i], data) && sameBitmap(spareBitmaps[i], spares)))
            ++i;
        if (i < dataBitmaps.size()) {
            // The logical drive that starts highest on the drives represents the array.
            if (first > firstBlocks[i]) {
                representatives[i] = entry.first;
                firstBlocks[i] = first;
            }
            continue;
        }
        dataBitmaps.push_back(data);
        spareBitmaps.push_back(spares);
        representatives.push_back(entry.first);
        firstBlocks.push_back(first);
    }
}

// Turns the bitmaps into arrays of public drive objects. Both record maps must be filled by then:
// the logical drives supply the bitmaps and the physical drives supply the members.
void KelvoArrayControllerPrivateData::get_oxu_arrays(std::vector<KelvoArrayOXUArray>& out) {
    out.clear();
    std::vector<zorc_drive_bitmap_t> data, spares;
    std::vector<int> representatives;
    get_zorc_arrays(data, spares, representatives);
    const auto members = [this](const zorc_drive_bitmap_t& bitmap) {
        std::vector<KelvoArrayPhysicalDisk> drives;
        // The search starts below drive 0 with -1 and ends when the library returns a negative
        // number.
        for (int d = zorc_next_disk(&bitmap, -1); d >= 0; d = zorc_next_disk(&bitmap, d)) {
            const KA_physical_disk* record = physicalDiskRecord(d);
            // A drive set in the bitmap but without a record is left out, so the member list can
            // be shorter than the bitmap. The array identifier still covers it, because it is
            // built from the whole bitmap.
            if (!record) continue;
            KelvoArrayPhysicalDisk drive;
            drive.setId(d);
            fill_physical_disk(&drive, record);
            drives.push_back(drive);
        }
        return drives;
    };
    for (std::size_t i = 0; i < data.size(); ++i) {
        KelvoArrayOXUArray array;
        array.dataDisks = members(data[i]);
        array.spareDisks = members(spares[i]);
        array.setArrayID("d" + bitmapText(data[i]) + " s" + bitmapText(spares[i]));
        out.push_back(array);
    }
}

// A logical drive is deletable when it represents its array, that is, when it starts highest on
// its drives. Of two drives starting at blocks 0 and 5000, just the second qualifies until it is
// gone. A number the page does not hold gives false.
bool KelvoArrayControllerPrivateData::getDeleteable(int logicalDrive) const {
    std::vector<zorc_drive_bitmap_t> data, spares;
    std::vector<int> representatives;
    get_zorc_arrays(data, spares, representatives);
    for (int r : representatives)
        if (r == logicalDrive) return true;
    return false;
}

// Takes the largest answer over the logical drives of the page; 0 also means that none of them
// reported a block on this drive.
std::uint64_t KelvoArrayControllerPrivateData::find_highest_block_used(int driveNumber) const {
    std::uint64_t highest = 0;
    for (const auto& entry : _logicalDisks) {
        const std::uint64_t block = entry.second.find_highest_block_used(driveNumber);
        if (block > highest) highest = block;
    }
    return highest;
}

// Stops the running blink before starting the new one, so LEDs from an earlier call do not stay
// mixed with this set. The caller gets the result of the start.
int KelvoArrayControllerPrivateData::blinkSet(int fd, const unsigned char* set, unsigned int duration) const {
    zorc_stop_blinking_drives(fd, _lun);  // its result does not matter
    return zorc_blink_physical_drive_set(fd, _lun, set, kBlinkSetSize, duration);
}

int KelvoArrayControllerPrivateData::blink_all_physical_disks(int fd, unsigned int duration) const {
    unsigned char set[kBlinkSetSize] = {};
    for (const auto& entry : _physicalDisks) mark(set, entry.first);
    return blinkSet(fd, set, duration);
}

int KelvoArrayControllerPrivateData::blink_physical_disks(int fd,
                                                          const std::vector<KelvoArrayPhysicalDisk>& drives,
                                                          unsigned int duration) const {
    unsigned char set[kBlinkSetSize] = {};
    for (const KelvoArrayPhysicalDisk& d : drives) mark(set, d.getId());
    return blinkSet(fd, set, duration);
}

int KelvoArrayControllerPrivateData::blink_physical_disks(int fd,
                                                          const std::vector<KelvoArrayLogicalDisk>& volumes,
                                                          unsigned int duration) const {
    unsigned char set[kBlinkSetSize] = {};
    for (const KelvoArrayLogicalDisk& volume : volumes) {
        const std::string id = volume.getSerialNumber();
        for (const auto& entry : _logicalDisks) {
            const KA_logical_disk& record = entry.second;
            // Volumes are matched to the page's records by serial number. A volume that matches
            // none adds no drives and raises no error.
            if (record.getSerialNumber() != id) continue;
            for (int d = record.next_data_disk_index(-1); d >= 0; d = record.next_data_disk_index(d))
                mark(set, d);
            for (int d = record.next_spare_disk_index(-1); d >= 0; d = record.next_spare_disk_index(d))
                mark(set, d);
            break;  // the first record with the identifier
        }
    }
    return blinkSet(fd, set, duration);
}
