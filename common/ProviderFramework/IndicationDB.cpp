/*
 * Builds the in-memory event records of one indication class and finds them by event id. The
 * constructor picks a record set from the machine type, locates the class table and copies its
 * entries in build order. If uname fails or the class is unknown, one placeholder is stored
 * instead. Lookups then scan those records linearly.
 */
#include "IndicationDB.h"

#include "IndicationCatalogue.h"
#include "SystemInfo.h"

namespace VRK {
namespace {

// Carries event id 0, so on a placeholder catalogue getRecord(0, ...) succeeds while id 1, for
// example, returns 4.
IndDBRec placeholderRecord() {
    return IndDBRec("NONE", 0, "NONE", "NONE", 2, "", "", 0, 0, "", 5, "", "", 0, "", "");
}

}  // namespace

IndicationDB::IndicationDB(Logger& logger, const std::string& className) {
    using namespace IndicationCatalogue;
    _logger = logger;
    _logger.appendLogSource(":");
    _logger.appendLogSource("IndicationDB");
    _logger.info("cxtor()");

    std::optional<sys::UnameInfo> host = sys::tryGetUname();
    if (!host) {
        _logger.info("making empty DB for failed uname");
        make(placeholderRecord());
        return;
    }
    Sets set = StandardSet;
    // Exact match: any other machine string keeps StandardSet.
    if (host->machine == "ia64") {
        _logger.info("making DB for obrient");
        set = ObrientSet;
    } else {
        _logger.info("making DB for non-obrient");
    }

    SetClasses classes = classesOf(set);
    for (std::size_t c = 0; c < classes.count; ++c) {
        const ClassTable& table = *classes.classes[c];
        if (className != table.className) continue;
        const Order& order = table.order(set);
        for (std::size_t k = 0; k < order.count; ++k) {
            const Entry* e = table.find(order.eventIds[k], set);
            if (e == nullptr) continue;  // ruled out at compile time by complete()
            make(IndDBRec(className, e->eventId, e->providerName, e->eventIdText, e->perceivedSeverity,
                          e->descriptionText, e->summaryText, e->eventCategory, e->eventSubCategory,
                          e->otherEventCategory, e->alertType, "", "", e->probableCause,
                          e->probableCauseDescription, e->recommendedActions));
        }
        // Returning here keeps the placeholder below from being appended after real records.
        return;
    }
    _logger.info("making empty DB for unrecognized provider name %s", className.c_str());
    make(placeholderRecord());
}

IndicationDB::~IndicationDB() { _logger.info("dxtor()"); }

void IndicationDB::make(const IndDBRec& record) { _records.push_back(record); }

int IndicationDB::getRecord(int32_t eventId, IndDBRec& record) {
    _logger.info("getRecord for event %d", eventId);
    for (const IndDBRec& r : _records) {
        if (r.eventId() == eventId) {
            _logger.info("Found record");
            // Overwrites the caller's whole record, so earlier contents are lost on a match.
            record = r;
            return 0;
        }
    }
    _logger.info("No record found.");
    return 4;
}

}  // namespace VRK
