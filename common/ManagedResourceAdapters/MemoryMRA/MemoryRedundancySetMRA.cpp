/*
 * Turns one pair of resilient-memory records into a single redundancy set and hands it out through
 * a cursor. The constructor calls RebuildList, which picks a path by the global driver flag; only
 * the QRV path reads the records, and redundancySetFrom then maps their flags and numbers to the
 * object's fields. Both paths empty the list and reset the cursor before anything can fail, so a
 * failed rebuild leaves no older set behind. getFirstData and getNextData share that cursor.
 */
#include "MemoryRedundancySetMRA.h"

#include <string>

#include "MemoryMRA.h"

namespace memmra {

MemoryMRARedundancySetObject redundancySetFrom(const _RESMEM_CONFIG& c, const _RESMEM_STATUS& s) {
    MemoryMRARedundancySetObject set;
    set.setOperatingSpeed(s.speed);
    set.setOperatingVoltage(s.voltage);
    set.setAvailableMemory(s.availableMB);
    set.setTotalMemory(s.installedMB);

    // Unlike the target and current lists below, this one gets no "Unknown" entry: with no mode
    // supported it is stored empty.
    std::vector<std::string> available;
    auto offer = [&](bool flag, const char* text) {
        if (flag) available.push_back(text);
    };
    offer(c.advancedEccSupported, "Advanced ECC");
    offer(c.onlineSpareSupported, "Online Spare");
    offer(c.spareChannelSupported, "Online Spare Channel");
    offer(c.spareRankSupported, "Online Spare Rank");
    offer(c.mirroredSupported || c.mirrored2Supported || c.mirrored3Supported, "Mirrored");
    offer(c.interSocketMirrorSupported, "Mirroring Inter Socket");
    offer(c.intraSocketMirrorSupported, "Mirroring Intra Socket");
    offer(c.raidSupported, "RAID");
    offer(c.lockstepSupported, "Lockstep");
    set.setConfigurationsAvailable(available);

    // The order of these calls is a priority, since the first entry also becomes the single target
    // configuration. With spareRankConfigured and raidConfigured both set, the list is {Online
    // Spare Rank, RAID} and the single value is Online Spare Rank.
    std::vector<std::string> target;
    auto chosen = [&](bool flag, const char* text) {
        if (flag) target.push_back(text);
    };
    chosen(c.advancedEccConfigured, "Advanced ECC");
    chosen(c.spareChannelConfigured, "Online Spare Channel");
    chosen(c.spareRankConfigured, "Online Spare Rank");
    chosen(c.interSocketMirrorConfigured, "Mirroring Inter Socket");
    chosen(c.intraSocketMirrorConfigured, "Mirroring Intra Socket");
    chosen(c.raidConfigured, "RAID");
    chosen(c.lockstepConfigured, "Lockstep");
    if (target.empty()) target.push_back("Unknown");
    set.setTargetConfigurations(target);
    set.setTargetConfiguration(target.front());

    // Each active mode adds one name and one type at the same index; modes of type 1 also add
    // their name to otherType. Advanced ECC and RAID active together give names {Advanced ECC,
    // RAID}, types {1, 2} and other types {Advanced ECC}.
    std::vector<std::string> current, otherType;
    std::vector<unsigned short> typeOfSet;
    auto active = [&](bool flag, const char* text, unsigned short type, bool other) {
        if (!flag) return;
        current.push_back(text);
        typeOfSet.push_back(type);
        if (other) otherType.push_back(text);
    };
    active(c.advancedEccActive, "Advanced ECC", 1, true);
    active(c.onlineSpareActive, "Online Spare", 4, false);
    active(c.spareChannelActive, "Online Spare Channel", 4, false);
    active(c.spareRankActive, "Online Spare Rank", 4, false);
    active(c.mirroredActive || c.mirrored2Active || c.mirrored3Active, "Mirrored", 3, false);
    active(c.interSocketMirrorActive, "Mirroring Inter Socket", 3, false);
    active(c.intraSocketMirrorActive, "Mirroring Intra Socket", 3, false);
    active(c.raidActive, "RAID", 2, false);
    active(c.lockstepActive, "Lockstep", 1, true);
    if (current.empty()) current.push_back("Unknown");
    set.setCurrentConfigurations(current);
    set.setCurrentConfiguration(current.front());
    // Tests typeOfSet, because current already holds "Unknown" by now when no mode is active. The
    // type list itself then stays empty.
    if (typeOfSet.empty()) otherType.push_back("Unknown");
    set.setTypeOfSet(typeOfSet);
    set.setOtherTypeOfSet(otherType);

    // Must follow the flag handling above: condition 13 replaces the single current configuration
    // chosen there, while the list of current ones stays as it was. A condition above 14 sets no
    // redundancy status at all.
    switch (s.condition) {
        case 1:
        case 4:
        case 5:
        case 7:
        case 9:
        case 11:
            set.setRedundancyStatus(2);
            break;
        case 13:
            set.setCurrentConfiguration("Lockstep");
            set.setRedundancyStatus(2);
            break;
        case 0:
        case 2:
        case 3:
        case 6:
        case 8:
        case 10:
        case 12:
        case 14:
            set.setRedundancyStatus(3);
            break;
        default:
            break;
    }
    return set;
}

}  // namespace memmra

MemoryRedundancySetMRA::MemoryRedundancySetMRA(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":MemoryRedundancySetMRA");
    _logger.info("cxtor()");
    RebuildList();
}

bool MemoryRedundancySetMRA::RebuildList() {
    return gQRVDriverIsLoaded ? RebuildListQRV() : RebuildListNonQRV();
}

bool MemoryRedundancySetMRA::RebuildListNonQRV() {
    _logger.info("Entering RebuildList (Non-QRV)");
    _built = false;
    _cursor = 0;
    _list.clear();
    return false;
}

bool MemoryRedundancySetMRA::RebuildListQRV() {
    _logger.info("Entering RebuildList (LMG)");
    _built = false;
    _cursor = 0;
    _list.clear();
    _RESMEM_CONFIG c{};
    _RESMEM_STATUS s{};
    // The order matters: the pointer is tested before use, and the status is asked for only once
    // the configuration reports at least one board and one DIMM per board. A zero count ends in
    // the same log line and empty list as a failed call.
    if (!gResMemMRI || !gResMemMRI->MemoryGeneric(c) || c.boardCount == 0 || c.dimmsPerBoard == 0 ||
        !gResMemMRI->MemoryGeneric(s)) {
        _logger.info("Error in IOCTL call(s) DT_GET_RESILIENT_MEMORY_STATUS/CONFIG");
        return _built;
    }
    _list.push_back(memmra::redundancySetFrom(c, s));
    _built = !_list.empty();
    return _built;
}

int MemoryRedundancySetMRA::getFirstData(bool, MemoryMRARedundancySetObject& out) {
    _logger.info("getFirstData()");
    // On an empty list both out and the cursor stay untouched.
    if (_list.empty()) return 2;
    out = _list[0];
    _cursor = 1;
    return 0;
}

int MemoryRedundancySetMRA::getNextData(bool, MemoryMRARedundancySetObject& out) {
    _logger.info("getNextData()");
    if (_cursor >= _list.size()) return 2;
    out = _list[_cursor++];
    return 0;
}
