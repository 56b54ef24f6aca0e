// The SAS HBA provider's worker pass: refresh, retirement of what the data
// library dropped, drives that came and went, the rebuild marker, the
// indication checks and the status posting, all under the provider mutex.
#include <algorithm>

#include "AutoMutex.h"
#include "SASHBAText.h"
#include "SasHbaMRA.h"
#include "VRKSASHBAProvider.h"
#include "VRKUtil.h"
#include "VRK_SASStorageSpecificCollection.h"

namespace VRK {

unsigned int VRKSASHBAProvider::_backgroundWorker(const CmpiCpp::CmpiContext& context) {
    _logger.info("::_backgroundWorker");
    AutoMutex lock(&_mutex);
    // Without adapters the refresh and all checks are skipped, but the collection's status is
    // still posted below.
    if (_root.pHbaList) {
        UpdateSasData(&_root);
        // Before anything reads a record: what the refresh dropped goes now.
        bool changed = _retireGoneRecords();
        // The call stands to the left of "||" so that it runs even when `changed` is already true;
        // the other way round, a pass that retired a logical drive or box would skip the drive
        // check.
        changed = _checkDiskHotplug() || changed;
        // Follows the hotplug step so that a drive added in this very pass can be marked too.
        _markRebuildingDrives();
        if (indicationsEnabled()) _checkSasIndications(context);
        if (changed) _collection.cleanup();
    }
    if (_storageCollection) VRKUtil::postStatus(_logger, context, _storageCollection->getInstance());
    return 0;
}

void VRKSASHBAProvider::_retire(std::vector<CmpiManagedInstance*>& tracked) {
    // The list is moved out first because `tracked` is usually a holder's own list, which the
    // sweep below also visits; `gone` stays unchanged while those lists shrink.
    const std::vector<CmpiManagedInstance*> gone = std::move(tracked);
    tracked.clear();
    for (CmpiManagedInstance* instance : gone) instance->setVisible(false);
    auto forget = [&gone](std::vector<CmpiManagedInstance*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&gone](CmpiManagedInstance* i) {
                                      return std::find(gone.begin(), gone.end(), i) != gone.end();
                                  }),
                   list.end());
    };
    // Only the list is passed in, not its owner, so the holders of all adapters are swept.
    for (const auto& h : _hbas) {
        for (const auto& l : h->logicalDrives) forget(l->tracked);
        for (const auto& b : h->boxes) forget(b->tracked);
        for (const auto& d : h->drives) forget(d->tracked);
    }
}

void VRKSASHBAProvider::_abandon(SASHBA* holder, VRK_SASPhyscialDisk* disk, std::size_t first) {
    // The step appended its objects to the collection, some of them also to
    // the lists of a logical drive or box: all go now, so no half-made
    // drive stays visible, and the next pass makes the drive anew.
    std::vector<CmpiManagedInstance*> made;
    // Relies on new objects being appended and on nothing leaving the collection since `first` was
    // taken: with `first` 40 and size 43, objects 40, 41 and 42 go.
    for (std::size_t i = first; i < _collection.size(); ++i)
        made.push_back(_collection.getManagedInstance(static_cast<unsigned int>(i)));
    _retire(made);
    // Erasing through a single iterator needs a match, so `disk` must still be in this holder's
    // list. The pointer dangles afterwards.
    holder->drives.erase(std::find_if(holder->drives.begin(), holder->drives.end(),
                                      [disk](const auto& d) { return d.get() == disk; }));
    _collection.cleanup();
}

bool VRKSASHBAProvider::_retireGoneRecords() {
    bool hidden = false;
    for (const auto& h : _hbas) {
        // Walking from the back keeps the positions still to be visited valid after an erase. The
        // test compares before it decrements, so an empty list ends at once without the unsigned
        // index being used.
        for (std::size_t i = h->logicalDrives.size(); i-- > 0;) {
            SASLogicalDrives* l = h->logicalDrives[i].get();
            if (l->record()) continue;
            _logger.info("logical drive gone: host %d logical drive %d", static_cast<int>(h->index),
                         static_cast<int>(l->number));
            // Comes before the erase, because the tracked list lives in the holder that the erase
            // destroys.
            _retire(l->tracked);
            h->logicalDrives.erase(h->logicalDrives.begin() + static_cast<std::ptrdiff_t>(i));
            hidden = true;
        }
        for (std::size_t i = h->boxes.size(); i-- > 0;) {
            SASStorageBox* b = h->boxes[i].get();
            if (b->record()) continue;
            _logger.info("storage box gone: host %d box %d", static_cast<int>(h->index),
                         static_cast<int>(b->number));
            _retire(b->tracked);
            h->boxes.erase(h->boxes.begin() + static_cast<std::ptrdiff_t>(i));
            hidden = true;
        }
    }
    return hidden;
}

// Additions run first, then removals. The result reports removals only, so a pass that merely adds
// drives does not ask the worker for a cleanup.
bool VRKSASHBAProvider::_checkDiskHotplug() {
    for (const auto& h : _hbas) {
        for (SasPhyDrv* d = h->hba->pPhyDrvList; d; d = d->pNext) {
            const uint32_t number = d->uDrvNumber;
            const bool known = std::any_of(h->drives.begin(), h->drives.end(),
                                           [number](const auto& disk) { return disk->number == number; });
            if (known) continue;
            _logger.info("Disk hotplug -- add a new disk: host %d disk %d location %s",
                         static_cast<int>(d->uHbaIndex), static_cast<int>(number),
                         fieldText(d->szHbaSlotText).c_str());
            // Noted before anything is made, since it tells _abandon where this drive's objects
            // begin.
            const std::size_t first = _collection.size();
            VRK_SASPhyscialDisk* disk =
                h->drives.emplace_back(std::make_unique<VRK_SASPhyscialDisk>(_logger, h->hba, number)).get();
            try {
                _createPhyDrvInstances(h.get(), disk);
            } catch (...) {
                _abandon(h.get(), disk, first);
                // Rethrowing ends the whole pass: remaining new drives, the removal loop and the
                // worker's later steps wait for another one.
                throw;
            }
        }
    }
    bool hidden = false;
    for (const auto& h : _hbas) {
        std::vector<std::size_t> gone;
        for (std::size_t j = 0; j < h->drives.size(); ++j) {
            VRK_SASPhyscialDisk* disk = h->drives[j].get();
            if (disk->record()) continue;
            _logger.info("Disk hotplug -- remove a disk: host %d disk %d", static_cast<int>(h->index),
                         static_cast<int>(disk->number));
            _retire(disk->tracked);
            gone.push_back(j);
            hidden = true;
        }
        // Positions were collected in ascending order and are erased from the highest down. With
        // {1, 3}, erasing 1 first would shift drive 3 to position 2.
        for (auto j = gone.rbegin(); j != gone.rend(); ++j)
            h->drives.erase(h->drives.begin() + static_cast<std::ptrdiff_t>(*j));
    }
    return hidden;
}

void VRKSASHBAProvider::_markRebuildingDrives() {
    for (const auto& h : _hbas) {
        // Cleared on every pass, so a drive loses its mark once no logical drive names it as
        // rebuilding.
        for (const auto& d : h->drives) d->rebuilding = false;
        for (const SasLogDrv* l = h->hba->pLogDrvList; l; l = l->pNext) {
            const uint32_t rebuild = l->uRebuildDrvNumber;
            // Both conditions must hold; a drive number left in a logical drive that is not
            // rebuilding is ignored. Numbers are matched within one adapter only.
            if (l->bStatus != SAS_LOGDRV_STATUS_REBUILDING || rebuild == SAS_NO_REBUILD_DRIVE) continue;
            for (const auto& d : h->drives)
                if (d->number == rebuild) {
                    d->rebuilding = true;
                    break;
                }
        }
    }
}

}  // namespace VRK
