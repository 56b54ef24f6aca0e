// The controller's change detection as a whole and its controller-record
// part: the first pass over the stored record, the comparison of a
// refreshed record with the stored one, and their controller, cache,
// battery and encryption alerts.
#include <cinttypes>

#include "KelvoArrayController.h"
#include "KelvoArrayKeys.h"
#include "KelvoArrayNames.h"
#include "VRK_KAArrayController.h"
#include "VRK_KelvoArrayCntlrIndication.h"
#include "VRK_KelvoArrayIndication.h"

namespace VRK {

// Called at the start of each manageDynamic, so that a pass without refreshed drive data reports
// nothing as new, removed or changed from an earlier pass. enclosurePathChanges and
// drivePathChanges keep their contents here; a caller that reuses the object must not expect them
// to be empty afterwards.
void KelvoArrayChanges::clearForCheck() {
    enclosures.clear();
    newEnclosures.clear();
    removedEnclosures.clear();
    volumes.clear();
    newVolumes.clear();
    removedVolumes.clear();
    drives.clear();
    newDrives.clear();
    removedDrives.clear();
    configChanges.clear();
    spareStateChanges.clear();
}

// Gives "<model> in Slot <n>", for example "in Slot 3" after the model. The slot starts at -1, so
// a record whose getter writes nothing ends in "in Slot -1".
std::string controllerLocationText(const KelvoArrayControllerData& record) {
    std::string model;
    record.getModel(model);
    int slot = -1;
    record.getPCISlotNumber(slot);
    return model + " in Slot " + std::to_string(slot);
}

// The values an alert carries, gathered once so that several alerts of one pass agree. The
// defaults stand when a getter writes nothing. Of the two senders below, only sendStatusAlert uses
// slot and only sendControllerAlert uses cacheState.
struct VRK_KAArrayController::AlertValues {
    int slot = -1;
    uint16_t cacheState = 0;
    std::string firmware, location, manufacturer, serial, model, cacheSerial, elementPath;
    uint32_t cacheSize = 0;
};

// Mixes two records: the serial number and the element path come from the stored one, everything
// else from the record being reported. An alert about a refreshed record therefore still names the
// controller by the identity it was known under. The first pass has no second record and passes
// the same one twice.
VRK_KAArrayController::AlertValues VRK_KAArrayController::alertValues(
    const KelvoArrayControllerData& record, const KelvoArrayControllerData& stored) const {
    AlertValues v;
    record.getPCISlotNumber(v.slot);
    cacheStateEnum state = KA_CACHE_STATE_NONE;
    record.getCacheState(state);
    v.cacheState = static_cast<uint16_t>(state);
    record.getFWVersion(v.firmware);
    v.location = controllerLocationText(record);
    record.getManufacturer(v.manufacturer);
    stored.getControllerSerialNumber(v.serial);
    record.getModel(v.model);
    record.getCacheSizeInBytes(v.cacheSize);
    record.getCacheSerialNumber(v.cacheSerial);
    v.elementPath = arrayControllerPath(stored, _controllerNumber).str();
    return v;
}

// Sends the alerts on cache, battery and encryption; kind is the text that tells these groups
// apart. It does not look at whether indications are enabled, so that decision lies with the
// caller.
void VRK_KAArrayController::sendControllerAlert(int eventId, const AlertValues& v, const char* kind,
                                                const CmpiCpp::CmpiContext& context) {
    _logger.info("Send Indication %d", eventId);
    VRK_KelvoArrayIndication sender(_logger, kelvoarray::NameSpace);
    sender.sendIndication(eventId, _controllerNumber, v.cacheState, v.firmware, v.location, v.manufacturer,
                          v.serial, v.model, kind, v.cacheSize, v.cacheSerial, v.elementPath, context);
}

// Sends the alerts on the controller's overall status, events 1 and 2 in this code. They go out
// through another indication class, which takes the PCI slot in place of the cache state, and
// their kind text is fixed.
void VRK_KAArrayController::sendStatusAlert(int eventId, const AlertValues& v,
                                            const CmpiCpp::CmpiContext& context) {
    _logger.info("Send Indication %d", eventId);
    VRK_KelvoArrayCntlrIndication sender(_logger, kelvoarray::NameSpace);
    sender.sendIndication(eventId, _controllerNumber, v.slot, v.firmware, v.location, v.manufacturer,
                          v.serial, v.model, "ControllerStateChange", v.cacheSize, v.cacheSerial,
                          v.elementPath, context);
}

// One worker pass. It runs the first-pass checks once, then compares the controller record, then
// the drive data. The last two steps each compare a refresh count with the count consumed last and
// do their work only when these differ, so a pass without new data costs little. The caller gets
// enclosures, drives and volumes in changes either way.
void VRK_KAArrayController::manageDynamic(bool indicationsEnabled, const CmpiCpp::CmpiContext& context,
                                          KelvoArrayChanges& changes) {
    _logger.info("manageDynamic()");
    if (indicationsEnabled) _logger.info("indications enabled");
    changes.clearForCheck();

    if (_firstPassPending) {
        // Cleared before the checks and whatever indicationsEnabled says: a first pass made with
        // indications off, or ended by an exception, is not made up for later.
        _firstPassPending = false;
        firstPassController(indicationsEnabled, context);
        const KelvoArrayControllerData stored = lastRecord();
        _logger.info("before enclosure check");
        firstPassEnclosures(indicationsEnabled, context, stored);
        _logger.info("before logical disk check");
        firstPassVolumes(indicationsEnabled, context, stored);
        _logger.info("before physical disk check");
        firstPassDrives(indicationsEnabled, context, stored);
    }

    _logger.info("after first_status check");
    // Copied before checkControllerRecord replaces the stored record, so the enclosure, drive and
    // volume checks below work with the record and serial number from before this pass.
    const KelvoArrayControllerData stored = lastRecord();
    std::string serial;
    stored.getControllerSerialNumber(serial);
    checkControllerRecord(serial, context, indicationsEnabled);

    _logger.info("after controller check");
    // The count is read once, before the checks, and this same value is marked consumed at the
    // end. If it is 5 here and a refresh raises it to 6 during the checks, 5 is stored and the
    // next pass sees 6 against 5 and checks again. Reading it anew at the end would lose that
    // refresh.
    const uint32_t diskCount = _controller->getDiskVectorCount();
    if (diskCount == _controller->getConsumedDiskVectorCount()) {
        // No refresh since the last pass: the stored lists are handed out as the current ones, and
        // the lists of new, removed and changed items stay empty.
        changes.enclosures = _controller->getLastAllEnclosures();
        changes.drives = _controller->getLastAllPhysicalDisks();
        _controller->getLastLogicalDisks(changes.volumes);
    } else {
        _logger.info("Disk vector count changed: Old: %d New: %d",
                     static_cast<int>(_controller->getConsumedDiskVectorCount()),
                     static_cast<int>(diskCount));
        checkEnclosures(indicationsEnabled, context, stored, serial, changes);
        checkDrives(indicationsEnabled, context, stored, serial, changes);
        checkVolumes(indicationsEnabled, context, stored, serial, changes);
        // Set only after all three checks have returned. If one throws, the old count stays and
        // the next pass goes through the same refresh again.
        _controller->setConsumedDiskVectorCount(diskCount);
    }
    _logger.info("return manageDynamic");
}

// Reports trouble that is already there when the first pass runs. checkControllerRecord sees only
// differences between two records, so a fault present from the start would otherwise raise no
// alert until the data changed.
void VRK_KAArrayController::firstPassController(bool indicationsEnabled,
                                                const CmpiCpp::CmpiContext& context) {
    const KelvoArrayControllerData stored = lastRecord();
    controllerOperationalStatusEnum opStatus = KA_OPSTATUS_UNKNOWN;
    stored.getControllerOperationalStatus(opStatus);
    _logger.info("ControllerPath: %s", arrayControllerPath(stored, _controllerNumber).str().c_str());
    // This gate covers all alerts below, those on cache, battery and encryption included: none is
    // sent while the operational status is OK or REMOVED. UNKNOWN, the starting value, passes.
    if (!indicationsEnabled || opStatus == KA_OPSTATUS_OK || opStatus == KA_OPSTATUS_REMOVED) return;

    const AlertValues v = alertValues(stored, stored);
    _logger.info("send controller %s operational status not OK", v.serial.c_str());
    controllerStatusEnum status = KA_CONTROLLER_STATUS_UNKNOWN;
    stored.getControllerStatus(status);
    // Event 2 hangs on the controller status here, while checkControllerRecord sends it on the
    // operational status.
    if (status == KA_CONTROLLER_STATUS_ERROR) sendStatusAlert(2, v, context);

    cacheStatusEnum cache = KA_CACHE_STATUS_UNKNOWN;
    stored.getCacheStatus(cache);
    // The event number is computed from the enum value: a status with value 3 would go out as
    // event 11. The range test and the sum both rely on the order and values of cacheStatusEnum,
    // so renumbering it changes the events sent. The range starts after OK because a first pass
    // has no recovery to report.
    if (cache >= KA_CACHE_STATUS_TEMPORARILY_DISABLED && cache <= KA_CACHE_STATUS_NOT_CONFIGURED)
        sendControllerAlert(8 + cache, v, "ControllerCacheStateChange", context);

    batteryStatusEnum battery = KA_BATTERY_UNKNOWN;
    stored.getBatteryStatus(battery);
    if (battery == KA_BATTERY_FAILED) sendControllerAlert(8, v, "ControllerBatteryStateChange", context);
    if (battery == KA_BATTERY_NOT_FULLY_CHARGED)
        sendControllerAlert(7, v, "ControllerBatteryStateChange", context);

    EncryptSelfTestStatusEnum selfTest = KA_SELF_TEST_UNKNOWN;
    stored.getEncryptionSelfTestStatus(selfTest);
    // Only a failure is reported, here and for the NVRAM below; the good NVRAM result, event 15,
    // is sent only when a later comparison finds a change.
    if (selfTest == KA_SELF_TEST_FAILED) sendControllerAlert(14, v, "ControllerEncryptionSelfTest", context);

    EncryptCSPNvramStatusEnum nvram = KA_CSP_NVRAM_UNKNOWN;
    stored.getEncryptionCSPNvramStatus(nvram);
    if (nvram == KA_CSP_NVRAM_FAILED) sendControllerAlert(16, v, "ControllerEncryptionCSPNVRAM", context);
}

// Compares a refreshed controller record with the stored one, logs each changed field with its old
// and new value, sends the alerts that belong to it and then makes the refreshed record the stored
// one. With an unchanged refresh count it returns at once and leaves the stored record alone.
void VRK_KAArrayController::checkControllerRecord(const std::string& serial,
                                                  const CmpiCpp::CmpiContext& context,
                                                  bool indicationsEnabled) {
    // The count must be read before the data. A refresh between the two reads then gives newer
    // data under an older count, and the next pass merely compares once more. The other way round,
    // that refresh would be marked consumed without having been compared.
    const uint32_t count = _controller->getControllerDataCount();
    if (count == _controller->getConsumedControllerDataCount()) return;
    _logger.info("Controller Data count changed: Old: %d New: %d",
                 static_cast<int>(_controller->getConsumedControllerDataCount()), static_cast<int>(count));
    KelvoArrayControllerData current = _controller->getKAData();
    const KelvoArrayControllerData stored = lastRecord();
    // Each bit of the mask stands for a changed field or group of fields. The bits are tested
    // independently, not as alternatives, so one refresh can log and send several things: 0x420
    // runs both the operational status branch (0x20) and the battery branch (0x400).
    const unsigned int mask = current.compare(stored);
    if (mask != 0) {
        using D = KelvoArrayControllerData;
        const AlertValues v = alertValues(current, stored);
        const char* s = serial.c_str();
        _logger.info("Controller data changed");
        if (mask & 0x1) _logger.info("Unexpected KA %s Data Changed ChangeMask: 0x%x", s, mask);
        if (mask & 0x20) {
            controllerOperationalStatusEnum o = KA_OPSTATUS_UNKNOWN, n = KA_OPSTATUS_UNKNOWN;
            stored.getControllerOperationalStatus(o);
            current.getControllerOperationalStatus(n);
            _logger.info("KA %s Data Op Status Change Old: %s (%d), New: %s (%d)", s,
                         D::operationalStatusToStr(o), o, D::operationalStatusToStr(n), n);
            // The changed bit alone is not enough, the two values must differ as well. Only a
            // change to OK or to ERROR sends an alert; a change to another status is just logged.
            if (indicationsEnabled && o != n) {
                _logger.info("send controller operational status changed indication");
                if (n == KA_OPSTATUS_OK) sendStatusAlert(1, v, context);
                if (n == KA_OPSTATUS_ERROR) sendStatusAlert(2, v, context);
            }
        }
        // A firmware change is only logged, but alerts sent in this pass already carry the new
        // version, since their values were taken from the refreshed record.
        if (mask & 0x40) {
            std::string o, n;
            stored.getFWVersion(o);
            current.getFWVersion(n);
            _logger.info("KA %s Data FW Change Old: %s, New: %s", s, o.c_str(), n.c_str());
        }
        if (mask & 0x80) {
            std::string o, n;
            stored.getManufacturer(o);
            current.getManufacturer(n);
            _logger.info("KA %s Data Mfg Change Old: %s, New: %s", s, o.c_str(), n.c_str());
        }
        if (mask & 0x100) {
            std::string o, n;
            stored.getModel(o);
            current.getModel(n);
            _logger.info("KA %s Data Model Change Old: %s, New: %s", s, o.c_str(), n.c_str());
        }
        if (mask & 0x200) {
            DPVSupportedTypeEnum o = KA_DPV_UNKNOWN, n = KA_DPV_UNKNOWN;
            stored.getDPVSupportedType(o);
            current.getDPVSupportedType(n);
            _logger.info("KA %s Data DPV Supported Change Old: %s (%d), New: %s (%d)", s, D::dpvToStr(o), o,
                         D::dpvToStr(n), n);
        }
        if (mask & 0x400) {
            batteryStatusEnum o = KA_BATTERY_UNKNOWN, n = KA_BATTERY_UNKNOWN;
            stored.getBatteryStatus(o);
            current.getBatteryStatus(n);
            _logger.info("KA %s Data Battery Status Change Old: %s (%d), New: %s (%d)", s,
                         D::batteryStatusToStr(o), o, D::batteryStatusToStr(n), n);
            // The new status alone picks the event, 6, 7 or 8, so at most one battery alert is
            // sent per comparison. Other statuses are only logged.
            if (n == KA_BATTERY_OK) sendControllerAlert(6, v, "ControllerBatteryStateChange", context);
            if (n == KA_BATTERY_FAILED) sendControllerAlert(8, v, "ControllerBatteryStateChange", context);
            if (n == KA_BATTERY_NOT_FULLY_CHARGED)
                sendControllerAlert(7, v, "ControllerBatteryStateChange", context);
        }
        if (mask & 0x800) {
            // Empty braces start both values at zero, so the log call never reads an uninitialised
            // value even if a getter writes nothing.
            cacheBoardPresentEnum o{}, n{};
            stored.getCacheBoardPresent(o);
            current.getCacheBoardPresent(n);
            _logger.info("KA %s Data Cache Board Present Change Old: %s (%d), New: %s (%d)", s,
                         D::cacheBoardPresentToStr(o), o, D::cacheBoardPresentToStr(n), n);
        }
        if (mask & 0x1000) {
            cacheHasBatteryEnum o{}, n{};
            stored.getCacheHasBattery(o);
            current.getCacheHasBattery(n);
            _logger.info("KA %s Data Cache Has Battery Change Old: %s (%d), New: %s (%d)", s,
                         D::cacheHasBatteryToStr(o), o, D::cacheHasBatteryToStr(n), n);
        }
        if (mask & 0x1000000) {
            cacheStatusEnum o = KA_CACHE_STATUS_UNKNOWN, n = KA_CACHE_STATUS_UNKNOWN;
            stored.getCacheStatus(o);
            current.getCacheStatus(n);
            _logger.info("KA %s Data Cache Status Change Old: %s (%d), New: %s (%d)", s,
                         D::cacheStatusToStr(o), o, D::cacheStatusToStr(n), n);
            // Unlike the first pass, the range includes OK, so a cache that recovers is reported
            // too. The event number is again 8 plus the enum value.
            if (n >= KA_CACHE_STATUS_OK && n <= KA_CACHE_STATUS_NOT_CONFIGURED)
                sendControllerAlert(8 + n, v, "ControllerCacheStateChange", context);
        }
        if (mask & 0x4000) {
            uint32_t o = 0, n = 0;
            stored.getCacheParityReadErrors(o);
            current.getCacheParityReadErrors(n);
            // The casts match the %d of the format, which takes a signed int.
            _logger.info("KA %s Data Parity Cache Read Errors Change Old: %d, New: %d", s,
                         static_cast<int>(o), static_cast<int>(n));
        }
        if (mask & 0x8000) {
            uint32_t o = 0, n = 0;
            stored.getCacheParityWriteErrors(o);
            current.getCacheParityWriteErrors(n);
            _logger.info("KA %s Data Parity Cache Write Errors Change Old: %d, New: %d", s,
                         static_cast<int>(o), static_cast<int>(n));
        }
        if (mask & 0x100000) {
            rebuildPriorityEnum o{}, n{};
            stored.getRebuildPriority(o);
            current.getRebuildPriority(n);
            _logger.info("KA %s Data Rebuild Priority Change Old: %s (%d), New: %s (%d)", s,
                         D::rebuildPriorityToStr(o), o, D::rebuildPriorityToStr(n), n);
        }
        if (mask & 0x200000) {
            expandPriorityEnum o{}, n{};
            stored.getExpandPriority(o);
            current.getExpandPriority(n);
            _logger.info("KA %s Data Expand Priority Change Old: %s (%d), New: %s (%d)", s,
                         D::expandPriorityToStr(o), o, D::expandPriorityToStr(n), n);
        }
        if (mask & 0x400000) {
            uint16_t o = 0, n = 0;
            stored.getNumberOfSASPorts(o);
            current.getNumberOfSASPorts(n);
            // No cast is needed for these: a uint16_t is promoted to int when passed through
            // variable arguments, and each of its values fits.
            _logger.info("KA %s Data Number of SAS Ports Change Old: %d, New: %d", s, o, n);
        }
        if (mask & 0x800000) {
            uint16_t o = 0, n = 0;
            stored.getNumberOfSCSIBuses(o);
            current.getNumberOfSCSIBuses(n);
            _logger.info("KA %s Data Number of SCSI Buses Change Old: %d, New: %d", s, o, n);
        }
        // A changed cache state sends no alert of its own, but the new state travels in each alert
        // sent through sendControllerAlert.
        if (mask & 0x2000) {
            cacheStateEnum o = KA_CACHE_STATE_NONE, n = KA_CACHE_STATE_NONE;
            stored.getCacheState(o);
            current.getCacheState(n);
            _logger.info("KA %s Data Cache State Change Old: %s (%d), New: %s (%d)", s, D::cacheStateToStr(o),
                         o, D::cacheStateToStr(n), n);
        }
        if (mask & 0x2000000) {
            EncryptSelfTestStatusEnum o = KA_SELF_TEST_UNKNOWN, n = KA_SELF_TEST_UNKNOWN;
            stored.getEncryptionSelfTestStatus(o);
            current.getEncryptionSelfTestStatus(n);
            _logger.info("KA %s Data Encrypt Self Test Status Change Old: %d, New: %d", s, o, n);
            // Only a change to FAILED is reported; a self test that passes again shows up in the
            // log alone.
            if (n == KA_SELF_TEST_FAILED) sendControllerAlert(14, v, "ControllerEncryptionSelfTest", context);
        }
        if (mask & 0x4000000) {
            EncryptCSPNvramStatusEnum o = KA_CSP_NVRAM_UNKNOWN, n = KA_CSP_NVRAM_UNKNOWN;
            stored.getEncryptionCSPNvramStatus(o);
            current.getEncryptionCSPNvramStatus(n);
            _logger.info("KA %s Data Encrypt CSPNvram Status Change Old: %d, New: %d", s, o, n);
            // Here both directions are reported, 15 for OK and 16 for FAILED.
            if (n == KA_CSP_NVRAM_OK) sendControllerAlert(15, v, "ControllerEncryptionCSPNVRAM", context);
            if (n == KA_CSP_NVRAM_FAILED) sendControllerAlert(16, v, "ControllerEncryptionCSPNVRAM", context);
        }
    }
    // Reached for an empty mask too, so a refresh without differences is not compared again. Both
    // setters come after the alerts: if a send throws, count and stored record stay as they were,
    // and the next pass finds the same differences and may repeat alerts already sent.
    _controller->setConsumedControllerDataCount(count);
    _controller->setLastKAData(current);
}

}  // namespace VRK
