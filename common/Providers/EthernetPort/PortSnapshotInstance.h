// The constructor, destructor and class name of the endpoint classes, which
// keep a copy of their port's record and the number the factory gave them.
#pragma once

#define VRK_ETHERNET_PORT_SNAPSHOT(Class)                                                                   \
    Class::Class(Logger& logger, const std::string& nameSpace, const int& number, const EthernetPort& port) \
        : _nameSpace(nameSpace), _logger(logger), _instanceNumber(number), _port(port) {                    \
        _logger.appendLogSource(":" #Class);                                                                \
        _logger.info("cxtor()");                                                                            \
    }                                                                                                       \
    Class::~Class() { _logger.info("dxtor()"); }                                                            \
    CmpiCpp::CmpiName Class::getClassName() { return CmpiCpp::CmpiName(#Class); }
