#include "NameHints.h"

#include <algorithm>
#include <cctype>
#include <tuple>

#include "CimNames.h"
#include "Host.h"
#include "Utf8Text.h"

namespace vrkcimom {
namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Letters to add, remove or change to make one text the other.
std::size_t distance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

std::vector<std::string> nearestNames(const std::string& typed, const std::vector<std::string>& candidates,
                                      std::size_t most) {
    const std::string t = lower(typed);
    if (t.empty()) return {};
    // Near: a third of the letters wrong, or three for a short name.
    const std::size_t limit = std::max<std::size_t>(3, t.size() / 3);
    std::vector<std::tuple<std::size_t, std::size_t, std::string>> near;  // distance, length, name
    for (const std::string& c : candidates) {
        // Every letter beyond the candidate's length is one to remove.
        if (t.size() > c.size() + limit) continue;
        const std::string l = lower(c);
        std::size_t d = distance(t, l);
        if (t.size() >= 3 && l.find(t) != std::string::npos) d = std::min<std::size_t>(d, 2);
        if (d <= limit) near.emplace_back(d, c.size(), c);
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    std::vector<std::string> out;
    for (const auto& n : near) {
        if (out.size() == most) break;
        out.push_back(std::get<2>(n));
    }
    return out;
}

bool knownClass(const Host& host, const std::string& ns, const std::string& cls) {
    if (host.registrations().find(ns, cls)) return true;
    try {
        host.classDeclaration(ns, cls, false);
        return true;
    } catch (const HostError&) {
        return false;
    }
}

std::vector<std::string> registeredNamespaces(const Host& host) {
    std::vector<std::string> out;
    for (const Registration& r : host.registrations().all())
        if (std::none_of(out.begin(), out.end(), [&](const std::string& n) { return sameName(n, r.ns); }))
            out.push_back(r.ns);
    std::sort(out.begin(), out.end());
    return out;
}

std::string joinedNames(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string unknownClassText(const Host& host, const std::string& ns, const std::string& cls,
                             const std::string& shown) {
    std::vector<std::string> here, near;
    for (const Registration& r : host.registrations().all()) {
        if (sameName(r.ns, ns))
            here.push_back(r.cls);
        else if (sameName(r.cls, cls))
            near.push_back(r.ns + ":" + r.cls);
    }
    for (const std::string& n : nearestNames(cls, here)) near.push_back(ns + ":" + n);
    const std::string text = "unknown class " + shownText(shown);
    if (near.empty()) return text + " (cimhost classes lists the registered classes)";
    return text + " (nearest registered: " + joinedNames(near) + ")";
}

}  // namespace vrkcimom
