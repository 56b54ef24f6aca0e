// Fetching an update package and its detached signature over "http://"
// with libcurl.  At most ten redirects are followed, to any host, over
// http or https only, and never from https back to http.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "InstallerSettings.h"
#include "Logger.h"

namespace VRK {
namespace wz {

// Fetches `uri` into `packageFile` and the URI with ".sig" appended to its
// path into `packageFile` + ".sig" (both mapped paths).  Code 0 and "OK"
// when both are there; otherwise 500 with the reason, and neither file is
// left.  A true `stop` ends the transfer early.
void downloadPackage(Logger& logger, const std::string& uri, const std::string& packageFile,
                     const std::atomic<bool>& stop, const InstallerSettings& settings, int& code,
                     std::string& text);

// The URI of the signature: ".sig" after the path, then the query if there
// is one; the fragment is left out ("http://h/p.bin?key=x#part" ->
// "http://h/p.bin.sig?key=x").
std::string signatureUri(const std::string& uri);

// The package's name in the URI: what follows the last "/" of its path,
// the query and fragment left out ("http://h/d/p.bin?key=x" -> "p.bin"), so
// nothing of a query becomes part of a file name.  Nothing when the path
// has no "/".
std::optional<std::string> packageName(const std::string& uri);

}  // namespace wz
}  // namespace VRK
