/*
 * Builds the key texts, object path and shared identity data for the classes that publish one
 * Fibre Channel adapter. Derived classes pass in the adapter and its number, and the text methods
 * read the adapter afresh at each call, so it must still exist whenever one of them runs.
 */
#include "FCHBAAdapterView.h"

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
    // The source is extended before the first message, so "cxtor()" already carries the class
    // name. _logger is a copy, so the caller's logger keeps its own source.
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

// Nothing here depends on the class, so views of the same adapter and number return the same key.
std::string FCHBAAdapterView::identityKey() const {
    return "QZX:" + _adapter->nodeWWNtoString() + ":" + std::to_string(_adapterNumber);
}

// Fills in the common fields and returns a separate object, which the caller can complete without
// affecting the other identities.
SoftwareIdentity FCHBAAdapterView::identity(const std::string& caption, int classification,
                                            const std::string& category) const {
    SoftwareIdentity shown;
    shown.caption = shown.elementName = caption;
    shown.classificationDescriptions = {caption};
    shown.name = _adapter->nodeWWNtoString();
    shown.manufacturer = _adapter->getManufacturer();
    shown.classifications = {classification};
    shown.setFamily(_adapter->getModelDescription(), category);
    return shown;
}

// Static and given the adapter, so it can be used without a view object.
std::string FCHBAAdapterView::locationText(const FcHbaAdapter& adapter) {
    return "PCI " + VRKPhysloc::physlocToHWLocation(adapter.getPhysloc());
}

}  // namespace VRK
