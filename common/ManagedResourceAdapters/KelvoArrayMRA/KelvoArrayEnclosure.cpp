/*
 * Derives an enclosure's overall status, compares enclosures between an old and a current list,
 * and turns status codes into display texts. The comparison looks its partner up by enclosure
 * number and reports differences as a bit mask, while the new and removed lists run one membership
 * test with the two lists swapped. The plain fields sit in one struct without a lock; the last
 * path snapshot has a guard of its own.
 */
#include "KelvoArrayEnclosure.h"

#include "KelvoArrayChangeMask.h"
#include "KelvoArrayTexts.h"

KelvoArrayEnclosure::KelvoArrayEnclosure() = default;

KelvoArrayEnclosure::KelvoArrayEnclosure(Logger& logger) {
    _f.logger = logger;
    _f.logger.appendLogSource(":");
    _f.logger.appendLogSource("KelvoArrayEnclosure");
    _f.logger.info("cxtor()");
}

KelvoArrayEnclosure::~KelvoArrayEnclosure() { _f.logger.info("dxtor()"); }

EnclosureStatusTypeEnum KelvoArrayEnclosure::getOverallStatus() const {
    // The error test comes first, so a failed fan together with a temperature warning gives 6, not
    // 3. Parts that are not detected do not lower the status: fan 0x8000, power 0x8004 and sensor
    // 0x8008 give 2, and so does non-redundant power.
    if (_f.fanStatus == KA_FAN_FAILED || _f.tempSensorStatus == KA_TEMPERATURE_CRITICAL)
        return KA_ENCLOSURE_STATUS_ERROR;
    if (_f.fanStatus == KA_FAN_DEGRADED || _f.powerSupplyStatus == KA_POWER_REDUNDANT_DEGRADED ||
        _f.tempSensorStatus == KA_TEMPERATURE_WARNING)
        return KA_ENCLOSURE_STATUS_DEGRADED;
    return KA_ENCLOSURE_STATUS_OK;
}

// Returns by value, so the caller works on a list of its own while another thread may set a new
// snapshot.
std::vector<KelvoArrayPhysicalPath> KelvoArrayEnclosure::getLastAllPhysicalPaths() const {
    return _lastPaths.get();
}

void KelvoArrayEnclosure::setLastAllPhysicalPaths(std::vector<KelvoArrayPhysicalPath>& paths) {
    _lastPaths.set(paths);
}

unsigned int KelvoArrayEnclosure::compare(std::vector<KelvoArrayEnclosure>& list, unsigned int& index) const {
    const int at = findEnclosureInVector(_f.enclosureNumber, list);
    // 0x1 is returned alone, since there is no partner to compare with; a result of 0 means a
    // partner was found and nothing differs.
    if (at < 0) return 0x1;
    const KelvoArrayEnclosure& other = list[static_cast<std::size_t>(at)];
    unsigned int mask = 0;
    // One changed part can set two bits: a fan that differs as OK against degraded, with all else
    // OK, changes the overall status from 2 to 3 and gives 0x2 and 0x4, together 0x6.
    if (other.getOverallStatus() != getOverallStatus()) setBits(mask, 0x2);
    if (other._f.fanStatus != _f.fanStatus) setBits(mask, 0x4);
    if (other._f.powerSupplyStatus != _f.powerSupplyStatus) setBits(mask, 0x8);
    if (other._f.tempSensorStatus != _f.tempSensorStatus) setBits(mask, 0x10);
    if (other._f.boxNumber != _f.boxNumber) setBits(mask, 0x20);
    // Paths are compared position by position, by port and box.
    if (other._f.paths != _f.paths) setBits(mask, 0x40 | 0x100);
    if (other._f.enclosureNumber != _f.enclosureNumber) setBits(mask, 0x80);
    index = static_cast<unsigned int>(at);
    return mask;
}

bool KelvoArrayEnclosure::_KAEnclosureInVector(std::vector<KelvoArrayEnclosure>& list) const {
    for (const KelvoArrayEnclosure& other : list) {
        // This enclosure's serial number alone picks the rule. With one, an enclosure that got
        // another number is still found; without one, number 3 with port "1I" is not found in a
        // list whose first number 3 has port "2I".
        if (!_f.serialNumber.empty()) {
            if (other._f.serialNumber == _f.serialNumber) return true;
        } else if (other._f.enclosureNumber == _f.enclosureNumber) {
            return other._f.ports == _f.ports;
        }
    }
    return false;
}

int findEnclosureInVector(unsigned int number, std::vector<KelvoArrayEnclosure>& list) {
    // The getter returns the number as int; the cast back restores the unsigned value it is
    // compared with.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (static_cast<unsigned int>(list[i].getEnclosureBoxNumber()) == number) return static_cast<int>(i);
    return -1;
}

namespace {

// Wraps the member test as a plain function that missingFrom can take.
bool holdsEnclosure(std::vector<KelvoArrayEnclosure>& list, const KelvoArrayEnclosure& e) {
    return e._KAEnclosureInVector(list);
}

}  // namespace

std::vector<KelvoArrayEnclosure> findNewKAEnclosures(std::vector<KelvoArrayEnclosure>& old,
                                                     std::vector<KelvoArrayEnclosure>& current) {
    // The first list is filtered and the second searched, so swapping the two arguments would turn
    // new into removed.
    return kelvoarray::missingFrom(current, old, holdsEnclosure);
}

std::vector<KelvoArrayEnclosure> findRemovedKAEnclosures(std::vector<KelvoArrayEnclosure>& old,
                                                         std::vector<KelvoArrayEnclosure>& current) {
    return kelvoarray::missingFrom(old, current, holdsEnclosure);
}

// ---- display texts -----------------------------------------------------------

using kelvoarray::codedText;
using kelvoarray::CodeText;

// These codes have gaps, so each text is stored with its code; a new status needs its own pair
// here to get a text.
const char* KelvoArrayEnclosure::OverallStatusToStr(const EnclosureStatusTypeEnum& v) {
    static const CodeText t[] = {{2, "OK"}, {3, "Degraded"}, {6, "Error"}};
    return codedText(t, v, "Unknown");
}

const char* KelvoArrayEnclosure::FanStatusToStr(const EnclosureFanStatusTypeEnum& v) {
    static const CodeText t[] = {
        {0x8000, "Not Detected"}, {0x8001, "OK"}, {0x8002, "Degraded"}, {0x8003, "Failed"}};
    return codedText(t, v, "Unknown");
}

const char* KelvoArrayEnclosure::PowerSupplyStatusToStr(const EnclosurePowerSupplyStatusTypeEnum& v) {
    static const CodeText t[] = {{0x8004, "Not Detected"},
                                 {0x8005, "Non Redundant"},
                                 {0x8006, "Redundant"},
                                 {0x8007, "Redundant Degraded"}};
    return codedText(t, v, "Unknown");
}

const char* KelvoArrayEnclosure::TempSensorStatusToStr(const EnclosureTempSensorStatusTypeEnum& v) {
    static const CodeText t[] = {
        {0x8008, "Not Detected"}, {0x8009, "OK"}, {0x800A, "Warning"}, {0x800B, "Critical"}};
    return codedText(t, v, "Unknown");
}

const char* KelvoArrayEnclosure::DuplexLocationToStr(const CageDuplexLocationTypeEnum& v) {
    // The values count up from 0 without gaps, so the position is the code: 2 gives "Duplex
    // Bottom". The entries must keep the order of the enum.
    static const char* const t[] = {"None", "Duplex Top", "Duplex Bottom"};
    return kelvoarray::indexedText(t, v, "Unknown");
}

const char* KelvoArrayEnclosure::BackplaneSpeedToStr(const CageBackPlaneSpeedTypeEnum& v) {
    static const char* const t[] = {"Other", "Ultra2", "Ultra3", "Ultra320", "SAS1", "SAS2"};
    return kelvoarray::indexedText(t, v, "Unknown");
}
