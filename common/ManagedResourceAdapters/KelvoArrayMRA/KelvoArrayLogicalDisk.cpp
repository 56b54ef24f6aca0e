/*
 * Resolves a volume's drive numbers into drive objects, matches volumes between two snapshots by
 * unique identifier, and turns enum codes into display texts. Drive lookups copy matching objects
 * out of the list the caller passes, so that list must come from the same refresh as the volume's
 * numbers. The comparison and the new and removed lists all rest on equal identifiers. The last
 * seen members and the parity tuples sit behind their own guards, while the number lists and the
 * other fields are read without a lock.
 */
#include "KelvoArrayLogicalDisk.h"

#include <algorithm>

#include "KelvoArrayChangeMask.h"
#include "KelvoArrayTexts.h"

KelvoArrayLogicalDisk::KelvoArrayLogicalDisk() = default;

KelvoArrayLogicalDisk::KelvoArrayLogicalDisk(Logger& logger) {
    _f.logger = logger;
    _f.logger.appendLogSource(":");
    _f.logger.appendLogSource("KelvoArrayLogicalDisk");
    _f.logger.info("cxtor()");
}

// Copies end here too, but the defaulted copy constructor logs nothing, so a log can hold more of
// these lines than of the constructor's.
KelvoArrayLogicalDisk::~KelvoArrayLogicalDisk() { _f.logger.info("dxtor()"); }

// The outer loop runs over the numbers, so the result keeps their order: numbers {3, 1} against
// drives 1, 2, 3 give drives 3, 1. A number without a drive is skipped silently, so the result can
// be shorter than the list. There is no break, so two drives with the same id are both copied.
std::vector<KelvoArrayPhysicalDisk> KelvoArrayLogicalDisk::membersOf(
    const std::vector<std::uint32_t>& numbers, const std::vector<KelvoArrayPhysicalDisk>& all) const {
    std::vector<KelvoArrayPhysicalDisk> members;
    for (std::uint32_t number : numbers)
        for (const KelvoArrayPhysicalDisk& d : all)
            if (static_cast<std::uint32_t>(d.getId()) == number) members.push_back(d);
    return members;
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayLogicalDisk::logicalToDatas(
    const std::vector<KelvoArrayPhysicalDisk>& all) const {
    return membersOf(dataDiskIDs, all);
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayLogicalDisk::logicalToSpares(
    std::vector<KelvoArrayPhysicalDisk>& all) const {
    return membersOf(spareDiskIDs, all);
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayLogicalDisk::logicalToAllPhysicals(
    std::vector<KelvoArrayPhysicalDisk>& all) const {
    std::vector<KelvoArrayPhysicalDisk> members = logicalToDatas(all);
    // A drive number that stands in both lists comes out twice, as nothing removes duplicates
    // here.
    std::vector<KelvoArrayPhysicalDisk> spares = logicalToSpares(all);
    members.insert(members.end(), spares.begin(), spares.end());
    return members;
}

namespace {

// The entry of `to` at the position where `value` first occurs in `from`.
int pairedEntry(const std::vector<std::uint32_t>& from, const std::vector<std::uint32_t>& to,
                unsigned int value) {
    const auto at = std::find(from.begin(), from.end(), value);
    // Callers see the same -1 for an unknown value and for one without a partner.
    if (at == from.end()) return -1;
    const auto i = static_cast<std::size_t>(at - from.begin());
    // The two lists are filled separately and may differ in length, hence the bounds check. An
    // all-ones entry becomes -1 in the cast: with spares {8, 9} and replaced {3, 0xFFFFFFFF},
    // spare 8 gives 3 and spare 9 gives -1.
    return i < to.size() ? static_cast<int>(to[i]) : -1;
}

}  // namespace

int KelvoArrayLogicalDisk::getReplacedDiskID(unsigned int spare) const {
    return pairedEntry(spareDiskIDs, replacedDiskIDs, spare);
}

int KelvoArrayLogicalDisk::getSpareDiskID(unsigned int replaced) const {
    // The search takes the first match, so a caller should pass a real drive number: all ones
    // would find the first spare that replaced nothing.
    return pairedEntry(replacedDiskIDs, spareDiskIDs, replaced);
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayLogicalDisk::getLastAllPhysicalDisks() const {
    // The caller gets its own copy and can walk it without holding the guard.
    return _lastMembers.get();
}

void KelvoArrayLogicalDisk::setLastAllPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& disks) {
    _lastMembers.set(disks);
}

void KelvoArrayLogicalDisk::setZORCDriveToParityGroupTuples(
    const std::vector<ZORC_drive_to_parity_group_tuple>& tuples) {
    _parityTuples.set(tuples);
}

std::vector<std::uint16_t> KelvoArrayLogicalDisk::getParityGroupIDs() const {
    std::vector<std::uint16_t> groups;
    // The guard is held only while the tuples are copied; the loop walks that copy. Groups 1, 0, 1
    // give {1, 0}.
    for (const ZORC_drive_to_parity_group_tuple& t : _parityTuples.get())
        if (std::find(groups.begin(), groups.end(), t.group) == groups.end()) groups.push_back(t.group);
    return groups;
}

std::vector<KelvoArrayPhysicalDisk> KelvoArrayLogicalDisk::getPhysicalDisksInParityGroup(
    unsigned short group, const std::vector<KelvoArrayPhysicalDisk>& all) const {
    // Narrowing to the data drives first means that a tuple naming a spare or a drive outside this
    // volume adds nothing.
    const std::vector<KelvoArrayPhysicalDisk> data = logicalToDatas(all);
    std::vector<KelvoArrayPhysicalDisk> members;
    for (const ZORC_drive_to_parity_group_tuple& t : _parityTuples.get()) {
        if (t.group != group) continue;
        for (const KelvoArrayPhysicalDisk& d : data)
            if (d.getId() == t.drive) {
                members.push_back(d);
                // One tuple adds at most one drive, even if two drives share the id.
                break;
            }
    }
    return members;
}

// Only size, label, tolerance and status are compared; a change in progress, encryption or cache
// state still gives 0. Each difference has its own bit, so a new label and a new status together
// give 0x14. Bit 0x1 is kept for "not found", which lets a caller tell a new volume from a changed
// one.
unsigned int KelvoArrayLogicalDisk::compare(std::vector<KelvoArrayLogicalDisk>& list,
                                            unsigned int& index) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const KelvoArrayLogicalDisk& other = list[i];
        if (other._f.uniqueId != _f.uniqueId) continue;
        unsigned int mask = 0;
        if (other._f.totalBlocks != _f.totalBlocks) setBits(mask, 0x2);
        if (other._f.driveLabel != _f.driveLabel) setBits(mask, 0x4);
        if (other._f.tolerance != _f.tolerance) setBits(mask, 0x8);
        if (other._f.status != _f.status) setBits(mask, 0x10);
        // Written only on a match, so the caller must not use the index after a result of 0x1.
        index = static_cast<unsigned int>(i);
        return mask;
    }
    return 0x1;
}

bool KelvoArrayLogicalDisk::_logicalKAdiskInVector(std::vector<KelvoArrayLogicalDisk>& list) const {
    return findLogicalDiskInVector(_f.uniqueId, list) >= 0;
}

namespace {

// Puts the member test into the list-then-item form that missingFrom is given for both directions.
bool holdsVolume(std::vector<KelvoArrayLogicalDisk>& list, const KelvoArrayLogicalDisk& v) {
    return v._logicalKAdiskInVector(list);
}

}  // namespace

std::vector<KelvoArrayLogicalDisk> findNewKALogicalDisks(std::vector<KelvoArrayLogicalDisk>& old,
                                                         std::vector<KelvoArrayLogicalDisk>& current) {
    // The list to pick from comes first, the list to look in second; the removed case swaps them.
    // With old {A, B} and current {B, C}, C is new and A is removed.
    return kelvoarray::missingFrom(current, old, holdsVolume);
}

std::vector<KelvoArrayLogicalDisk> findRemovedKALogicalDisks(std::vector<KelvoArrayLogicalDisk>& old,
                                                             std::vector<KelvoArrayLogicalDisk>& current) {
    return kelvoarray::missingFrom(old, current, holdsVolume);
}

// Volumes whose identifier was never set all have an empty one, so they match each other.
int findLogicalDiskInVector(const std::string& id, const std::vector<KelvoArrayLogicalDisk>& list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].getSerialNumber() == id) return static_cast<int>(i);
    return -1;
}

// ---- display texts -----------------------------------------------------------

const char* KelvoArrayLogicalDisk::statusToStr(const KelvoArrayLogicalDiskStatusEnum& v) {
    // The codes jump from 4 to 0x8000 and leave out 0x800F, so each text is paired with its code
    // instead of being indexed. Codes 3 and 4 share a text, so the display does not tell a failure
    // of all paths from a plain one.
    static const kelvoarray::CodeText t[] = {
        {0, "Unknown"},
        {1, "Other"},
        {2, "Ok"},
        {3, "Failed"},
        {4, "Failed"},
        {0x8000, "Bad Drive Connection"},
        {0x8001, "Currently Expanding"},
        {0x8002, "Overheating"},
        {0x8003, "Was Overheating"},
        {0x8004, "Interim Recovery"},
        {0x8005, "Not Configured"},
        {0x8006, "Not Yet Available"},
        {0x8007, "Queued for Expansion"},
        {0x8008, "Ready for Recovery"},
        {0x8009, "Currently Recovering"},
        {0x800A, "Wrong Device Replaced"},
        {0x800B, "Erase in Progress"},
        {0x800C, "Erase Completed"},
        {0x800D, "Path In Error"},
        {0x800E, "No Access Encrypted with No Controller Key"},
        {0x8010, "No Access Encrypted with Controller Encryption Not Enabled"},
        {0x8011, "Transforming from Unencrypted to Encrypted"},
        {0x8012, "New Logical Drive Key Rekey In Progress"},
        {0x8013, "Unencrypted To Encrypted Transformation Not Started"},
        {0x8014, "New Logical Drive Key Rekey Request Received"},
        {0x8015, "SCSI ID Conflict"},
        {0x8016, "Ejected"},
        {0x8017, "RPI In Progress"},
        {0x8018, "RPI Pending"},
    };
    return kelvoarray::codedText(t, v, "illegal value");
}

const char* KelvoArrayLogicalDisk::toleranceToStr(const KelvoArrayLogicalToleranceEnum& v) {
    // The position is the enum value, so a new text must go where its enumerator counts: value 6
    // is "RAID 5 + 1". The same holds for the indexed tables below.
    static const char* const t[] = {"Unknown",    "RAID 0",      "RAID 1",   "RAID 1 + 0", "RAID 4",
                                    "RAID 5",     "RAID 5 + 1",  "RAID 6",   "RAID 50",    "RAID 60",
                                    "RAID 1 TRX", "RAID 10 TRX", "RAID RAM", "No RAID"};
    return kelvoarray::indexedText(t, v, "illegal tolerance value");
}

const char* KelvoArrayLogicalDisk::multiPathAccessToStr(KelvoArrayLogicalDriveMultiPathAccess v) {
    static const char* const t[] = {"Unknown", "Not supported", "Not configured", "Redundant",
                                    "Non-redundant"};
    // The fallback equals entry 0, so an illegal value looks like an unknown one here, unlike in
    // the tolerance text.
    return kelvoarray::indexedText(t, v, "Unknown");
}

const char* KelvoArrayLogicalDisk::EncryptionStatusToStr(const EncryptionLDStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "Encrypted", "Not Encrypted"};
    return kelvoarray::indexedText(t, v, "illegal encryption state value");
}

const char* KelvoArrayLogicalDisk::SSDKelvoPathStatusToStr(const KelvoArrayLogicalSSDKelvoPathStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "SSD KelvoPath Enabled", "SSD KelvoPath Disabled",
                                    "Update Driver"};
    return kelvoarray::indexedText(t, v, "illegal SSD Kelvo Path status value");
}

std::string KelvoArrayLogicalDisk::acceleratorStatusToStr(KelvoArrayAcceleratorStatusEnum v) {
    static const char* const t[] = {"Unknown", "Enabled", "Disabled"};
    return kelvoarray::indexedText(t, v, "Unknown");
}

std::string KelvoArrayLogicalDisk::logicalVolumeTypeToStr(KelvoArrayLogicalDiskVolumeTypeEnum v) {
    static const char* const t[] = {"Unknown", "Other", "Data LUN", "Cache LUN"};
    return kelvoarray::indexedText(t, v, "illegal Logical Volume Type value");
}

std::string KelvoArrayLogicalDisk::cacheVolumeCacheStateToStr(KelvoArrayLogicalDiskVolCacheStateEnum v) {
    // Nine texts for the values 0 to 8; a new cache state needs its enumerator and its text added
    // together.
    static const char* const t[] = {"Unknown",
                                    "Other",
                                    "Fully Functional",
                                    "Limited",
                                    "Cache LUN Offline",
                                    "Primary LUN Offline",
                                    "Not Configured",
                                    "Cache Data Flushed From DDR",
                                    "Still Being Configured"};
    return kelvoarray::indexedText(t, v, "illegal Cache Volume Cache State value");
}
