// Result sinks handed to the provider faces.  deliver() is virtual, so a
// derived sink can alter what passes through it and hand it on to the sink
// it was made from.
#pragma once

#include <cmpift.h>

#include "CmpiArgs.h"
#include "CmpiData.h"
#include "CmpiInstance.h"
#include "CmpiName.h"
#include "CmpiObjectPath.h"

namespace CmpiCpp {

class CmpiInstanceResult {
public:
    // With no C result, deliver() throws (a derived sink collects itself).
    explicit CmpiInstanceResult(const CMPIResult* result = nullptr) : _result(result) {}
    CmpiInstanceResult(const CmpiInstanceResult&) = default;
    CmpiInstanceResult& operator=(const CmpiInstanceResult&) = default;
    virtual ~CmpiInstanceResult() = default;

    virtual void deliver(const CmpiInstance& instance);

    const CMPIResult* toCMPI() const { return _result; }

private:
    const CMPIResult* _result;
};

class CmpiObjectPathResult {
public:
    explicit CmpiObjectPathResult(const CMPIResult* result = nullptr) : _result(result) {}
    CmpiObjectPathResult(const CmpiObjectPathResult&) = default;
    CmpiObjectPathResult& operator=(const CmpiObjectPathResult&) = default;
    virtual ~CmpiObjectPathResult() = default;

    virtual void deliver(const CmpiObjectPath& path);

    const CMPIResult* toCMPI() const { return _result; }

private:
    const CMPIResult* _result;
};

// The return value of a method goes to the C result; out-parameters go to
// the out-argument list.
class CmpiMethodResult {
public:
    explicit CmpiMethodResult(const CMPIResult* result = nullptr, CMPIArgs* outArgs = nullptr)
        : _result(result), _outArgs(outArgs) {}
    CmpiMethodResult(const CmpiMethodResult&) = default;
    CmpiMethodResult& operator=(const CmpiMethodResult&) = default;
    virtual ~CmpiMethodResult() = default;

    // The return value (uint32 in every method of the suite).
    virtual void deliver(unsigned int returnValue);
    // A return value of any other type.
    virtual void deliver(const CmpiData& returnValue);
    // Out-parameters.
    virtual void deliver(const CmpiName& name, const CmpiObjectPath& value);
    virtual void deliver(const CmpiName& name, const CmpiData& value);

    const CMPIResult* toCMPI() const { return _result; }
    CMPIArgs* outArgs() const { return _outArgs; }

private:
    const CMPIResult* _result;
    CMPIArgs* _outArgs;
};

}  // namespace CmpiCpp
