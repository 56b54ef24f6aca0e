#include "IndDBRec.h"

namespace VRK {

// The numbers of a default record are never read before a lookup fills it;
// they start at zero so that a copy of an unfilled record is well defined.
IndDBRec::IndDBRec()
    : _className("NONE"),
      _eventId(0),
      _perceivedSeverity(0),
      _eventCategory(0),
      _eventSubCategory(0),
      _alertType(0),
      _probableCause(0) {}

IndDBRec::IndDBRec(const std::string& className, int32_t eventId, const std::string& providerName,
                   const std::string& eventIdText, int32_t perceivedSeverity,
                   const std::string& descriptionText, const std::string& summaryText, uint32_t eventCategory,
                   uint32_t eventSubCategory, const std::string& otherEventCategory, uint16_t alertType,
                   const std::string& extraText1, const std::string& extraText2, uint16_t probableCause,
                   const std::string& probableCauseDescription, const std::string& recommendedActions)
    : _className(className),
      _eventId(eventId),
      _providerName(providerName),
      _eventIdText(eventIdText),
      _perceivedSeverity(perceivedSeverity),
      _descriptionText(descriptionText),
      _summaryText(summaryText),
      _eventCategory(eventCategory),
      _eventSubCategory(eventSubCategory),
      _otherEventCategory(otherEventCategory),
      _alertType(alertType),
      _extraText1(extraText1),
      _extraText2(extraText2),
      _probableCause(probableCause),
      _probableCauseDescription(probableCauseDescription),
      _recommendedActions(recommendedActions) {}

IndDBRec::IndDBRec(const IndDBRec& other) = default;
IndDBRec& IndDBRec::operator=(const IndDBRec& other) = default;
IndDBRec::~IndDBRec() = default;

}  // namespace VRK
