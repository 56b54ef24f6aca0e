// CmpiBroker and CmpiContext: the object manager's broker and a request's
// context, as raw handles (neither owns what it wraps).
#pragma once

#include <cmpift.h>

namespace CmpiCpp {

class CmpiBroker {
public:
    CmpiBroker(const CMPIBroker* broker = nullptr) : _broker(broker) {}
    const CMPIBroker* toCMPI() const { return _broker; }
    bool valid() const { return _broker != nullptr; }

private:
    const CMPIBroker* _broker;
};

class CmpiContext {
public:
    CmpiContext(const CMPIContext* context = nullptr) : _context(context) {}
    const CMPIContext* toCMPI() const { return _context; }

private:
    const CMPIContext* _context;
};

}  // namespace CmpiCpp
