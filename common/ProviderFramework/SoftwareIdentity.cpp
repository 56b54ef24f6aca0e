/*
 * Gathers the values of a software identity and writes them onto a CMPI instance. The fill helpers
 * only change the struct. addSoftwareIdentity then turns what is set into properties, through
 * small helpers that pass over an unset optional or an empty list. A caller therefore fills the
 * struct first and writes it once, and later changes to the struct do not reach the instance.
 */
#include "SoftwareIdentity.h"

#include "CimArrays.h"
#include "LocalPath.h"
#include "VRKUtil.h"

namespace VRK {

SoftwareIdentity SoftwareIdentity::installedDriver(const std::string& caption,
                                                   const std::string& statusText) {
    SoftwareIdentity driver;
    driver.caption = driver.elementName = caption;
    driver.manufacturer = "Korvane Enterprise Company";
    driver.status = "OK";
    driver.description = driver.statusDescription = statusText;
    driver.classificationDescriptions = {caption};
    driver.classifications = {2};
    return driver;
}

void SoftwareIdentity::setNames(const std::string& text) {
    name = caption = elementName = description = text;
}

void SoftwareIdentity::setFamily(const std::string& family, const std::string& category) {
    identityInfoType = {"CIM:SoftwareFamily", "QZX:SoftwareCategory"};
    identityInfoValue = {"QZX:" + family, category};
}

// Assigns both lists afresh, so a category left by an earlier two-argument call goes too and the
// lists stay paired by index.
void SoftwareIdentity::setFamily(const std::string& family) {
    identityInfoType = {"CIM:SoftwareFamily"};
    identityInfoValue = {"QZX:" + family};
}

void SoftwareIdentity::setVersionNumbers(const std::string& version, VersionParts parts) {
    // A rejected text returns before any assignment, so numbers set earlier stay as they were.
    if (!VRKUtil::validateVersion(version)) return;
    uint16_t part = 0;
    // The readers set part to 65535 even when they fail, so it is copied only on true. "03.10.00"
    // gives major 3 and minor 10, and revision 0 only when asked for; "4" gives major 4 and leaves
    // minor alone.
    if (VRKUtil::stringVersionToMajor(version, part)) majorVersion = part;
    if (VRKUtil::stringVersionToMinor(version, part)) minorVersion = part;
    if (parts == VersionParts::MajorMinorRevision && VRKUtil::stringVersionToRevision(version, part))
        revisionNumber = part;
}

namespace {

// Only an unset optional is left out: a text that is set but empty is still added as an empty
// string.
void addText(CmpiCpp::CmpiInstance& instance, const char* property, const std::optional<std::string>& text) {
    if (text) instance.addProperty(property, *text);
}

// Tests presence, not value, so a revision of 0 is published.
void addNumber(CmpiCpp::CmpiInstance& instance, const char* property, const std::optional<uint16_t>& number) {
    if (number) instance.addProperty(property, static_cast<unsigned short>(*number));
}

void addTexts(CmpiCpp::CmpiInstance& instance, const CmpiCpp::CmpiBroker& broker, const char* property,
              const std::vector<std::string>& texts) {
    if (!texts.empty()) instance.addProperty(property, stringArray(broker, texts));
}

}  // namespace

void addSoftwareIdentity(CmpiCpp::CmpiInstance& instance, const SoftwareIdentity& identity) {
    const CmpiCpp::CmpiBroker broker = localBroker();
    // Taken from the instance's path, so the path needs its InstanceID key before this call.
    instance.addProperty("InstanceID", instance.getPath().getKey("InstanceID"));
    addText(instance, "Name", identity.name);
    addText(instance, "Caption", identity.caption);
    addText(instance, "ElementName", identity.elementName);
    addText(instance, "Description", identity.description);
    addText(instance, "Manufacturer", identity.manufacturer);
    // Tests that a value is held, then adds it: a held false is published as false.
    if (identity.isEntity) instance.addProperty("IsEntity", *identity.isEntity);
    if (!identity.classifications.empty())
        instance.addProperty("Classifications", uint16Array(broker, identity.classifications));
    addTexts(instance, broker, "ClassificationDescriptions", identity.classificationDescriptions);
    addText(instance, "Status", identity.status);
    // The three state properties hang on this one text, so they appear together or not at all.
    if (identity.statusDescription) {
        instance.addProperty("HealthState", static_cast<unsigned short>(5));
        instance.addProperty("OperationalStatus", uint16Array(broker, {2}));
        instance.addProperty("StatusDescriptions", stringArray(broker, {*identity.statusDescription}));
    }
    addText(instance, "VersionString", identity.versionString);
    addNumber(instance, "MajorVersion", identity.majorVersion);
    addNumber(instance, "MinorVersion", identity.minorVersion);
    addNumber(instance, "RevisionNumber", identity.revisionNumber);
    addNumber(instance, "BuildNumber", identity.buildNumber);
    addTexts(instance, broker, "TargetTypes", identity.targetTypes);
    addTexts(instance, broker, "IdentityInfoType", identity.identityInfoType);
    addTexts(instance, broker, "IdentityInfoValue", identity.identityInfoValue);
}

}  // namespace VRK
