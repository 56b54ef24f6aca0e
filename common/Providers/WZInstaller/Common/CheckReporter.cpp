#include "CheckReporter.h"

#include <cstdio>

#include "List.h"

// The C library's assertion routine: reports the failure and aborts.  The
// header declares it only in builds without NDEBUG.
extern "C" void __assert(const char* assertion, const char* file, int line) noexcept
    __attribute__((noreturn));

namespace Common {
namespace {

List<SharedPtr<OutputStream>>& checkListeners() {
    static List<SharedPtr<OutputStream>> listeners;
    return listeners;
}

bool checkReportsSuppressed = false;

}  // namespace

void addCheckListener(const SharedPtr<OutputStream>& listener) { checkListeners().push_back(listener); }
void clearCheckListeners() { checkListeners().clear(); }
void suppressCheckReports() { checkReportsSuppressed = true; }
void resumeCheckReports() { checkReportsSuppressed = false; }

std::int32_t reportCheckFailure(const char* expression, const char* text, const char* file,
                                std::int32_t line) {
    if (checkReportsSuppressed) return 0;
    char buffer[512] = {};
    std::snprintf(buffer, sizeof buffer, "CHECKX: Expression %s, %s failed in file %s line number %d\n",
                  expression, text, file, line);
    List<SharedPtr<OutputStream>>& listeners = checkListeners();
    for (List<SharedPtr<OutputStream>>::iterator i = listeners.begin(); i != listeners.end(); ++i)
        writeText(**i, buffer);
    std::snprintf(buffer, sizeof buffer, "%s, %s", expression, text);
    __assert(buffer, file, line);
}

}  // namespace Common
