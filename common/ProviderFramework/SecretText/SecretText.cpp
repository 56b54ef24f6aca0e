#include "SecretText.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <vector>

#include "LazyLibrary.h"

namespace VRK {
namespace {

bool endsUri(char c) {
    return std::isspace(static_cast<unsigned char>(c)) || c == '"' || c == '\'' || c == '{' || c == '}' ||
           c == '<' || c == '>';
}

bool schemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

// Start of the scheme of the URI whose "://" is at `marker`.
std::size_t schemeStart(const std::string& text, std::size_t marker) {
    std::size_t s = marker;
    while (s > 0 && schemeChar(text[s - 1])) --s;
    return s;
}

// libcurl's URL functions, loaded at the first URI that needs them.
struct UrlParser {
    decltype(&curl_url) create = nullptr;
    decltype(&curl_url_cleanup) destroy = nullptr;
    decltype(&curl_url_set) set = nullptr;
    decltype(&curl_url_get) get = nullptr;
    decltype(&curl_free) release = nullptr;
    bool loaded = false;
};

const UrlParser& urlParser() {
    static const UrlParser parser = [] {
        UrlParser p;
        LazyLibrary lib(VRK_CURL_LIBRARY);
        lib.bind(p.create, "curl_url");
        lib.bind(p.destroy, "curl_url_cleanup");
        lib.bind(p.set, "curl_url_set");
        lib.bind(p.get, "curl_url_get");
        lib.bind(p.release, "curl_free");
        p.loaded = lib.complete();
        return p;
    }();
    return parser;
}

// Whether the URI parser finds a password in `uri`.  A URI it cannot parse
// counts as holding one: a password with a "/", "#" or "@" of its own is
// not valid URI syntax, and the caller then masks up to the last "@".
// Without the parser every candidate counts as holding one.
bool parserSeesNoPassword(const std::string& uri) {
    const UrlParser& p = urlParser();
    if (!p.loaded) return false;
    std::unique_ptr<CURLU, void (*)(CURLU*)> url(p.create(), p.destroy);
    if (!url || p.set(url.get(), CURLUPART_URL, uri.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return false;
    char* password = nullptr;
    CURLUcode rc = p.get(url.get(), CURLUPART_PASSWORD, &password, 0);
    p.release(password);
    return rc == CURLUE_NO_PASSWORD;
}

// The password of the URI whose "://" is at `marker`: [first, last) of
// `text`, empty when there is none.  `end` is where the URI ends.
struct Password {
    bool found = false;
    std::size_t first = 0, last = 0, end = 0;
};

Password findPassword(const std::string& text, std::size_t marker) {
    Password pw;
    const std::size_t authority = marker + 3;
    std::size_t end = authority;
    while (end < text.size() && !endsUri(text[end])) ++end;
    // A following URI ends this one.
    std::size_t next = text.find("://", authority);
    if (next != std::string::npos && next < end) end = std::max(authority, schemeStart(text, next));
    pw.end = end;
    // The user information ends at the last "@"; the password starts after
    // the first ":" in it.
    std::size_t at = text.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < authority || at >= end) return pw;
    std::size_t colon = text.find(':', authority);
    if (colon == std::string::npos || colon > at) return pw;
    // "https://host:8080/a@b" has a port and an "@" in its path: the parser
    // tells such URIs from those with a password.
    const std::size_t start = schemeStart(text, marker);
    if (parserSeesNoPassword(text.substr(start, end - start))) return pw;
    pw.found = true;
    pw.first = colon + 1;
    pw.last = at;
    return pw;
}

bool nameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
}

bool endsValue(char c) { return endsUri(c) || c == '&' || c == ';'; }

// `text` with the value of every "name=value" whose name says it holds a
// secret replaced by "***": a URI's query ("?token=..."), an option inside
// an argument's value ("-u password=...").  The name is the run of letters,
// digits, "_", "-" and "." before the "="; the value runs to the next
// blank, quote, brace, angle bracket, "&" or ";", so a value with a comma
// or a "#" of its own is hidden whole.
std::string redactSecretValues(const std::string& text) {
    std::string out;
    std::size_t copied = 0;
    for (std::size_t eq = text.find('='); eq != std::string::npos; eq = text.find('=', eq + 1)) {
        std::size_t name = eq;
        while (name > copied && nameChar(text[name - 1])) --name;
        if (name == eq || !namesASecret(text.substr(name, eq - name))) continue;
        std::size_t end = eq + 1;
        while (end < text.size() && !endsValue(text[end])) ++end;
        if (end == eq + 1) continue;  // nothing to hide
        out.append(text, copied, eq + 1 - copied);
        out += "***";
        copied = end;
        eq = end - 1;
    }
    if (copied == 0) return text;
    out.append(text, copied, std::string::npos);
    return out;
}

}  // namespace

std::string redactUriPasswords(const std::string& text) {
    std::string out = text;
    std::size_t from = 0;
    for (;;) {
        std::size_t marker = out.find("://", from);
        if (marker == std::string::npos) break;
        Password pw = findPassword(out, marker);
        if (pw.found) {
            out.replace(pw.first, pw.last - pw.first, "***");
            from = pw.first + 3;
        } else {
            from = std::max(pw.end, marker + 3);
        }
    }
    return redactSecretValues(out);
}

std::string withoutUriPassword(const std::string& uri) {
    std::size_t marker = uri.find("://");
    if (marker == std::string::npos) return redactSecretValues(uri);
    Password pw = findPassword(uri, marker);
    if (!pw.found) return redactSecretValues(uri);
    return redactSecretValues(uri.substr(0, pw.first - 1) + uri.substr(pw.last));
}

namespace {

// The words of a name, in lower case: split at every character that is
// no letter or digit, between letters and digits, before an upper-case
// letter that follows a lower-case one, and before the last capital of a
// run that a lower-case letter follows ("SNMPAuthKey": snmp, auth, key).
std::vector<std::string> wordsOf(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    auto end = [&] {
        if (!word.empty()) words.push_back(word);
        word.clear();
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (!std::isalnum(c)) {
            end();
            continue;
        }
        if (i > 0 && !word.empty()) {
            const auto before = static_cast<unsigned char>(name[i - 1]);
            const bool after = i + 1 < name.size() && std::islower(static_cast<unsigned char>(name[i + 1]));
            if ((std::isdigit(c) != 0) != (std::isdigit(before) != 0))
                end();
            else if (std::isupper(c) && (std::islower(before) || (std::isupper(before) && after)))
                end();
        }
        word += static_cast<char>(std::tolower(c));
    }
    end();
    return words;
}

}  // namespace

bool namesASecret(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    for (const char* part :
         {"password", "passwd", "passphrase", "secret", "token", "credential", "key", "community"})
        if (lower.find(part) != std::string::npos) return true;
    // Short words that are parts of common harmless ones ("Shipping",
    // "Author") count only as words of their own.
    for (const std::string& word : wordsOf(name))
        if (word == "pin" || word == "auth") return true;
    return false;
}

}  // namespace VRK
