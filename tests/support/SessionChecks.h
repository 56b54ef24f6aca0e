// Checks every plug-in's classes pass through the host: an enumeration
// agrees with the names and with a get of each path, and an association
// answers from both of its ends; an instance's class declares what it
// carries; a plug-in's threads end in its clean-up, and its data library's
// lists go before its instances at unload.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "CimPropertyTable.h"
#include "DeclaredMembers.h"
#include "LogCapture.h"
#include "PluginSession.h"

namespace vrktest {

// The object has exactly the properties of the table, with their types
// and values.
inline void expectExactProperties(const CimObject& o, const CimPropertyTable& table) {
    expectCimProperties(o.instance(), table);
    EXPECT_EQ(o.instance().getPropertyCount(), table.size()) << o.path().str();
}

// A time stamp of the get against the enumeration's: the same, or (a time
// the data was read at, such as statistics' sample time or the operating
// system's local time, which each request reads anew) up to two seconds
// later when the two requests straddle a second.
// Both are points in time in CIM form, "yyyymmddhhmmss.mmmmmm+utc"; their
// offsets from UTC must agree.
inline bool isSameOrLaterReading(const std::string& got, const std::string& enumerated) {
    if (got == enumerated) return true;
    const auto microseconds = [](const std::string& t) -> long long {
        std::tm tm{};
        if (t.size() != 25 || t[14] != '.' || !strptime(t.substr(0, 14).c_str(), "%Y%m%d%H%M%S", &tm))
            return -1;
        const std::string fraction = t.substr(15, 6);
        if (fraction.find_first_not_of("0123456789") != std::string::npos) return -1;
        return static_cast<long long>(timegm(&tm)) * 1000000 + std::stoll(fraction);
    };
    const long long a = microseconds(enumerated), b = microseconds(got);
    return a >= 0 && b >= a && b - a <= 2000000 && got.substr(21) == enumerated.substr(21);
}

inline void expectSameOrLaterReading(const std::string& got, const std::string& enumerated,
                                     const std::string& name) {
    EXPECT_TRUE(isSameOrLaterReading(got, enumerated)) << name << ": got " << got << " after " << enumerated;
}

// The instance's class, as GetClass answers it, declares all the instance
// carries (DeclaredMembers.h): for an instance a test makes of a class no
// server shows, whose members the plug-in's schema declares by hand.
inline void expectDeclaredByItsClass(PluginSession& s, const CmpiCpp::CmpiInstance& instance) {
    const CmpiCpp::CmpiObjectPath path = instance.getPath();
    const vrkcimom::ClassDeclaration declared =
        s.host().classDeclaration(path.getNameSpace().str(), path.getClassName().str(), true);
    for (const Undeclared& u : undeclaredMembers(declared, instance, s.host()))
        ADD_FAILURE() << path.str() << ": " << u.detail;
}

// The instances of `cls`: distinct paths, the same as the names, and each
// got by its own path with the same properties.  Returns them.
inline std::vector<CimObject> expectEnumerationAgrees(PluginSession& s, const std::string& cls) {
    SCOPED_TRACE(cls);
    std::vector<CimObject> all = s.enumerate(cls);
    EXPECT_EQ(s.names(cls), pathTexts(all));
    std::set<std::string> distinct;
    for (const CimObject& o : all) {
        distinct.insert(o.path().str());
        const CimObject got = s.get(o.path());
        EXPECT_EQ(got.instance().getPropertyCount(), o.instance().getPropertyCount());
        for (unsigned i = 0; i < o.instance().getPropertyCount(); ++i) {
            CmpiCpp::CmpiName name;
            const CmpiCpp::CmpiData value = o.instance().getPropertyAt(i, &name);
            if (value.getType() == CMPI_dateTime)
                expectSameOrLaterReading(got.text(name.str()), value.str(), name.str());
            else
                EXPECT_EQ(got.text(name.str()), value.str()) << name.str();
        }
    }
    EXPECT_EQ(distinct.size(), all.size());
    return all;
}

// Every instance of the association `assoc`: two keys, exactly the two
// reference properties (in key order), and each end finds the other end
// and the association through it.
inline void expectAssociationFromBothEnds(PluginSession& s, const std::string& assoc) {
    SCOPED_TRACE(assoc);
    for (const CimObject& link : s.enumerate(assoc)) {
        const CmpiCpp::CmpiInstance i = link.instance();
        ASSERT_EQ(i.getPropertyCount(), 2u);
        ASSERT_EQ(link.path().getKeyCount(), 2u);
        CmpiCpp::CmpiName a, b, keyA, keyB;
        const CmpiCpp::CmpiObjectPath one(i.getPropertyAt(0, &a)), other(i.getPropertyAt(1, &b));
        link.path().getKeyAt(0, &keyA);
        link.path().getKeyAt(1, &keyB);
        EXPECT_EQ(a.str(), keyA.str());
        EXPECT_EQ(b.str(), keyB.str());
        const auto fromOne = s.associatorNames(one, assoc);
        const auto fromOther = s.associatorNames(other, assoc);
        EXPECT_NE(std::find(fromOne.begin(), fromOne.end(), other.str()), fromOne.end()) << one.str();
        EXPECT_NE(std::find(fromOther.begin(), fromOther.end(), one.str()), fromOther.end()) << other.str();
        const auto refs = s.referenceNames(one, assoc);
        EXPECT_NE(std::find(refs.begin(), refs.end(), link.path().str()), refs.end());
    }
}

// Shuts the session's host down: the plug-in's threads end in its clean-up,
// before it is unloaded, not in the destructors that unloading runs
// (`threadEnd`: what the last of them logs as it is joined).
inline void expectThreadsEndInTheCleanUp(PluginSession& s, const std::string& threadEnd) {
    LogCapture log;
    s.host().shutdown();
    const std::vector<LogLine> lines = log.lines();
    const auto at = [&](const std::string& text) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }) -
               lines.begin();
    };
    const auto ended = at(threadEnd);
    EXPECT_LT(ended, static_cast<long>(lines.size())) << log.dump();
    EXPECT_LT(ended, at("dxtor() unloading provider")) << log.dump();
}

// Reloads the session's host: the provider gives back the `lists` list
// objects of its data library (each logs "dxtor()" under a source ending in
// "MRAList") before it deletes its instances (whose "dxtor()" lines come
// from a source with ":VRK_").
inline void expectListsGoBeforeTheInstances(PluginSession& s, long lists) {
    LogCapture log;
    s.host().reload();
    const std::vector<LogLine> lines = log.lines();
    long lastList = -1, firstInstance = -1, seen = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].text != "dxtor()") continue;
        const std::string& source = lines[i].source;
        if (source.size() >= 7 && source.compare(source.size() - 7, 7, "MRAList") == 0) {
            lastList = static_cast<long>(i);
            ++seen;
        } else if (source.find(":VRK_") != std::string::npos && firstInstance < 0) {
            firstInstance = static_cast<long>(i);
        }
    }
    EXPECT_EQ(seen, lists) << log.dump();
    ASSERT_GE(firstInstance, 0) << log.dump();
    EXPECT_LT(lastList, firstInstance) << log.dump();
}

}  // namespace vrktest
