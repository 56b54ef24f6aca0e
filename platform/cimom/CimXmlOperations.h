// CIM operations carried out on the host: a decoded request in, the whole
// response message out.  Whatever the providers or the request get wrong
// becomes the protocol's ERROR element; nothing here throws.
#pragma once

#include <string>

#include "CimXmlRequest.h"

namespace vrkcimom {
class Host;
}

namespace vrkcimom::cimxml {

// `principal`: the request's user ("" for the host's default); `hostName`:
// the host named in the paths of the answer.  A request of
// kAnonymousPrincipal only reads: any other call answers
// CIM_ERR_ACCESS_DENIED and reaches no provider.
std::string carryOut(Host& host, const Request& request, const std::string& principal,
                     const std::string& hostName);

}  // namespace vrkcimom::cimxml
