#include "FCHBAPortView.h"

#include <cstring>

#include "FcHbaText.h"
#include "LocalPath.h"

namespace VRK {

FCHBAPortView::FCHBAPortView(Logger& logger, const std::string& nameSpace, const std::string& className,
                             FcHbaAdapter* adapter, unsigned int portIndex)
    : _nameSpace(nameSpace), _logger(logger), _adapter(adapter), _className(className) {
    _logger.appendLogSource(":");
    _logger.appendLogSource(_className);
    _logger.info("cxtor()");
    if (portIndex < _adapter->ports.size())
        std::memcpy(_portWWN, _adapter->ports[portIndex].getPortWWN(), sizeof _portWWN);
    _portName = fchba::wwnText(_portWWN, ":");
}

// The adapter belongs to the provider, which deletes it first.
FCHBAPortView::~FCHBAPortView() { _logger.info("dxtor()"); }

CmpiCpp::CmpiName FCHBAPortView::getClassName() { return CmpiCpp::CmpiName(_className); }

const FcHbaPort* FCHBAPortView::port() const {
    for (const FcHbaPort& p : _adapter->ports)
        if (std::memcmp(p.getPortWWN(), _portWWN, sizeof _portWWN) == 0) return &p;
    return nullptr;
}

std::string FCHBAPortView::nodePortName() const {
    return "QZX:" + _adapter->nodeWWNtoString() + "-" + _portName;
}

CmpiCpp::CmpiObjectPath FCHBAPortView::newPath() const { return newLocalPath(_nameSpace, _className); }

}  // namespace VRK
