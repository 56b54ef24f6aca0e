// The conversion of a page's raw records into the public value objects.
#include <iterator>

#include "KelvoArrayControllerPrivateData.h"

// Copies the record's properties one by one, but not the drive number, which the record's map key
// holds: callers set it with setId. Neither pointer is checked, so both must be valid. A serial
// number made up of blanks arrives as an empty one, because setSerialNumber clears it.
void fill_physical_disk(KelvoArrayPhysicalDisk* drive, const KA_physical_disk* record) {
    drive->setEnclosureBoxNumber(record->getEnclosureBoxNumber());
    drive->setBox(record->getBox());
    drive->setBay(record->getBay());
    drive->setPort(record->getPort());
    drive->setSerialNumber(record->getSerialNumber());
    drive->setStatus(record->getStatus());
    drive->setConfiguration(record->getConfiguration());
    drive->setInterface(record->getInterface());
    drive->setPlacement(record->getPlacement());
    drive->setDriveRotationalSpeed(record->getDriveRotationalSpeed());
    drive->setNegotiatedWidth(record->getNegotiatedWidth());
    drive->setNegotiatedSpeed(record->getNegotiatedSpeed());
    drive->setBlockSize(record->getBlockSize());
    drive->setTotalBlocks(record->getTotalBlocks());
    drive->setModel(record->getModel());
    drive->setManufacturer(record->getManufacturer());
    drive->setFirmWareRevision(record->getFirmWareRevision());
    drive->setRemainingBlocks(record->getRemainingBlocks());
    drive->setDiskStatistics(record->getDiskStatistics());
    drive->setIsActiveSpare(record->getIsActiveSpare());
    drive->setPaths(record->getPaths());
    drive->setLastFailureReason(record->getLastFailureReason());
    drive->setIsHotSwappable(record->getIsHotSwappable());
    // The record answers with a number, while the public object keeps a flag, so any non-zero
    // answer becomes true.
    drive->setHasMNPData(record->hasMNPData() != 0);
    drive->setTotalPowerOnHours(record->getTotalPowerOnHours());
    drive->setPercentEnduranceUsed(record->getPercentEnduranceUsed());
    drive->setKelvoCarrierAppFWRev(record->getKelvoCarrierAppFWRev());
    drive->setKelvoCarrierBootLoaderFWRev(record->getKelvoCarrierBootLoaderFWRev());
    drive->setSupportsGasGauge(record->getSupportsGasGauge());
    drive->setKelvoCarrierAuthStatus(record->getKelvoCarrierAuthStatus());
    drive->setEncryptionStatus(record->getEncryptionStatus());
    drive->setSanitizeEraseSupported(record->getSanitizeEraseSupported());
    drive->setCryptoScrambleEraseSupported(record->getCryptoScrambleEraseSupported());
    drive->setBlockEraseSupported(record->getBlockEraseSupported());
    drive->setOverWriteEraseSupported(record->getOverWriteEraseSupported());
}

namespace {
template <typename Map>
typename Map::const_iterator entryAt(const Map& records, std::size_t index) {
    // Without this test std::next would step past the end, which is undefined. An index equal to
    // the size is already out of range and gives end(), which the callers test for.
    if (index >= records.size()) return records.end();
    return std::next(records.begin(), static_cast<std::ptrdiff_t>(index));
}
}  // namespace

// Appends to the list and keeps what it already holds, unlike get_enclosures, which replaces its
// list. A caller that wants just this page's drives must pass an empty list.
void KelvoArrayControllerPrivateData::get_physical_disks(std::vector<KelvoArrayPhysicalDisk>& out) {
    out.reserve(out.size() + _physicalDisks.size());
    for (const auto& entry : _physicalDisks) {
        out.emplace_back();
        KelvoArrayPhysicalDisk& drive = out.back();
        drive.setId(entry.first);
        fill_physical_disk(&drive, &entry.second);
    }
}

// Reads one drive by its place in the map, the same numbering that physical_disk_position returns.
// The place is not the drive number: with drives 2, 5 and 9, index 1 is drive 5. Places shift when
// the map is rebuilt, so an index should not be kept across an update.
bool KelvoArrayControllerPrivateData::get_physical_disk_at(std::size_t index, KelvoArrayPhysicalDisk& out) {
    const auto it = entryAt(_physicalDisks, index);
    if (it == _physicalDisks.end()) return false;
    // Starts from a fresh object so that nothing from an earlier use of out survives. When the
    // index is out of range the function has already returned and out is unchanged.
    out = KelvoArrayPhysicalDisk();
    out.setId(it->first);
    fill_physical_disk(&out, &it->second);
    return true;
}

int KelvoArrayControllerPrivateData::physical_disk_position(unsigned int driveNumber) const {
    // The map is keyed by 16-bit numbers. Without this test the cast below would wrap, and 65539
    // would be found as drive 3.
    if (driveNumber > 0xFFFF) return -1;
    const auto it = _physicalDisks.find(static_cast<std::uint16_t>(driveNumber));
    if (it == _physicalDisks.end()) return -1;
    // Counts the entries before the match, so drive 9 among drives 2, 5 and 9 gives 2.
    return static_cast<int>(std::distance(_physicalDisks.begin(), it));
}

// Appends like get_physical_disks. Each volume is newly constructed before it is filled, which
// fill_logical_disk relies on.
void KelvoArrayControllerPrivateData::get_logical_disks(std::vector<KelvoArrayLogicalDisk>& out) {
    out.reserve(out.size() + _logicalDisks.size());
    for (const auto& entry : _logicalDisks) {
        out.emplace_back();
        fill_logical_disk(out.back(), entry.second);
    }
}

bool KelvoArrayControllerPrivateData::get_logical_disk_at(std::size_t index, KelvoArrayLogicalDisk& out) {
    const auto it = entryAt(_logicalDisks, index);
    if (it == _logicalDisks.end()) return false;
    // The reset is needed here, not just tidy: fill_logical_disk appends to the drive ID lists, so
    // a reused object would keep the IDs of the volume it held before.
    out = KelvoArrayLogicalDisk();
    fill_logical_disk(out, it->second);
    return true;
}

// Fills a volume from a stored record and the page's physical drives. The volume's ID lists must
// be empty on entry, because they are appended to. The physical drive map has to be built first,
// or no member block size can be found.
void KelvoArrayControllerPrivateData::fill_logical_disk(KelvoArrayLogicalDisk& volume,
                                                        const KA_logical_disk& stored) {
    // Works on a copy, since the host pointer and the member block size are set on it below and
    // the stored record must stay as it is. The getters further down read this copy, so they come
    // after both settings.
    KA_logical_disk record(stored);
    record.set_host_ctlrptr(this);
    for (int d = record.next_data_disk_index(-1); d >= 0; d = record.next_data_disk_index(d)) {
        volume.dataDiskIDs.push_back(static_cast<std::uint32_t>(d));
        // The last data drive with a record decides the member block size.
        if (const KA_physical_disk* drive = physicalDiskRecord(d))
            record.setPhysicalDiskBlockSize(static_cast<int>(drive->getBlockSize()));
    }
    // Both lists grow by one entry per spare, so replacedDiskIDs[i] belongs to spareDiskIDs[i].
    // The cast to unsigned turns a negative answer into a large number, for example -1 into
    // 4294967295.
    for (int s = record.next_spare_disk_index(-1); s >= 0; s = record.next_spare_disk_index(s)) {
        volume.spareDiskIDs.push_back(static_cast<std::uint32_t>(s));
        volume.replacedDiskIDs.push_back(static_cast<std::uint32_t>(record.getReplacedDriveID(s)));
    }
    volume.setBlockSize(record.getBlockSize());
    volume.setTotalBlocks(static_cast<std::uint64_t>(record.getTotalBlocks()));
    volume.setDriveLabel(record.getDriveLabel());
    volume.setTolerance(record.getTolerance());
    volume.setStatus(record.getStatus());
    volume.setSerialNumber(record.getSerialNumber());
    volume.setOSName(record.getOSName());
    volume.setLogicalVolumeNumber(static_cast<std::uint32_t>(record.getLogicalVolumeNumber()));
    volume.setStripeSize(static_cast<std::uint64_t>(record.getStripeSize()));
    volume.setPercentComplete(record.getPercentComplete());
    volume.setAcceleratorStatus(record.getAcceleratorStatus());
    volume.setConsumedPhysicalBytes(record.getConsumedPhysicalBytes());
    volume.setDeleteable(record.getDeleteable());
    volume.setAtLeastOneSpareAvailable(record.getAtLeastOneSpareAvailable());
    volume.setMultiPathAccess(record.getMultiPathAccess());
    volume.setZORCDriveToParityGroupTuples(record.getZORCDriveToParityGroupTuples());
    volume.setRelatedLUN(record.getRelatedLUN());
    volume.setLogicalVolumeType(record.getLogicalVolumeType());
    volume.setCacheVolumeCacheState(record.getCacheVolumeCacheState());
    volume.setEncryptionStatus(record.getEncryptionStatus());
    volume.setRapidParityPercentComplete(record.getRapidParityPercentComplete());
    volume.setSSDKelvoPathStatus(record.getSSDKelvoPathStatus());
}

// Replaces the list with one object per enclosure record, in map order. The box index that keys
// the map is not copied into the objects, so callers identify an enclosure by its properties.
void KelvoArrayControllerPrivateData::get_enclosures(std::vector<KelvoArrayEnclosure>& out) {
    out.clear();
    out.reserve(_enclosures.size());
    for (const auto& entry : _enclosures) {
        const KA_enclosure& record = entry.second;
        out.emplace_back();
        KelvoArrayEnclosure& enclosure = out.back();
        enclosure.setFWVersion(record.getFWVersion());
        enclosure.setManufacturer(record.getManufacturer());
        enclosure.setModel(record.getModel());
        enclosure.setSerialNumber(record.getSerialNumber());
        enclosure.setBoxNumber(static_cast<std::uint32_t>(record.getBoxNumber()));
        enclosure.setEnclosureBoxNumber(record.getEnclosureBoxNumber());
        enclosure.setDriveBays(static_cast<std::uint32_t>(record.getDriveBays()));
        enclosure.setKAPorts(record.getKAPorts());
        enclosure.setFanStatus(record.getFanStatus());
        enclosure.setPowerSupplyStatus(record.getPowerSupplyStatus());
        enclosure.setTempSensorStatus(record.getTempSensorStatus());
        enclosure.setPaths(record.getPaths());
    }
}
