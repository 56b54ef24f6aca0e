/*
 * Builds the processor records once, in the constructor, by joining SMBIOS processor, cache, OEM
 * and version structures, and then hands them out one at a time. A walk starts with getFirstData,
 * which applies the management log's failure marks to the stored records and resets the cursor;
 * getNextData continues until it answers 2. The product family and the marks belong to the whole
 * process, so they outlive any single adapter.
 */
#include "CPUMRAVorbmc.h"

#include <memory>

#include "CPUMRALibrary.h"
#include "SmBios.h"

CPUMRAVorbmc::CPUMRAVorbmc(Logger& logger) : _logger(logger) {
    _logger.appendLogSource(":");
    _logger.appendLogSource("CPUMRA");
    _logger.info("cxtor()");
    _initialize();
}

void CPUMRAVorbmc::_initialize() {
    _cursor = 0;
    _cpus.clear();
    SmBios smbios(_logger);
    if (smbios.scan() == 0) {
        // Without a system record the family set by an earlier read stays in force.
        if (const DmiSystem* system = smbios.getDmiSystem()) cpumra::setProductFamily(system->Family);
        _logger.info("Productfamily is  %s", cpumra::productFamily().c_str());

        std::vector<DmiProcessor*> processors;
        smbios.getProcessors(processors);
        _logger.info("processor # %d", static_cast<int>(processors.size()));
        std::vector<DmiQZXCPUInfo*> cpuInfo;
        smbios.getQZCPUInfo(cpuInfo);
        _logger.info("cpuinfo # %d", static_cast<int>(cpuInfo.size()));
        std::vector<DmiQZXVersionIndicator*> versions;
        smbios.getQZXVersionIndicator(versions);
        _logger.info("Version Indicator # %d", static_cast<int>(versions.size()));
        std::vector<DmiCache*> caches;
        smbios.getCaches(caches);

        std::uint32_t number = 0;
        for (const DmiProcessor* p : processors) {
            if (!p->populated) continue;
            CPUMRADataObject record(_logger);
            // Counts populated sockets only: with socket 1 empty, the processor in socket 2 gets
            // number 1.
            record.setProcNumber(++number);
            record._readCpuInfo(p);
            for (const DmiQZXCPUInfo* info : cpuInfo) {
                if (info->type4Handle == p->handle) {
                    record._readQzxCpuInfo(info);
                    break;
                }
            }
            // Read before the caches because every cache takes over its processor's status.
            unsigned int status = 0;
            record.getCpuStatus(status);
            // This handle order puts the caches in level order, L1 first.
            for (std::uint16_t handle : {p->l1CacheHandle, p->l2CacheHandle, p->l3CacheHandle}) {
                for (const DmiCache* c : caches) {
                    if (c->handle != handle) continue;
                    CPUMRACacheObject cache;
                    cache._readCacheInfo(c);
                    cache.setStatus(status);
                    // A cache of size 0 is dropped, yet the search for that handle still ends
                    // here.
                    if (cache.sizeKB() != 0) record.caches.push_back(cache);
                    break;
                }
            }
            record._readQzxVersionIndicator(versions);
            _cpus.push_back(record);
        }
    }
    _logger.info("_cpus # %d", static_cast<int>(_cpus.size()));
}

// Marks every record that the management log reports failed with
// Predictive Failure: for each mark, the first record at its socket and slot.
void CPUMRAVorbmc::_updateCPUStatus() {
    for (const cpumra::SocketSlot& mark : cpumra::managementLogMarks(_logger)) {
        for (CPUMRADataObject& record : _cpus) {
            physloc_t location;
            record.getPhysLoc(location);
            // Byte 2 holds the socket and byte 3 the slot; a mark with slot 0xFF matches a record
            // whose slot is unset.
            if (location.byte[2] == mark.first && location.byte[3] == mark.second) {
                record.setOperationalStatus(VRK::OPSTATUS_PREDICTIVE_FAILURE);
                break;
            }
        }
    }
}

int CPUMRAVorbmc::getFirstData(bool, CPUMRADataObject& data) {
    _logger.info("getFirstData()");
    // Runs before the empty check, so the log is read even when there are no processors.
    _updateCPUStatus();
    if (_cpus.empty()) return 2;
    data = _cpus[0];
    // Record 0 has just been handed out, so the next call continues at 1.
    _cursor = 1;
    return 0;
}

int CPUMRAVorbmc::getNextData(bool, CPUMRADataObject& data) {
    _logger.info("getNextData()");
    if (_cursor >= _cpus.size()) return 2;
    data = _cpus[_cursor++];
    return 0;
}

int CPUMRAVorbmc::commitSet(CPUMRADataObject&) { return 0; }

// The caller owns the returned adapter and must delete it.
CPUMRA* cpuMRAFactory(Logger& logger) { return new CPUMRAVorbmc(logger); }
