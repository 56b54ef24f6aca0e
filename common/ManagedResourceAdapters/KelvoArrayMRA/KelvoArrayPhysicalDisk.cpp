/*
 * Holds the public value object of a physical drive, with the wear and lifetime figures derived
 * from its raw endurance value, and turns its codes into texts. It also compares drive lists taken
 * at different times. A drive is recognised by its serial number or, when that is empty, by
 * enclosure box and bay; setSerialNumber makes blank serials empty so that this rule holds. The
 * find functions tell which drives came or went between two lists, while compare reports as a bit
 * mask what changed in a drive present in both.
 */
#include "KelvoArrayPhysicalDisk.h"

#include <cstdio>

#include "KelvoArrayChangeMask.h"
#include "KelvoArrayTexts.h"

KelvoArrayPhysicalDisk::KelvoArrayPhysicalDisk() = default;

// The logger is copied into the object first, so the source names are appended to the object's own
// member.
KelvoArrayPhysicalDisk::KelvoArrayPhysicalDisk(Logger& logger) {
    _f.logger = logger;
    _f.logger.appendLogSource(":");
    _f.logger.appendLogSource("KelvoArrayPhysicalDisk");
    _f.logger.info("cxtor()");
}

// Runs for each object that goes, including copies, temporaries and list elements, and not just
// for those built with a logger.
KelvoArrayPhysicalDisk::~KelvoArrayPhysicalDisk() { _f.logger.info("dxtor()"); }

const char* KelvoArrayPhysicalDisk::getKelvoCarrierOtherAuthStatus() { return "Internal Command Failure"; }

// Returns the list by value, so changes a caller makes to it do not reach the stored paths.
std::vector<KelvoArrayPhysicalPath> KelvoArrayPhysicalDisk::getLastAllPhysicalPaths() const {
    return _lastPaths.get();
}

void KelvoArrayPhysicalDisk::setLastAllPhysicalPaths(std::vector<KelvoArrayPhysicalPath>& paths) {
    _lastPaths.set(paths);
}

std::int32_t KelvoArrayPhysicalDisk::getPercentEnduranceUsed() const {
    return (_f.enduranceRaw & 0x7FF) / 100;
}

// Estimates the days left by assuming that wear continues at the rate seen so far. The raw value
// counts to 10000 for a fully used drive. At 4000 hours and a raw value of 8000, the projected
// life is 4000 * 10000 / 8000 = 5000 hours, which leaves 1000 hours, or 41 whole days.
std::int32_t KelvoArrayPhysicalDisk::getLifeRemaining() const {
    // Zero means there is no endurance value to project from; it is answered with -1 and also kept
    // out of the division below.
    if (_f.enduranceRaw == 0) return -1;
    const std::uint64_t hours = _f.totalPowerOnHours;
    const auto endurance = static_cast<std::uint64_t>(static_cast<std::int64_t>(_f.enduranceRaw));
    const std::uint64_t projected = hours * 10000u / endurance;
    // Worn past its rating (or no gauge at all): the subtraction would go
    // below zero, and no days are left.
    if (projected < hours) return 0;
    return static_cast<std::int32_t>((projected - hours) / 24u);
}

KelvoArrayPhysicalDiskSSDWearStatusEnum KelvoArrayPhysicalDisk::getSSDWearStatus() const {
    const std::int32_t e = _f.enduranceRaw;
    // This test must stay ahead of the lifetime test: for a raw value of 0 getLifeRemaining
    // returns -1, which is below 56 and would be reported as the 56 day threshold.
    if (e == 0) return KA_SSD_WEAR_OK;
    if (e > 9999 || (e & 0x80)) return KA_SSD_WEAR_OUT;
    // The thresholds run from most to least worn, so the first that applies is the worst. Of the
    // values that get this far, 9800 gives 2 percent and 9500 gives 5 percent.
    if (e > 9799) return KA_SSD_WEAR_2_PERCENT;
    if (e > 9499) return KA_SSD_WEAR_5_PERCENT;
    // Catches drives that are less worn but wear quickly. A raw value of 8000 after 4000 hours
    // leaves 41 days and is reported; the same value after 8000 hours leaves 83 days and is OK.
    if (getLifeRemaining() <= 56) return KA_SSD_WEAR_56_DAYS;
    return KA_SSD_WEAR_OK;
}

namespace {

// Some path of `mine` has a port name that no path of `theirs` has, or the
// lists differ in length.
bool pathsChanged(const std::vector<KelvoArrayPhysicalPath>& mine,
                  const std::vector<KelvoArrayPhysicalPath>& theirs) {
    if (mine.size() != theirs.size()) return true;
    // The order of the paths does not matter, since each port is looked up in the whole other
    // list.
    for (const KelvoArrayPhysicalPath& p : mine)
        if (!isPortInPaths(p.getPort(), theirs)) return true;
    return false;
}

}  // namespace

void KelvoArrayPhysicalDisk::setSerialNumber(std::string v) {
    // A drive that reports only blanks reports no serial number: like one
    // with none, it is known by its enclosure box and bay, in every key,
    // look-up and comparison, so two such drives never stand for each other.
    if (v.find_first_not_of(" \t\n\v\f\r") == std::string::npos) v.clear();
    _f.serialNumber = std::move(v);
}

// Looks for this drive in the list and returns what differs as bits. 0 means found and unchanged;
// 0x1 means not found, and then index is not written. The first match decides. A drive with the
// same serial number that moved to another bay and changed status gives 0x4 | 0x10 = 0x14.
unsigned int KelvoArrayPhysicalDisk::compare(std::vector<KelvoArrayPhysicalDisk>& list,
                                             unsigned int& index) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const KelvoArrayPhysicalDisk& other = list[i];
        unsigned int mask = 0;
        // If either side lacks a serial number, the place identifies the drive. A different bay
        // then means a different drive, so the box and bay bits are set just in the serial number
        // branch.
        if (_f.serialNumber.empty() || other._f.serialNumber.empty()) {
            if (other._f.enclosureBoxNumber != _f.enclosureBoxNumber || other._f.bay != _f.bay) continue;
        } else {
            if (other._f.serialNumber != _f.serialNumber) continue;
            if (other._f.box != _f.box) setBits(mask, 0x2);
            if (other._f.bay != _f.bay) setBits(mask, 0x4);
        }
        // A path change sets two bits together, so a caller can test for either of them.
        if (pathsChanged(_f.paths, other._f.paths)) setBits(mask, 0x8 | 0x200);
        if (other._f.status != _f.status) setBits(mask, 0x10);
        if (other._f.configuration != _f.configuration) setBits(mask, 0x20);
        if (other._f.hasMNPData != _f.hasMNPData) setBits(mask, 0x40);
        if (other._f.activeSpare != _f.activeSpare) setBits(mask, 0x100);
        // Compares the derived wear status rather than the raw value, so normal wear is not
        // reported until it crosses a threshold.
        if (other.getSSDWearStatus() != getSSDWearStatus()) setBits(mask, 0x400);
        index = static_cast<unsigned int>(i);
        return mask;
    }
    return 0x1;
}

const char* KelvoArrayPhysicalDisk::diskStatusToStr(const KelvoArrayPhysicalDiskStatusEnum& v) {
    // The codes jump from 4 to 0x8000, so the table pairs each code with its text instead of using
    // the code as an index. Codes 3 and 4 share one text, so the text cannot be turned back into
    // the code.
    static const kelvoarray::CodeText t[] = {
        {1, "OK"},
        {2, "Predictive Failure"},
        {3, "Error"},
        {4, "Error"},
        {0x8000, "Queued For Secure Erase"},
        {0x8001, "Erase In Progress"},
        {0x8002, "Erase Completed"},
        {0x8003, "Path In Error"},
        {0x8005, "Rebuilding"},
        {0x8006, "SSD Wear Out"},
        {0x8007, "Not Authenticated"},
    };
    return kelvoarray::codedText(t, v, "Unknown");
}

const char* KelvoArrayPhysicalDisk::SSDWearStatusToStr(const KelvoArrayPhysicalDiskSSDWearStatusEnum& v) {
    // The enum value is the index into this table, so the texts must stay in the order of the
    // enum, and a new value needs its text at the same position. The same holds for the indexed
    // tables below.
    static const char* const t[] = {"Unknown",
                                    "OK",
                                    "56 day threshold reached",
                                    "5 percent threshold reached",
                                    "2 percent threshold reached",
                                    "SSD wear out"};
    return kelvoarray::indexedText(t, v, "Unknown");
}

const char* KelvoArrayPhysicalDisk::diskConfigToStr(const KelvoArrayPhysicalDiskConfigEnum& v) {
    static const char* const t[] = {"Unknown", "Unconfigured", "Data", "Spare", "Non RAID"};
    return kelvoarray::indexedText(t, v, "illegal config  value");
}

const char* KelvoArrayPhysicalDisk::diskInterfaceToStr(const KelvoArrayPhysicalDiskInterfaceEnum& v) {
    static const char* const t[] = {"Unknown", "Parallel", "SATA", "SAS", "SATALogical", "SASLogical"};
    return kelvoarray::indexedText(t, v, "illegal interface value");
}

const char* KelvoArrayPhysicalDisk::diskPlacementToStr(const KelvoArrayPhysicalDiskPlacementEnum& v) {
    static const char* const t[] = {"Unknown", "Internal", "External"};
    return kelvoarray::indexedText(t, v, "illegal placement value");
}

const char* KelvoArrayPhysicalDisk::EncryptionStatusToStr(const EncryptionPDStatusEnum& v) {
    static const char* const t[] = {"Unknown", "Other", "Encrypted", "Not Encrypted"};
    return kelvoarray::indexedText(t, v, "illegal encryption state value");
}

std::string KelvoArrayPhysicalDisk::diskLastFailureReasonToStr(
    const KelvoArrayPhysicalDiskLastFailureReasonEnum& v) {
    // The controller's names of codes 0x00 to 0x42; the unused codes read
    // "Unrecognized" with their number.
    static const char* const names[] = {"None",
                                        "TooSmallInLoadConfig",
                                        "ErrorErasingRIS",
                                        "ErrorSavingRIS",
                                        "FailDriveCommand",
                                        "MarkBadFailed",
                                        "MarkBadFailedInFinishRemap",
                                        "Timeout",
                                        "AutosenseFailed",
                                        "Unrecognized",
                                        "MediumError",
                                        "NotReadyBadSense",
                                        "NotReady",
                                        "HardwareError",
                                        "AbortedCommand",
                                        "WriteProtected",
                                        "SpinUpFailureInRecover",
                                        "RebuildWriteError",
                                        "ToSmallInHotPlug",
                                        "BusResetRecoveryAborted",
                                        "RemovedInHotPlug",
                                        "InitRequestSenseFailed",
                                        "InitStartUnitFailed",
                                        "InquiryFailed",
                                        "NonDiskDevice",
                                        "ReadCapacityFailed",
                                        "InvalidBlockSize",
                                        "HotPlugRequestSenseFailed",
                                        "HotPlugStartUnitFailed",
                                        "WriteErroAfterRemapFailed",
                                        "InitResetRecoveryAborted",
                                        "DeferredWriteError",
                                        "MissingInSaveRIS",
                                        "WrongReplace",
                                        "GDBVPDInquiryFailed",
                                        "GPDModeSenseFailed",
                                        "DriveNotIn48BitMode",
                                        "DriveTypeMixInHotPlug",
                                        "DriveTypeMixInLoadCfg",
                                        "ProtoclAdapterFailed",
                                        "FaultyIdBayEmpty",
                                        "FaultyIdBayOccupied",
                                        "FaultyIdInvalidBay",
                                        "WriteRetriesFailed",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "InvalidTargetTsh",
                                        "ChimHungBus",
                                        "HotpDomainValidationFailed",
                                        "InitDomainValidationFailed",
                                        "InitHotpProbeFailed",
                                        "ChimScanFailed",
                                        "QueueFullOnZero",
                                        "SmartErrorReported",
                                        "PhyResetFailed",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "Unrecognized",
                                        "OnlyOneCtrlCanSeeDrive",
                                        "KcVolumeFailed",
                                        "UnexpectedReplacement"};
    // The lookup below trusts 0x43 as the table's length. This check stops the build if an entry
    // is added or lost, which could otherwise lead to a read past the end. It does not notice
    // entries that swap places.
    static_assert(sizeof names / sizeof names[0] == 0x43, "codes 0x00 to 0x42");
    static const char* const offline[] = {"OfflineErase", "OfflineTooSmall", "OfflineDriveTypeMix",
                                          "OfflineEraseComplete"};
    // As an unsigned number, a negative code becomes a very large one and ends in the last branch,
    // so no separate test for values below zero is needed.
    const auto code = static_cast<std::uint32_t>(v);
    // The longest name has fewer than 30 characters and the code adds six, so the texts fit. The
    // buffer is local, and the function therefore returns a std::string and not a pointer like its
    // neighbours. Code 0x0a gives "MediumError(0x0a)", 0x81 gives "OfflineTooSmall(0x81)" and 0x90
    // gives "Unrecognized(0x90)".
    char text[64];
    if (code < 0x43)
        std::snprintf(text, sizeof text, "%s(0x%02x)", names[code], code);
    else if (code >= 0x80 && code <= 0x83)
        std::snprintf(text, sizeof text, "%s(0x%02x)", offline[code - 0x80], code);
    else if (code == 0xFF)
        return "Unknown(0xff)";
    else
        std::snprintf(text, sizeof text, "Unrecognized(0x%x)", code);
    return text;
}

// Returns the position of the first match, or -1. The serial number being sought selects the rule:
// if it is empty, enclosure box and bay are compared, otherwise just the serial number. An entry
// without a serial number is therefore not found by a search that has one, whereas compare would
// fall back to its place.
int findPhysicalDiskInVector(const std::string& serial, int enclosure, int bay,
                             const std::vector<KelvoArrayPhysicalDisk>& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        const KelvoArrayPhysicalDisk& d = list[i];
        const bool match = serial.empty() ? d.getEnclosureBoxNumber() == enclosure && d.getBay() == bay
                                          : d.getSerialNumber() == serial;
        if (match) return static_cast<int>(i);
    }
    return -1;
}

bool physicalKAdiskInVector(KelvoArrayPhysicalDisk& disk, std::vector<KelvoArrayPhysicalDisk>& list) {
    return findPhysicalDiskInVector(disk.getSerialNumber(), disk.getEnclosureBoxNumber(), disk.getBay(),
                                    list) >= 0;
}

namespace {

// The same test as physicalKAdiskInVector, but with the list first and the drive const, as
// missingFrom is given it.
bool holdsDrive(std::vector<KelvoArrayPhysicalDisk>& list, const KelvoArrayPhysicalDisk& d) {
    return findPhysicalDiskInVector(d.getSerialNumber(), d.getEnclosureBoxNumber(), d.getBay(), list) >= 0;
}

}  // namespace

// New drives are those in current that old does not hold. A drive with a serial number that just
// changed bays is in both lists, so it is neither new nor removed; compare reports the move. The
// previous content of out is replaced.
void findNewKAPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& old,
                            std::vector<KelvoArrayPhysicalDisk>& current,
                            std::vector<KelvoArrayPhysicalDisk>& out) {
    out = kelvoarray::missingFrom(current, old, holdsDrive);
}

// The same search with the lists exchanged: drives in old that current no longer holds. A drive
// without a serial number that changes bays is listed here and also as new, because its place is
// its identity.
void findRemovedKAPhysicalDisks(std::vector<KelvoArrayPhysicalDisk>& old,
                                std::vector<KelvoArrayPhysicalDisk>& current,
                                std::vector<KelvoArrayPhysicalDisk>& out) {
    out = kelvoarray::missingFrom(old, current, holdsDrive);
}
