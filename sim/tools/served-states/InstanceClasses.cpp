/*
 * Picks a host's registrations that have the instance face, sorting them by provider into two
 * lists in one pass, so each keeps its registration order when they are joined.
 */
#include "InstanceClasses.h"

namespace vrktest {

std::vector<vrkcimom::Registration> instanceClasses(const vrkcimom::Host& host) {
    std::vector<vrkcimom::Registration> classes, executive;
    const std::string executiveProvider = vrkcimom::HostConfig{}.executiveProvider;
    for (const vrkcimom::Registration& r : host.registrations().all()) {
        if (!(r.faces & vrkcimom::FaceInstance)) continue;
        (r.provider == executiveProvider ? executive : classes).push_back(r);
    }
    classes.insert(classes.end(), executive.begin(), executive.end());
    return classes;
}

}  // namespace vrktest
