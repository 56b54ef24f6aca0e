// One record of the built-in event catalogue: the fixed texts and codes that
// fill an alert indication for one event of one indication class.
#pragma once

#include <cstdint>
#include <string>

namespace VRK {

class IndDBRec {
public:
    // An empty record for IndicationDB::getRecord to fill: class "NONE",
    // event 0, empty texts.
    IndDBRec();
    IndDBRec(const std::string& className, int32_t eventId, const std::string& providerName,
             const std::string& eventIdText, int32_t perceivedSeverity, const std::string& descriptionText,
             const std::string& summaryText, uint32_t eventCategory, uint32_t eventSubCategory,
             const std::string& otherEventCategory, uint16_t alertType, const std::string& extraText1,
             const std::string& extraText2, uint16_t probableCause,
             const std::string& probableCauseDescription, const std::string& recommendedActions);
    IndDBRec(const IndDBRec& other);
    IndDBRec& operator=(const IndDBRec& other);
    ~IndDBRec();

    std::string className() const { return _className; }
    int32_t eventId() const { return _eventId; }
    std::string providerName() const { return _providerName; }
    // The EventID the senders publish; usually, not always, the decimal form
    // of eventId().
    std::string eventIdText() const { return _eventIdText; }
    int32_t perceivedSeverity() const { return _perceivedSeverity; }
    std::string descriptionText() const { return _descriptionText; }
    std::string summaryText() const { return _summaryText; }
    uint32_t eventCategory() const { return _eventCategory; }
    uint32_t eventSubCategory() const { return _eventSubCategory; }
    std::string otherEventCategory() const { return _otherEventCategory; }
    uint16_t alertType() const { return _alertType; }
    std::string extraText1() const { return _extraText1; }
    std::string extraText2() const { return _extraText2; }
    uint16_t probableCause() const { return _probableCause; }
    std::string probableCauseDescription() const { return _probableCauseDescription; }
    std::string recommendedActions() const { return _recommendedActions; }

private:
    std::string _className;
    int32_t _eventId;
    std::string _providerName;
    std::string _eventIdText;
    int32_t _perceivedSeverity;
    std::string _descriptionText;
    std::string _summaryText;
    uint32_t _eventCategory;
    uint32_t _eventSubCategory;
    std::string _otherEventCategory;
    uint16_t _alertType;
    std::string _extraText1;
    std::string _extraText2;
    uint16_t _probableCause;
    std::string _probableCauseDescription;
    std::string _recommendedActions;
};

}  // namespace VRK
