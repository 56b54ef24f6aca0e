/*
 * Fills the provider's collection once, at construction, and answers the method calls. The
 * constructor makes both data adapters and hands them to the factory function, which puts the
 * instances into _collection. performWork() passes on to the worker, which tries a heart beat when
 * indications are on.
 */
#include "VRKPCIProvider.h"

#include "PCIInstanceFactory.h"
#include "PluginGlobals.h"
#include "VRKPhysloc.h"
#include "VRKUtil.h"
#include "VRK_PCIIndication.h"

namespace VRK {

VRKPCIProvider::VRKPCIProvider(const CmpiCpp::CmpiBroker& broker, Logger& logger)
    : CollectionProvider(broker, logger) {
    _heartbeatEnabled = VRKUtil::HeartBeatIndicationsEnabled();
    _logger.info("cxtor()");
    _pciDevMRA.reset(pciDeviceMRAFactory(_logger));
    _pciSlotMRA.reset(pciSlotMRAFactory(_logger));
    // Both adapters must be made before this call: it gets raw pointers, while the unique_ptr
    // members keep the ownership.
    pci::fillPCICollection(_logger, plugin::nameSpace, _collection, _pciDevMRA.get(), _pciSlotMRA.get(),
                           VRKPhysloc::isKorrowind());
}

VRKPCIProvider::~VRKPCIProvider() { _logger.info("dxtor() unloading provider"); }

void VRKPCIProvider::invokeOtherMethod(const CmpiCpp::CmpiContext&, const CmpiCpp::CmpiObjectPath&,
                                       const CmpiCpp::CmpiName&, const CmpiCpp::CmpiArgs&,
                                       CmpiCpp::CmpiMethodResult& result) {
    result.deliver(1u);
}

unsigned int VRKPCIProvider::performWork(const CmpiCpp::CmpiContext& ctx) { return _backgroundWorker(ctx); }

unsigned int VRKPCIProvider::_backgroundWorker(const CmpiCpp::CmpiContext& ctx) {
    _logger.info("::_backgroundWorker");
    // _heartbeatEnabled was read once, in the constructor; indicationsEnabled() is asked again on
    // each pass.
    if (indicationsEnabled() && _heartbeatEnabled) {
        _logger.info("Creating PCIIndication object");
        VRK_PCIIndication sender(_logger, plugin::nameSpace);
        _logger.info("Done creating PCIIndication object");
        sender.sendIndication(100, "", "heartbeat baby", ctx);
    }
    return 0;
}

}  // namespace VRK
