// A CIM-XML client for tests: request bodies built from parts, sent over
// HTTP with libcurl, answers read with pugixml.
#pragma once

#include <curl/curl.h>

#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace cimxmltest {

struct Reply {
    long status = 0;
    std::string body;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

inline size_t collectBody(char* p, size_t size, size_t n, void* to) {
    static_cast<std::string*>(to)->append(p, size * n);
    return size * n;
}

inline size_t collectHeader(char* p, size_t size, size_t n, void* to) {
    std::string line(p, size * n);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon), value = line.substr(colon + 1);
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        (*static_cast<std::map<std::string, std::string>*>(to))[name] = value;
    }
    return size * n;
}

// The headers of a CIM operation request.
inline std::vector<std::string> operationHeaders(const std::string& method, const std::string& object) {
    return {"Content-Type: application/xml; charset=\"utf-8\"", "CIMOperation: MethodCall",
            "CIMMethod: " + method, "CIMObject: " + object, "CIMProtocolVersion: 1.0"};
}

// One client with its connection kept open between requests.
class Client {
public:
    explicit Client(unsigned port) : port_(port), curl_(curl_easy_init(), curl_easy_cleanup) {}

    Reply send(const std::string& body, const std::vector<std::string>& headers,
               const std::string& userPassword = "", const char* method = "POST") {
        Reply r;
        CURL* c = curl_.get();
        curl_easy_reset(c);
        std::string url = "http://127.0.0.1:" + std::to_string(port_) + "/cimom";
        curl_slist* list = nullptr;
        for (const std::string& h : headers) list = curl_slist_append(list, h.c_str());
        list = curl_slist_append(list, "Expect:");
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method);
        if (std::string(method) == "POST") {
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        }
        if (!userPassword.empty()) curl_easy_setopt(c, CURLOPT_USERPWD, userPassword.c_str());
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collectBody);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &collectHeader);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.headers);
        curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
        if (curl_easy_perform(c) == CURLE_OK) curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
        curl_slist_free_all(list);
        return r;
    }

private:
    unsigned port_;
    std::unique_ptr<CURL, void (*)(CURL*)> curl_;
};

// <LOCALNAMESPACEPATH> of "root/qzx".
inline std::string localNamespace(const std::string& ns) {
    std::string out = "<LOCALNAMESPACEPATH>";
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = ns.find('/', start);
        out += "<NAMESPACE NAME=\"" + ns.substr(start, slash - start) + "\"/>";
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out + "</LOCALNAMESPACEPATH>";
}

inline std::string message(const std::string& call, const std::string& version = "1.0") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><CIM CIMVERSION=\"2.0\" DTDVERSION=\"2.0\"><MESSAGE ID=\"7\" PROTOCOLVERSION=\"" +
           version + "\"><SIMPLEREQ>" + call + "</SIMPLEREQ></MESSAGE></CIM>";
}

// An intrinsic call; `params` are IPARAMVALUE elements.
inline std::string intrinsic(const std::string& method, const std::string& ns, const std::string& params) {
    return message("<IMETHODCALL NAME=\"" + method + "\">" + localNamespace(ns) + params + "</IMETHODCALL>");
}

inline std::string param(const std::string& name, const std::string& content) {
    return "<IPARAMVALUE NAME=\"" + name + "\">" + content + "</IPARAMVALUE>";
}

inline std::string instanceName(const std::string& cls, const std::map<std::string, std::string>& keys) {
    std::string out = "<INSTANCENAME CLASSNAME=\"" + cls + "\">";
    for (const auto& [k, v] : keys)
        out += "<KEYBINDING NAME=\"" + k + "\"><KEYVALUE>" + v + "</KEYVALUE></KEYBINDING>";
    return out + "</INSTANCENAME>";
}

// The parsed answer; an empty document when it is no XML.
inline std::unique_ptr<pugi::xml_document> parse(const std::string& body) {
    auto doc = std::make_unique<pugi::xml_document>();
    doc->load_string(body.c_str());
    return doc;
}

// The ERROR code of an answer, 0 when it has none.
inline int errorCode(const pugi::xml_document& doc) {
    pugi::xpath_node e = doc.select_node("//ERROR");
    return e ? e.node().attribute("CODE").as_int() : 0;
}

}  // namespace cimxmltest
