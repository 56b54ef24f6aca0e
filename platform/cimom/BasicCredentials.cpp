/*
 * Turns an Authorization header into a user name and password, or into the reason there are none.
 * parseAuthorization splits off the scheme, decodes the token, divides it at the colon and checks
 * both halves before it hands anything out. Text that a client chose goes through shownUserName
 * before it is put in a log line.
 */
#include "BasicCredentials.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

namespace vrkcimom::cimxml {

namespace {

// "=" gives -1 like any foreign character, so padding before the last two places makes the decoder
// refuse the text.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

// Strict base64: whole groups of four, "=" only as the last one or two
// characters; false for anything else.
bool decodeBase64(const std::string& in, std::string& out) {
    if (in.empty() || in.size() % 4 != 0) return false;
    std::size_t pad = 0;
    if (in.back() == '=') pad = in[in.size() - 2] == '=' ? 2 : 1;
    out.clear();
    unsigned bits = 0;
    int held = 0;
    for (std::size_t i = 0; i < in.size() - pad; ++i) {
        int d = base64Digit(in[i]);
        if (d < 0) return false;
        // For "QQ==" both digits are 16: bits becomes 16 * 64 + 16 = 1040 with 12 bits held, 1040
        // >> 4 gives 65 ("A"), and the 4 bits left over are zero.
        bits = (bits << 6) | static_cast<unsigned>(d);
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    // The bits left over by the padding must be zero.
    return (bits & ((1u << held) - 1)) == 0;
}

bool hasControl(const std::string& s) {
    return std::any_of(s.begin(), s.end(), [](char c) {
        // Without the cast a byte from 0x80 up could be negative where char is signed, and would
        // pass for a control character.
        auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F;
    });
}

void wipe(std::string& s) {
    std::fill(s.begin(), s.end(), '\0');
    s.clear();
}

}  // namespace

BasicCredentials::~BasicCredentials() { wipe(password); }

ParsedCredentials parseAuthorization(const char* header) {
    ParsedCredentials out;
    if (!header) return out;
    // From here on a header exists, so each early return reports Unusable; None is left for a null
    // header.
    out.kind = CredentialsKind::Unusable;
    std::string value = header;
    std::size_t start = value.find_first_not_of(" \t");
    std::size_t gap = value.find_first_of(" \t", start);
    if (start == std::string::npos || gap == std::string::npos) return out;
    std::string scheme = value.substr(start, gap - start);
    // The length is compared first because strncasecmp looks at five characters and would also
    // accept a longer word that begins with "basic".
    if (scheme.size() != 5 || strncasecmp(scheme.c_str(), "basic", 5) != 0) return out;
    std::size_t token = value.find_first_not_of(" \t", gap);
    if (token == std::string::npos) return out;
    std::size_t end = value.find_last_not_of(" \t");
    std::string decoded;
    bool ok = decodeBase64(value.substr(token, end + 1 - token), decoded);
    // The first colon divides the halves, so "a:b:c" is user "a" with password "b:c". A failed
    // decode can leave partial text here, hence the test of ok below.
    std::size_t colon = decoded.find(':');
    if (ok && colon != std::string::npos) {
        BasicCredentials c;
        c.user = decoded.substr(0, colon);
        c.password = decoded.substr(colon + 1);
        // An empty user name is refused, while an empty password, as in "bob:", is accepted.
        if (!c.user.empty() && !hasControl(c.user) && !hasControl(c.password)) {
            out.kind = CredentialsKind::Basic;
            out.basic = std::move(c);
        }
    }
    wipe(decoded);
    wipe(value);
    return out;
}

std::string shownUserName(const std::string& name) {
    std::string out;
    for (char c : name.substr(0, 64)) {
        auto u = static_cast<unsigned char>(c);
        out += u >= 0x20 && u < 0x7F ? c : '?';
    }
    if (name.size() > 64) out += "...";
    return out;
}

}  // namespace vrkcimom::cimxml
