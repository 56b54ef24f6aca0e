#include "FCHBAAdapterView.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKPhysloc.h"

namespace VRK {

FCHBAAdapterView::FCHBAAdapterView(Logger& logger, const std::string& nameSpace, const std::string& className,
                                   int adapterNumber, FcHbaAdapter* adapter)
    : _nameSpace(nameSpace),
      _adapterNumber(adapterNumber),
      _logger(logger),
      _adapter(adapter),
      _className(className) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
}

// The adapter belongs to the provider, which deletes it first.
FCHBAAdapterView::~FCHBAAdapterView() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName FCHBAAdapterView::getClassName() { return CmpiCpp::CmpiName(_className); }

CmpiCpp::CmpiObjectPath FCHBAAdapterView::newPath() const { return newLocalPath(_nameSpace, _className); }

std::string FCHBAAdapterView::deviceIdentifier() const {
    return _adapter->nodeWWNtoString() + ":" + _adapter->getSerialNumber() + ":" +
           std::to_string(_adapterNumber);
}

std::string FCHBAAdapterView::packageTag() const {
    return _adapter->nodeWWNtoString() + ":" + std::to_string(_adapterNumber);
}

std::string FCHBAAdapterView::identityKey() const {
    return "QZX:" + _adapter->nodeWWNtoString() + ":" + std::to_string(_adapterNumber);
}

std::string FCHBAAdapterView::familyValue() const { return "QZX:" + _adapter->getModelDescription(); }

CmpiCpp::CmpiArray FCHBAAdapterView::identityInfoTypes() {
    return stringArray(localBroker(), {"CIM:SoftwareFamily", "QZX:SoftwareCategory"});
}

std::string FCHBAAdapterView::locationText(const FcHbaAdapter& adapter) {
    return "PCI " + VRKPhysloc::physlocToHWLocation(adapter.getPhysloc());
}

}  // namespace VRK
