// A client's subscription to the indications of one class, made through the
// host's root/interop repository as a client makes it.
#pragma once

#include <string>

#include "Host.h"

namespace vrktest {

// A filter on every indication of `indicationClass` in root/qzx, a handler
// on the loopback interface (where nothing listens: no test that uses it
// exports indications), and the subscription that joins them, named
// on the system `systemName`.  Returns once the host has activated the
// filter on the providers of that class.
void subscribe(vrkcimom::Host& host, const std::string& systemName, const std::string& indicationClass);

}  // namespace vrktest
