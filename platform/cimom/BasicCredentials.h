// The user name and password of an HTTP "Authorization: Basic ..." header.
//
// The scheme name is matched without regard to case, the credentials are
// strict base64 of "user:password", and neither half may hold a control
// character (a NUL included): a password is compared whole, never up to a
// byte that a C string would stop at.
#pragma once

#include <optional>
#include <string>

namespace vrkcimom::cimxml {

struct BasicCredentials {
    std::string user;
    std::string password;
    ~BasicCredentials();  // the password is wiped
};

enum class CredentialsKind {
    None,     // no Authorization header
    Basic,    // well-formed Basic credentials
    Unusable  // another scheme, bad base64, no ":", a control character
};

struct ParsedCredentials {
    CredentialsKind kind = CredentialsKind::None;
    std::optional<BasicCredentials> basic;
};

// `header` is the Authorization header's value, null when there is none.
ParsedCredentials parseAuthorization(const char* header);

// A user name as a log line may show it: control characters and bytes
// outside printable ASCII as "?", cut at 64 characters.
std::string shownUserName(const std::string& name);

}  // namespace vrkcimom::cimxml
