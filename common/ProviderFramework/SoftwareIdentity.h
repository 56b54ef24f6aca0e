// The properties every software-identity class of the suite publishes (the
// firmware of a device, a driver, the suite itself): a class states its
// values in a SoftwareIdentity and addSoftwareIdentity writes them, so the
// classes differ only in what they give, never in how it is written.
//
// Texts and arrays left unset (std::nullopt, an empty list) are not added;
// a class adds what is its own (a release date, target operating systems)
// itself, after the call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CmpiInstance.h"

namespace VRK {

struct SoftwareIdentity {
    // A driver the suite's packages install: `caption` as caption, element
    // name and classification description, the maker as manufacturer,
    // classification 2 (driver), and "OK" with `statusText` as description
    // and status description.
    static SoftwareIdentity installedDriver(const std::string& caption, const std::string& statusText);

    std::optional<std::string> name;
    std::optional<std::string> caption;
    std::optional<std::string> elementName;
    std::optional<std::string> description;
    std::optional<std::string> manufacturer;
    std::optional<bool> isEntity;
    std::vector<int> classifications;  // uint16 values
    std::vector<std::string> classificationDescriptions;
    // "Status" (the old single status text, "OK").
    std::optional<std::string> status;
    // A software identity that reports its state is always in order: with
    // this text set, HealthState 5 (OK), OperationalStatus {2} (OK) and
    // StatusDescriptions {the text}.
    std::optional<std::string> statusDescription;
    std::optional<std::string> versionString;
    std::optional<uint16_t> majorVersion;
    std::optional<uint16_t> minorVersion;
    std::optional<uint16_t> revisionNumber;
    std::optional<uint16_t> buildNumber;
    std::vector<std::string> targetTypes;
    std::vector<std::string> identityInfoType;
    std::vector<std::string> identityInfoValue;

    // Name, Caption, ElementName and Description all `text`.
    void setNames(const std::string& text);
    // IdentityInfoType {"CIM:SoftwareFamily", "QZX:SoftwareCategory"} and
    // IdentityInfoValue {"QZX:" + family, category}.
    void setFamily(const std::string& family, const std::string& category);
    // IdentityInfoType {"CIM:SoftwareFamily"}, IdentityInfoValue {"QZX:" + family}.
    void setFamily(const std::string& family);

    enum class VersionParts { MajorMinor, MajorMinorRevision };
    // MajorVersion, MinorVersion (and RevisionNumber) from the fields of a
    // dotted version text, each when the text passes
    // VRKUtil::validateVersion and has that field; nothing otherwise.
    void setVersionNumbers(const std::string& version, VersionParts parts = VersionParts::MajorMinor);
};

// Adds "InstanceID" (the instance path's own InstanceID key, so that
// property and key never differ) and then every property `identity` sets.
// Numbers are uint16 and the lists uint16 or string arrays, as the CIM
// software-identity class declares them.
void addSoftwareIdentity(CmpiCpp::CmpiInstance& instance, const SoftwareIdentity& identity);

}  // namespace VRK
