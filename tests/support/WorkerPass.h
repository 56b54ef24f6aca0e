// The events of one worker pass, for the plug-ins' event tests: what a
// session lists after one "PerformWork" beyond what it listed before.  The
// pass itself must answer 0, a list that shrinks is a failure of its own
// (the host never takes a delivered indication back), and so is an alert
// that carries a member its class does not declare.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "DeclaredMembers.h"

namespace vrktest {

// Every indication the host delivered so far carries only members that
// GetClass of its class declares, with the types it carries them with.
inline void expectAlertsDeclared(const vrkcimom::Host& host) {
    std::string undeclared;
    for (const std::string& line : undeclaredIndicationMembers(host)) undeclared += "\n  " + line;
    EXPECT_TRUE(undeclared.empty()) << "members of delivered indications that their class does not declare:"
                                    << undeclared;
}

// `listEvents()` gives the session's events so far, in order (event ids of
// one indication class, say).
template <class Session, class ListEvents>
std::vector<std::string> eventsOfOnePass(Session& session, ListEvents listEvents) {
    const std::size_t before = listEvents().size();
    EXPECT_EQ(session.performWork(), 0u) << "the worker pass";
    expectAlertsDeclared(session.host());
    const std::vector<std::string> all = listEvents();
    if (all.size() < before) {
        ADD_FAILURE() << "the events went from " << before << " to " << all.size();
        return {};
    }
    return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
}

}  // namespace vrktest
