// A broker for the profile-registration tests whose enumeration up-calls
// answer per class: with one instance, with none, or with a failure.  Every
// class asked is recorded.  Installs itself (VRKUtil::setBroker) and the
// host name "testhost" for its life.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "CmpiBroker.h"

namespace vrktest {

struct ProbeAnswer {
    enum Kind { Instance, Empty, Fail } kind = Empty;
    int rc = 0;
    std::string message;
};

class ProbeBroker {
public:
    ProbeBroker();
    ~ProbeBroker();
    ProbeBroker(const ProbeBroker&) = delete;
    ProbeBroker& operator=(const ProbeBroker&) = delete;

    CmpiCpp::CmpiBroker broker() const;
    void answer(const std::string& className, ProbeAnswer a);
    std::vector<std::string> asked() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

}  // namespace vrktest
