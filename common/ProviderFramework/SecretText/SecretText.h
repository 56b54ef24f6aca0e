// Texts that may carry secrets, for log lines, records and published
// values: a URI's password ("user:pw@" in its authority) anywhere in a
// text, the value of a "name=value" whose name says it holds a secret (in
// a URI's query or anywhere else in a text), and the names of arguments and
// properties that hold a secret.
//
// A static library of its own, linked by the provider framework and by the
// host, which do not load each other; it keeps no state but a table of
// libcurl's URL functions, filled at the first URI that needs it.
#pragma once

#include <string>

namespace VRK {

// `text` with every secret in it replaced by "***": the password of every
// URI inside it, and the value of every "name=value" whose name says it
// holds a secret (namesASecret: "?token=...", "password=...").  A URI runs
// from its scheme to the next blank, quote, brace or angle bracket, or to
// the scheme of the next URI; a password may hold "/", "#" or "@".  Such a
// value runs to the next blank, quote, brace, angle bracket, "&" or ";".
std::string redactUriPasswords(const std::string& text);
// `uri` without its password ("https://user:pw@host/" -> "https://user@host/"),
// and its secret values masked as redactUriPasswords masks them, for values
// published to clients.
std::string withoutUriPassword(const std::string& uri);
// True for an argument or property name that says it holds a secret:
// password, passwd, passphrase, secret, token, credential, key or community
// anywhere in the name, or the word pin or auth in it ("UserPin",
// "SNMPAuth", "auth_key"; not "Shipping" or "Author"), in any case.
bool namesASecret(const std::string& name);

}  // namespace VRK
