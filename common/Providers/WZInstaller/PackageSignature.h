// The detached signature of an update package: SHA-256, checked with the
// public keys in "/etc/cim/VRKWZInstaller/trusted/" before anything from the
// package is used.  The directory and every key must be regular, of the
// plug-in's user (root on the server) and not writable by group or others;
// a key that is not, or is not RSA of 2048 bits or more or EC P-256/P-384,
// is skipped and logged.  One key that verifies is enough; anything else
// fails closed.
#pragma once

#include <string>

#include "Logger.h"

namespace VRK {
namespace wz {

extern const char* const trustedKeyDirectory;

// `packageFd` is the package, read from its start (the descriptor the
// caller goes on to unpack from, so what was checked is what is used);
// `signatureFile` is a path as given (mapped).
bool packageSignatureVerifies(Logger& logger, int packageFd, const std::string& signatureFile);

}  // namespace wz
}  // namespace VRK
