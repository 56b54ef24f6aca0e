// The CMPI code with which a request through the host failed.
#pragma once

#include "Host.h"

namespace vrktest {

// The CMPI code of a failed request, or 0 when it succeeded.
template <typename Fn>
int failureCode(Fn&& request) {
    try {
        request();
    } catch (const vrkcimom::HostError& error) {
        return error.rc();
    }
    return 0;
}

}  // namespace vrktest
