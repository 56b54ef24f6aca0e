// The SAS HBA provider's indication checks: every controller, logical
// drive, drive and box status against the one compared last (kept in the
// record), and one event for each change that has one.
#include "PluginGlobals.h"
#include "SASHBAText.h"
#include "VRKSASHBAProvider.h"
#include "VRK_SASArrayController.h"
#include "VRK_SASDiskDrive.h"
#include "VRK_SASIndication.h"
#include "VRK_SASStorageEnclosureProcessor.h"
#include "VRK_SASStorageVolume.h"

namespace VRK {

namespace {

// Never compared (0): only a status above OK counts.
bool statusChanged(unsigned reported, unsigned current) {
    return reported != 0 ? reported != current : current > 2;
}

int controllerEvent(unsigned status) { return status == 2 ? 1 : status == 3 ? 2 : 0; }

int logicalDriveEvent(unsigned status) {
    if (status == 2) return 101;
    if (status == 3 || status == 4) return 103;
    if (status == 5 || status == 6) return 102;
    return 0;
}

int driveEvent(unsigned status) {
    if (status == 2) return 201;
    if (status == 3) return 204;
    if (status >= 4 && status <= 9) return 202;
    if (status == 10) return 401;
    if (status == 12) return 402;
    return 0;
}

// Power (kind 0), fans (1), temperature (2).
int boxEvent(int kind, unsigned status) {
    static const int events[3][6] = {
        {0, 0, 302, 303, 0, 301}, {0, 0, 304, 306, 0, 305}, {0, 0, 307, 308, 309, 0}};
    return status < 6 ? events[kind][status] : 0;
}

}  // namespace

void VRKSASHBAProvider::_checkSasIndications(const CmpiCpp::CmpiContext& context) {
    _logger.info("_checkSasIndications");
    for (const auto& h : _hbas) {
        SasHba* hba = h->hba;
        const unsigned reported = hba->bPrevStatus, current = hba->bStatus;
        if (statusChanged(reported, current)) {
            _logger.info("Send indication: HBA %d: old status %d, new status %d", static_cast<int>(h->index),
                         static_cast<int>(reported), static_cast<int>(current));
            VRK_SASIndication sender(_logger, plugin::nameSpace);
            if (const int event = controllerEvent(current); event && h->arrayController) {
                const SASIndicationHwInfo hw{fieldText(hba->szFirmwareVersion), fieldText(hba->szSlotText),
                                             "QZE", fieldText(hba->szSerialNumber), hbaModelName(*hba)};
                _logger.info("Sent controller indication: %d", event);
                sender.sendIndication(event, *h->arrayController, &hw, context);
            }
        }
        hba->bPrevStatus = static_cast<uint8_t>(current);
    }
    _logger.info("_checkLogDrvIndications");
    for (const auto& h : _hbas)
        for (const auto& l : h->logicalDrives) {
            SasLogDrv* record = l->record();
            if (!record) continue;
            const unsigned reported = record->bPrevStatus, current = record->bStatus;
            if (statusChanged(reported, current)) {
                _logger.info("Send indication: HBA %d Log Drv %d: old status %d, new Status %d",
                             static_cast<int>(h->index), static_cast<int>(l->number),
                             static_cast<int>(reported), static_cast<int>(current));
                VRK_SASIndication sender(_logger, plugin::nameSpace);
                const int event = logicalDriveEvent(current);
                if (!event) {
                    _logger.info("unsupport logical drive indication: status %d", static_cast<int>(current));
                } else if (l->volume) {
                    _logger.info("Send logical drive indication: %d", event);
                    sender.sendIndication(event, *l->volume, nullptr, context);
                }
            }
            record->bPrevStatus = static_cast<uint8_t>(current);
        }
    _logger.info("_checkPhyDrvIndications");
    for (const auto& h : _hbas)
        for (const auto& d : h->drives) {
            SasPhyDrv* record = d->record();
            if (!record) continue;
            const unsigned reported = record->bPrevStatus, current = record->bStatus;
            if (statusChanged(reported, current)) {
                _logger.info("Send indication: HBA %d Phy Drv %d: old status %d, new status %d",
                             static_cast<int>(h->index), static_cast<int>(d->number),
                             static_cast<int>(reported), static_cast<int>(current));
                VRK_SASIndication sender(_logger, plugin::nameSpace);
                const int event = driveEvent(current);
                if (!event) {
                    _logger.info("unsupported physical drive indication: status %d",
                                 static_cast<int>(current));
                } else if (d->diskDrive) {
                    SASIndicationHwInfo hw{fieldText(record->szFirmwareRev), fieldText(record->szLocation),
                                           "", fieldText(record->szSerialNumber), ""};
                    splitVendorModel(*record, hw.manufacturer, hw.model);
                    sender.sendIndication(event, *d->diskDrive, &hw, context);
                }
            }
            record->bPrevStatus = static_cast<uint8_t>(current);
            record->bPresent = 0;
        }
    for (const auto& h : _hbas)
        for (const auto& b : h->boxes) {
            SasBox* record = b->record();
            if (!record) continue;
            struct Part {
                const char* changed;
                uint8_t SasBox::*reported;
                uint8_t SasBox::*current;
            };
            static const Part parts[] = {
                {"Send indication: HBA %d box %d: old power status %d, new status %d",
                 &SasBox::bPrevPowerStatus, &SasBox::bPowerStatus},
                {"Send indication: HBA %d box %d: old fan status %d, new status %d", &SasBox::bPrevFanStatus,
                 &SasBox::bFanStatus},
                {"Send indication: HBA %d box %d: old temp sensor status %d, new status %d",
                 &SasBox::bPrevTempStatus, &SasBox::bTempStatus}};
            static const char* const unsupported[] = {
                "unsupported enclosure power supply indication: status %d",
                "unsupported enclosure fan indication: status %d",
                "unsupported enclosure temp sensor indication: status %d"};
            for (int kind = 0; kind < 3; ++kind) {
                const unsigned reported = record->*parts[kind].reported,
                               current = record->*parts[kind].current;
                if (statusChanged(reported, current)) {
                    _logger.info(parts[kind].changed, static_cast<int>(h->index), static_cast<int>(b->number),
                                 static_cast<int>(reported), static_cast<int>(current));
                    VRK_SASIndication sender(_logger, plugin::nameSpace);
                    const int event = boxEvent(kind, current);
                    if (!event) {
                        _logger.info(unsupported[kind], static_cast<int>(current));
                    } else if (b->processor) {
                        const SASIndicationHwInfo hw{"", fieldText(record->szName), "",
                                                     fieldText(record->szSerialNumber),
                                                     fieldText(record->szProductId)};
                        _logger.info("Send storage enclosure indication: %d", event);
                        sender.sendIndication(event, *b->processor, &hw, context);
                    }
                }
                record->*parts[kind].reported = static_cast<uint8_t>(current);
            }
        }
}

}  // namespace VRK
