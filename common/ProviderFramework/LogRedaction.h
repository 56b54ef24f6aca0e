// Texts for log lines and published values that may carry secrets.  A URI's
// password ("user:pw@" in its authority) and the value of an argument whose
// name says it holds a secret are replaced by "***".
#pragma once

#include <string>

#include "CmpiArgs.h"

namespace VRK {

// Every URI inside `text` with its password replaced by "***".  A URI runs
// from its scheme to the next blank, quote, brace or angle bracket, or to
// the scheme of the next URI; a password may hold "/", "#" or "@".
std::string redactUriPasswords(const std::string& text);
// `uri` without its password ("https://user:pw@host/" -> "https://user@host/"),
// for values published to clients.
std::string withoutUriPassword(const std::string& uri);
// True for an argument or property name that says it holds a secret:
// password, passwd, passphrase, secret, token, credential or key, in any
// case, anywhere in the name.
bool namesASecret(const std::string& name);
// "{name=value,...}" of a method's arguments, redacted.
std::string argumentText(const CmpiCpp::CmpiArgs& args);

}  // namespace VRK
