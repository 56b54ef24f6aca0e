/*
 * Creates the CIM instances for the processors, their parts and the associations between them, and
 * reports processor trouble from a periodic worker. The constructor runs the factory, which reads
 * the processor library record by record and puts the instances into _collection; that set then
 * stays as it is. A worker run enters through performWork, takes a mutex, walks the same instances
 * to send status events and finally posts the collection's status. In the factory the order
 * matters: both ends of an association have to exist before the object that links them.
 */
#include "VRKCPUProvider.h"

#include <set>

#include "CPUMRA.h"
#include "PluginGlobals.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_AssociatedProcessorCacheMemory.h"
#include "VRK_CPUIndication.h"
#include "VRK_CacheMemory.h"
#include "VRK_HWThreadComponent.h"
#include "VRK_HardwareThread.h"
#include "VRK_HostedProcessorCollection.h"
#include "VRK_MemberOfProcessorCollection.h"
#include "VRK_Processor.h"
#include "VRK_ProcessorCapabilities.h"
#include "VRK_ProcessorChip.h"
#include "VRK_ProcessorCollection.h"
#include "VRK_ProcessorCore.h"
#include "VRK_ProcessorCoreComponent.h"
#include "VRK_ProcessorElementCapabilities.h"
#include "VRK_ProcessorElementLocation.h"
#include "VRK_ProcessorLocation.h"
#include "VRK_RealizesProcessor.h"
#include "VRK_SPSElementFirmwareIdentity.h"
#include "VRK_SPSFirmware.h"
#include "VRK_SPSInstalledFirmwareIdentity.h"
#include "VRK_SystemPhysicalProcessor.h"
#include "VRK_SystemProcessor.h"

namespace VRK {

namespace {

// The status event of a processor in this status (0: none).
int statusEvent(operationalStatus status) {
    switch (status) {
        case OPSTATUS_PREDICTIVE_FAILURE:
            return 3;
        case OPSTATUS_ERROR:
            return 1;
        case OPSTATUS_STOPPED:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

VRKCPUProvider::VRKCPUProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    // Read once, so a later change of the setting does not reach this provider object.
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _cmpiManagedInstanceFactory();
}

VRKCPUProvider::~VRKCPUProvider() { _logger.info("dxtor()"); }

void VRKCPUProvider::_cmpiManagedInstanceFactory() {
    _logger.info("_cmpiManagedInstanceFactory");
    const std::string& ns = plugin::nameSpace;
    const CmpiCpp::CmpiObjectPath computerSystem = VRKUtil::getComputerSystemPath();
    // This one record is refilled for each processor, so its values describe the current processor
    // during a single pass of the loop below.
    CPUMRADataObject record(_logger);

    // The collection makes the processor library, owns it, and writes it
    // into `cpus` (its constructor's reference argument): set from here on.
    CPUMRA* cpus = nullptr;
    auto* collection = new VRK_ProcessorCollection(_logger, ns, cpus);
    _collection.createInstance(collection);
    // The pointer is still used after createInstance, as are those to processors, chips and cores
    // further down. The code relies on these objects living on in the collection.
    const CmpiCpp::CmpiObjectPath collectionPath = collection->getPath();
    _collection.createInstance(
        new VRK_HostedProcessorCollection(_logger, ns, computerSystem, collectionPath));

    // The first record is read ahead of the loop because the firmware version is taken from it.
    // The firmware instance is thus made at most once, and not at all when the record has no
    // version; rc is kept for the loop's first test.
    int rc = cpus->getFirstData(false, record);
    std::string version;
    if (record.getSPSFirmwareVersion(version) == 0) {
        auto* firmware = new VRK_SPSFirmware(_logger, ns, version);
        _collection.createInstance(firmware);
        _collection.createInstance(new VRK_SPSElementFirmwareIdentity(_logger, ns, computerSystem, firmware));
        _collection.createInstance(
            new VRK_SPSInstalledFirmwareIdentity(_logger, ns, firmware, computerSystem));
    }

    const bool partitionable = VRKPhysloc::isKorrowind();
    std::set<std::string> kinds;  // of the chips made so far
    while (rc == 0) {
        unsigned int n = 0;
        // A processor whose number cannot be read is treated as number 0, whatever the failed call
        // left in n.
        if (record.getProcNumber(n) != 0) n = 0;
        const int proc = static_cast<int>(n);

        auto* processor = new VRK_Processor(_logger, ns, record);
        _collection.createInstance(processor);
        _collection.createInstance(new VRK_SystemProcessor(_logger, ns, processor, computerSystem));
        _collection.createInstance(
            new VRK_MemberOfProcessorCollection(_logger, ns, collectionPath, processor->getPath()));
        auto* capabilities = new VRK_ProcessorCapabilities(_logger, ns, record);
        _collection.createInstance(capabilities);
        _collection.createInstance(
            new VRK_ProcessorElementCapabilities(_logger, ns, processor, capabilities));
        const std::string kind = VRK_ProcessorChip::kindOf(record);
        // The last argument is true when an earlier chip had the same kind, since insert reports
        // false in second for a duplicate. Kinds X, X and Y give false, true, false. An empty kind
        // is neither entered in the set nor counted as a repeat.
        auto* chip = new VRK_ProcessorChip(_logger, ns, record, !kind.empty() && !kinds.insert(kind).second);
        _collection.createInstance(chip);
        _collection.createInstance(new VRK_RealizesProcessor(_logger, ns, processor, chip));
        auto* location = new VRK_ProcessorLocation(_logger, n, ns, record);
        _collection.createInstance(location);
        _collection.createInstance(new VRK_ProcessorElementLocation(_logger, ns, location, chip));

        physloc_t where = BMC_physloc_NULL;
        record.getPhysLoc(where);
        // On a partitionable system the chassis is chosen by a byte of the processor's location;
        // elsewhere there is no choice to make. If the location could not be read, the null
        // location set above supplies the byte.
        const CmpiCpp::CmpiObjectPath chassis =
            partitionable ? VRKUtil::getChassisPath(where.byte[4]) : VRKUtil::getChassisPath();
        _collection.createInstance(new VRK_SystemPhysicalProcessor(_logger, ns, chip, chassis));

        for (const CPUMRACacheObject& cache : record.caches) {
            auto* memory = new VRK_CacheMemory(_logger, ns, record, cache);
            _collection.createInstance(memory);
            _collection.createInstance(
                new VRK_AssociatedProcessorCacheMemory(_logger, ns, memory, processor, cache));
        }

        unsigned int cores = 0;
        const int rcCores = record.getCoreCount(cores);
        // Code 0 means that the count is valid. Code 1 passes without a warning, here and for the
        // threads below, and other codes are logged. The processor's own instances are kept in all
        // of these cases.
        if (rcCores == 0) {
            for (unsigned int j = 1; j <= cores; ++j) {
                auto* core = new VRK_ProcessorCore(_logger, ns, record, static_cast<int>(j));
                _collection.createInstance(core);
                _collection.createInstance(new VRK_ProcessorCoreComponent(_logger, ns, core, processor));
                unsigned int threads = 0;
                const int rcThreads = record.getThreadCount(threads);
                if (rcThreads == 0) {
                    // Threads must divide evenly among the cores, or none are made. With 4 cores,
                    // 8 threads give 2 per core, while 2 or 6 threads lead to a warning and cores
                    // without threads. The division cannot be by zero, because this loop body runs
                    // only when cores is at least 1.
                    if (threads < cores) {
                        _logger.warn(
                            "threads per processor is less than max cores! threads: %d maxcores: %d proc: %d",
                            static_cast<int>(threads), static_cast<int>(cores), proc);
                    } else if (threads % cores != 0) {
                        _logger.warn("threads %% cores != 0, threads: %d cores: %d proc: %d",
                                     static_cast<int>(threads), static_cast<int>(cores), proc);
                    } else {
                        for (unsigned int k = 1; k <= threads / cores; ++k) {
                            // Both numbers start at 1, and the thread number starts again for each
                            // core: 2 cores with 4 threads give (1,1), (1,2), (2,1) and (2,2).
                            auto* thread = new VRK_HardwareThread(_logger, ns, record, static_cast<int>(j),
                                                                  static_cast<int>(k));
                            _collection.createInstance(thread);
                            _collection.createInstance(new VRK_HWThreadComponent(_logger, ns, core, thread));
                        }
                    }
                } else if (rcThreads != 1) {
                    _logger.warn("failed to access threads on processor: %d", proc);
                }
            }
        } else if (rcCores != 1) {
            _logger.warn("failed to access cores on processor: %d", proc);
        }
        // Any code other than 0 ends the walk; the instances made so far stay.
        rc = cpus->getNextData(false, record);
    }
}

void VRKCPUProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                       const CmpiCpp::CmpiName& method, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult&) {
    // Thrown, not returned, with the method's name as the message.
    throw CmpiCpp::CmpiStatus(CMPI_RC_ERR_METHOD_NOT_FOUND, method.str());
}

unsigned int VRKCPUProvider::performWork(const CmpiCpp::CmpiContext& ctx) { return _backgroundWorker(ctx); }

unsigned int VRKCPUProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    // Makes the test and the setting of a processor's sent flag one step, so overlapping runs
    // cannot both send the same event.
    std::lock_guard<std::mutex> lock(_workerMutex);
    _logger.info("::_backgroundWorker");
    _logger.info("Creating CPUIndication object");
    VRK_CPUIndication sender(_logger, plugin::nameSpace);
    _logger.info("Done creating CPUIndication object");

    // The collection does not change after construction: walking it by
    // index needs no lock.
    if (indicationsEnabled()) {
        // While indications are off this loop is skipped and no processor is marked, so trouble
        // that lasts until they are turned on is still reported then.
        for (VRK_Processor* processor : instancesOf<VRK_Processor>(_collection)) {
            unsigned int n = 0;
            processor->record().getProcNumber(n);
            operationalStatus status = OPSTATUS_UNKNOWN;
            processor->record().getOperationalStatus(status);
            const int event = statusEvent(status);
            // One flag covers all three events, and nothing in this run clears it: a processor
            // that has reported a predicted failure sends no second event when it later stops. The
            // flag is set before sending, so a send that throws is not repeated by the next run.
            if (event != 0 && !processor->statusEventSent()) {
                processor->setStatusEventSent();
                sender.sendIndication(event, static_cast<int>(n), processor->getPath().str(), ctx,
                                      event == 3 ? processor : nullptr);
            }
            _logger.info("checking CPU status id: %d status : %d", static_cast<int>(n),
                         static_cast<int>(status));
        }
        // The heartbeat belongs to no processor and has no sent flag, so it goes out on each run
        // while indications are on.
        if (_heartbeatEnabled) sender.sendIndication(100, 0, "", ctx, nullptr);
    }

    // Outside the test for indications, so the status is posted even when no events may be sent.
    for (VRK_ProcessorCollection* collection : instancesOf<VRK_ProcessorCollection>(_collection))
        VRKUtil::postStatus(_logger, ctx, collection->getInstance());
    return 0;
}

}  // namespace VRK
