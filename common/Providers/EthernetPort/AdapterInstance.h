// The constructor, destructor and class name every per-adapter class of the
// plug-in shares (a copy of the adapter record, the adapter's number).
#pragma once

#define VRK_ETHERNET_ADAPTER_INSTANCE(Class)                                                          \
    Class::Class(Logger& logger, const std::string& nameSpace, const int& adapterNumber,              \
                 const EthernetAdapterDataObject& adapter)                                            \
        : _nameSpace(nameSpace), _logger(logger), _instanceNumber(adapterNumber), _adapter(adapter) { \
        _logger.appendLogSource(":" #Class);                                                          \
        _logger.info("cxtor()");                                                                      \
    }                                                                                                 \
    Class::~Class() { _logger.info("dxtor()"); }                                                      \
    CmpiCpp::CmpiName Class::getClassName() { return CmpiCpp::CmpiName(#Class); }
