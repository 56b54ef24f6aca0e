// One computer-system record: identity, firmware, operating system, TPM,
// solution membership, shutdown cause and POST errors.  Filled by
// ComputerSystemMRAx86::getFirstData; copyable member by member.  A getter
// copies the stored value and returns 0 unless its comment says otherwise;
// a value never found keeps its default (empty text, 0).
#pragma once

#include <string>
#include <vector>

#include "Logger.h"

enum operatingSystemEnum { OS_UNKNOWN = 0, OS_OTHER = 1 };
enum TPMStatusEnum {
    TPM_UNKNOWN = 0,
    TPM_NOT_PRESENT = 1,
    TPM_PRESENT_DISABLED = 2,
    TPM_PRESENT_ENABLED = 3,
    TPM_PRESENT_ENABLED_OPTION = 4
};
enum shutdownCauseEnum {
    SHUTDOWN_NONE = 0,
    SHUTDOWN_CAUSE_1 = 1,
    SHUTDOWN_CAUSE_2 = 2,
    SHUTDOWN_CAUSE_3 = 3,
    SHUTDOWN_CAUSE_4 = 4
};

class ComputerSystemMRAx86;

class ComputerSystemMRADataObject {
public:
    explicit ComputerSystemMRADataObject(Logger& logger);
    ComputerSystemMRADataObject(const ComputerSystemMRADataObject&) = default;
    ComputerSystemMRADataObject& operator=(const ComputerSystemMRADataObject&) = default;
    virtual ~ComputerSystemMRADataObject();

    int getSystemProductName(std::string& out);
    int getManufacturer(std::string& out);
    int getSystemSerialNumber(std::string& out);
    int getSystemHWVersion(std::string& out);
    int getSystemSKUNumber(std::string& out);
    int getSystemProductID(std::string& out);
    int getSystemUUID(std::string& out);
    int getSystemVirtualSerialNumber(std::string& out);
    int getSystemVirtualUUID(std::string& out);
    int getSystemAssetTag(std::string& out);  // default "not set"
    int getSystemMACAddress(std::string& out);
    int getSystemCorrelatableId(std::string& out);
    int getPartitionNumber(std::string& out);
    int canSystemBeReset(bool& out);
    int getPrimaryOwnerName(std::string& out);
    int getPrimaryOwnerContact(std::string& out);
    int getPrimaryOwnerPager(std::string& out);
    int getSecondaryOwnerName(std::string& out);
    int getSecondaryOwnerContact(std::string& out);
    int getSecondaryOwnerPager(std::string& out);
    int getTPMStatus(TPMStatusEnum& out);
    int get_isKorrowind(bool& out);
    int getChassisType(int& out);  // mapped: 2 -> 0, 29 -> 28, above 29 -> 0
    int getChassisType(std::string& out);
    // 1 when the list is empty.
    int getCPLDFirmwareVersion(std::vector<std::string>& versions, bool& scaleOutBackplane);
    // These four: 0 with a value, 1 when none was read.
    int getShutdownCause(shutdownCauseEnum& out);
    int getPostErrOccurred(bool& out);
    int getPostErrorCodes(std::vector<unsigned char>& out);
    int getPostErrorMessages(std::vector<std::string>& out);
    // 0 with the value (an empty name when not a member); 1 when the solution
    // variable could not be read.
    int getIncludedInSolution(bool& out);
    int getSolutionName(std::string& out);
    int getHostOSName(std::string& out);
    int getHostOSVersion(std::string& out);
    int getHostOSDescription(std::string& out);
    int getHostOSCaption(std::string& out);
    int setHostOSCaption(const std::string& caption);
    int getLastBootUpTime(long& out);
    int setLastBootUpTime(long seconds);
    int getOSType(operatingSystemEnum& out);        // always 1
    int getOtherTypeDescription(std::string& out);  // always "Embedded"
    int getBiosReleaseDate(std::string& out);       // "year.month.day"

private:
    friend class ComputerSystemMRAx86;

    Logger _logger;
    std::string _productName, _manufacturer, _serialNumber, _hwVersion, _skuNumber, _productId, _uuid;
    std::string _virtualSerialNumber, _virtualUUID;
    std::string _assetTag = "not set";
    std::string _macAddress, _correlatableId, _partitionNumber;
    bool _canBeReset = false;
    std::string _primaryOwnerName, _primaryOwnerContact, _primaryOwnerPager;
    std::string _secondaryOwnerName, _secondaryOwnerContact, _secondaryOwnerPager;
    TPMStatusEnum _tpmStatus = TPM_NOT_PRESENT;
    bool _isKorrowind = false;
    int _chassisType = 0;
    std::string _chassisTypeText;
    std::vector<std::string> _cpldVersions;
    bool _cpldScaleOut = false;
    bool _haveShutdownCause = false;
    shutdownCauseEnum _shutdownCause = SHUTDOWN_NONE;
    bool _havePostErrors = false;
    std::vector<unsigned char> _postErrorCodes;
    std::vector<std::string> _postErrorMessages;
    bool _haveSolution = false;
    bool _includedInSolution = false;
    std::string _solutionName;
    std::string _hostOSName, _hostOSVersion, _hostOSDescription, _hostOSCaption;
    long _lastBootUpTime = 0;
    std::string _biosReleaseDate;
};
