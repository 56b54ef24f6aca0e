// `cimhost serve`: the CIM-XML server over a host until a signal stops it.
// It lives in its own library (libvrkcimxml), which cimhost loads only to
// serve: the HTTP, XML and password libraries under it stay out of every
// other run of cimhost.
#pragma once

#include <string>

namespace vrkcimom {
class Host;
}

namespace vrkcimom::cimxml {

struct ServeOptions {
    unsigned port = 5988;
    std::string usersFile;
};

}  // namespace vrkcimom::cimxml

// Serves until SIGINT or SIGTERM; writes one line with the address to
// stdout once it listens.  Returns 0, or 1 with the reason in `error`.
// cimhost finds it with dlsym by its C name, which carries no signature
// (its parameters are C++ types): the caller's type is this declaration's,
// so that both sides stay in step.
extern "C" int vrkcimxml_serve(vrkcimom::Host* host, const vrkcimom::cimxml::ServeOptions* options,
                               std::string* error);
using VrkCimXmlServe = decltype(&vrkcimxml_serve);
