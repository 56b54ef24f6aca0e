// The base server's instance factory: fills the provider's collection from
// the computer-system and system-firmware data libraries.
#include <memory>
#include <new>
#include <vector>

#include "CmpiCpp.h"
#include "PluginGlobals.h"
#include "SFWMRA.h"
#include "VRKBaseServerProvider.h"
#include "VRKUtil.h"
#include "VRK_AggregateProduct.h"
#include "VRK_CPLDElementFirmwareIdentity.h"
#include "VRK_CPLDFirmware.h"
#include "VRK_CPLDInstalledFirmwareIdentity.h"
#include "VRK_ComputerSystem.h"
#include "VRK_ComputerSystemChassis.h"
#include "VRK_ComputerSystemPackage.h"
#include "VRK_InstalledOS.h"
#include "VRK_OperatingSystem.h"
#include "VRK_ProductParentChild.h"
#include "VRK_RunningOS.h"
#include "VRK_ServerProduct.h"
#include "VRK_ServerProductPhysicalComponent.h"
#include "VRK_SystemElementFirmwareIdentity.h"
#include "VRK_SystemFirmware.h"
#include "VRK_SystemInstalledFirmwareIdentity.h"
#include "VRK_VRKInstalledSoftwareIdentity.h"
#include "VRK_VRKSoftwareIdentity.h"

namespace VRK {

namespace {
// Each text is both logged and thrown, so the client's error and the log entry read alike.
const char objectsFailed[] = "_cmpiManagedInstanceFactory failed to create objects!";
const char firmwareFailed[] = "_cmpiManagedInstanceFactory failed to create firmware objects!";
}  // namespace

// Looks for the identity until a caption has been found and then keeps it; while the caption is
// empty, each call with a context queries again.
void VRKBaseServerProvider::_readHypervisorIdentity(const CmpiCpp::CmpiContext& ctx) {
    if (!_hostOSCaption.empty()) return;
    try {
        CmpiCpp::CmpiMBService service(getBroker(), _logger);
        CmpiCpp::CmpiObjectPath path =
            CmpiCpp::makeCmpiObjectPath(getBroker(), "root/cimv2", "VMware_HypervisorSoftwareIdentity");
        CmpiCpp::CmpiEnumeration identities = service.enumInstances(ctx, path, nullptr);
        while (identities.hasNext()) {
            CmpiCpp::CmpiInstance identity = identities.getNext();
            const std::string caption = identity.getProperty("ElementName").str();
            // The alternate boot bank holds the image the host did not boot.
            if (caption.find("Alt Boot Bank") != std::string::npos) continue;
            _hostOSCaption = caption;
            _lastBootUpTime = identity.getProperty("LastStartTime").str();
            _logger.info("VMware Caption: %s, Last Boot Up Time: %s", _hostOSCaption.c_str(),
                         _lastBootUpTime.c_str());
            break;
        }
    } catch (...) {
        // The identity is optional, so no failure leaves this method. Both fields are cleared
        // together: if reading LastStartTime throws, the caption is already set, and keeping it
        // would make the next call return early without a boot time.
        _hostOSCaption.clear();
        _lastBootUpTime.clear();
    }
}

// Fills the collection in two independent halves: the computer-system objects, then the firmware
// objects. If the computer-system data cannot be read, that is logged and the firmware half still
// runs; running out of memory in either half ends the call with a CMPI error.
void VRKBaseServerProvider::_cmpiManagedInstanceFactory(const CmpiCpp::CmpiContext* ctx) {
    _logger.info("_cmpiManagedInstanceFactory");
    ComputerSystemMRADataObject csData(_logger);
    // Without a context no query can be made, so the data object keeps its own defaults for boot
    // time and caption.
    if (ctx) {
        _readHypervisorIdentity(*ctx);
        // Without the hypervisor's identity there is no boot time: 0 stands,
        // rather than failing every request on an empty text.
        if (!_lastBootUpTime.empty())
            csData.setLastBootUpTime(CmpiCpp::makeCmpiDateTime(getBroker(), _lastBootUpTime).getTimeT());
        csData.setHostOSCaption(_hostOSCaption);
    }

    // Emptied first so that the old reader is destroyed before the factory makes the new one; a
    // single reset would create the new one while the old still existed.
    _computerSystemMRA.reset();
    _computerSystemMRA.reset(computerSystemMRAFactory(_logger));
    if (!_computerSystemMRA) {
        _logger.error("failed to create _computerSystemMRA from factory!");
    } else if (_computerSystemMRA->getFirstData(false, csData) != 0) {
        _logger.error("failed to _computerSystemMRA::getFirstData()");
    } else {
        // These values go into members because later steps use them: the CPLD versions, the flag
        // and the product name are read again when the firmware instances are made.
        csData.getShutdownCause(_shutdownCause);
        csData.getPostErrOccurred(_postErrorOccurred);
        csData.getCPLDFirmwareVersion(_cpldVersions, _cpldFlag);
        csData.getSystemProductName(_systemProductName);
        // The code and message lists are read only if an error occurred; otherwise these two
        // members are left as they were.
        if (_postErrorOccurred) {
            _logger.info("Getting post error information");
            csData.getPostErrorCodes(_postErrorCodes);
            csData.getPostErrorMessages(_postErrorMessages);
        }
        try {
            _createComputerSystemObjects(csData);
        } catch (const std::bad_alloc&) {
            _logger.error("%s", objectsFailed);
            // Only an allocation failure is turned into a CMPI status here; other exceptions pass
            // through unchanged. Instances already added are not taken out of the collection.
            throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, objectsFailed);
        }
    }

    try {
        _createFirmwareObjects();
    } catch (const std::bad_alloc&) {
        _logger.error("%s", firmwareFailed);
        throw CmpiCpp::CmpiStatus(CMPI_RC_ERROR_SYSTEM, firmwareFailed);
    }
}

// Objects are made before the associations that join them, since an association's constructor
// takes pointers to its ends or their paths. A new object that others refer to must therefore stay
// ahead of them.
void VRKBaseServerProvider::_createComputerSystemObjects(const ComputerSystemMRADataObject& data) {
    const std::string& ns = plugin::nameSpace;
    // The parameter is const, so the work is done on a local copy that can be modified.
    ComputerSystemMRADataObject csData(data);
    // The pointer is borrowed: the reader still belongs to _computerSystemMRA.
    auto* computerSystem = new VRK_ComputerSystem(_logger, ns, csData, _computerSystemMRA.get());
    _collection.createInstance(computerSystem);
    auto* operatingSystem = new VRK_OperatingSystem(_logger, ns, csData);
    _collection.createInstance(operatingSystem);
    _collection.createInstance(new VRK_RunningOS(_logger, ns, operatingSystem, computerSystem));
    _collection.createInstance(new VRK_InstalledOS(_logger, ns, operatingSystem, computerSystem));

    // Stays false, giving the single-chassis branch, if the getter does not set it.
    bool partitionable = false;
    csData.get_isKorrowind(partitionable);
    ComputerSystemChassisMRADataObject chassisData(_logger);
    if (partitionable) {
        auto* aggregate = new VRK_AggregateProduct(_logger, ns, csData);
        _collection.createInstance(aggregate);
        int rc = _computerSystemMRA->getFirstBladeData(false, chassisData);
        _logger.info("_computerSystemMRA->getFirstBladeData status %d (success %d)", rc, 0);
        std::vector<ComputerSystemChassisMRADataObject> blades;
        // One pass per blade until the reader returns a nonzero code. If the first read already
        // fails, only the aggregate product is added and no chassis.
        while (rc == 0) {
            auto* chassis = new VRK_ComputerSystemChassis(_logger, ns, chassisData, csData);
            _collection.createInstance(chassis);
            _collection.createInstance(
                new VRK_ComputerSystemPackage(_logger, ns, chassis, computerSystem, csData));
            // `blades` holds only the earlier blades at this point, and its size gives the number:
            // the first product gets 1 and an empty list, the second gets 2 and a list of one.
            auto* product = new VRK_ServerProduct(_logger, ns, csData, chassisData,
                                                  static_cast<int>(blades.size()) + 1, blades);
            // Must follow the product's construction, or the blade would be in its own list, and
            // come before the next read, which overwrites chassisData.
            blades.push_back(chassisData);
            _collection.createInstance(product);
            _collection.createInstance(
                new VRK_ServerProductPhysicalComponent(_logger, ns, chassis->getPath(), product->getPath()));
            _collection.createInstance(
                new VRK_ProductParentChild(_logger, ns, product->getPath(), aggregate->getPath()));
            rc = _computerSystemMRA->getNextBladeData(false, chassisData);
        }
    } else {
        // No chassis data was read on this branch, so the chassis gets chassisData as it was
        // constructed.
        auto* chassis = new VRK_ComputerSystemChassis(_logger, ns, chassisData, csData);
        _collection.createInstance(chassis);
        _collection.createInstance(
            new VRK_ComputerSystemPackage(_logger, ns, chassis, computerSystem, csData));
    }

    auto* software = new VRK_VRKSoftwareIdentity(_logger, ns, csData);
    _collection.createInstance(software);
    _collection.createInstance(new VRK_VRKInstalledSoftwareIdentity(_logger, ns, software, computerSystem));

    // The factory normally has the versions already. An empty list is read once more, and if that
    // fails it is cleared, so the loop below adds nothing.
    if (_cpldVersions.empty() && csData.getCPLDFirmwareVersion(_cpldVersions, _cpldFlag) != 0)
        _cpldVersions.clear();
    // CPLD firmware is numbered from 0, unlike the system firmware images, which start at 1.
    for (uint32_t i = 0; i < _cpldVersions.size(); ++i) {
        auto* firmware =
            new VRK_CPLDFirmware(_logger, ns, _cpldVersions[i], i, _cpldFlag, _systemProductName);
        _collection.createInstance(firmware);
        _collection.createInstance(
            new VRK_CPLDElementFirmwareIdentity(_logger, ns, computerSystem, firmware));
        _collection.createInstance(
            new VRK_CPLDInstalledFirmwareIdentity(_logger, ns, firmware, computerSystem));
    }
}

// Uses a reader of its own and VRKUtil's computer-system path instead of the instance, so it works
// even when the computer-system half added nothing.
void VRKBaseServerProvider::_createFirmwareObjects() {
    const std::string& ns = plugin::nameSpace;
    SFWMRADataObject firmwareData(_logger);
    // Owned only for this call: the reader is freed on return, also when an exception is thrown.
    std::unique_ptr<SFWMRA> firmware(sfwMRAFactory(_logger));
    if (!firmware) {
        _logger.error("failed to create System Firmware MRA from factory!");
        return;
    }
    int index = 1;
    // The same data object is refilled for each image, so everything made from it has to be built
    // before the next read. A nonzero code ends the loop, whether at the end of the data or on an
    // error.
    for (int rc = firmware->getFirstData(&firmwareData); rc == 0; rc = firmware->getNextData(&firmwareData)) {
        auto* image = new VRK_SystemFirmware(_logger, ns, firmwareData, index);
        _collection.createInstance(image);
        // Both associations use the image's path, so the image has to exist first.
        _collection.createInstance(new VRK_SystemElementFirmwareIdentity(
            _logger, ns, firmwareData, VRKUtil::getComputerSystemPath(), image->getPath()));
        _collection.createInstance(new VRK_SystemInstalledFirmwareIdentity(
            _logger, ns, VRKUtil::getComputerSystemPath(), image->getPath()));
        ++index;
    }
}

}  // namespace VRK
