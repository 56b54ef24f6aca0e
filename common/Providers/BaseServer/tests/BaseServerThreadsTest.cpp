// Worker runs, status posts and client requests arriving on several threads
// at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "BaseServerSession.h"
#include "ClassNameTables.h"

using basetest::BaseServerSession;

TEST(BaseServerThreadsTest, ConcurrentRunsSendTheStartupEventOnceWhileClientsReadAndPost) {
    BaseServerSession session("standard");
    session.enumerate("VRK_ComputerSystem");
    // Done before any thread starts, because the count of events below relies on the worker runs
    // being able to send.
    session.host().enableIndications("VRKBaseServer");
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&] { session.performWork(); });
    for (int i = 0; i < 2; ++i)
        threads.emplace_back([&, i] {
            CmpiCpp::CmpiArgs in = session.args();
            in.setArg("ClassName", std::string(VRK::PostingClassNames[i]));
            in.setArg("Status", static_cast<unsigned short>(3));
            session.post(in);
            session.enumerate("VRK_ComputerSystem");
        });
    for (auto& thread : threads) thread.join();

    // The start-up run (start, last shutdown cause, POST errors) happens once.
    std::vector<basetest::Properties> sent = session.indications();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].at("Summary"), "WBEM Providers started ");
    std::vector<basetest::Object> cs = session.enumerate("VRK_ComputerSystem");
    // The two threads posted 3 for different classes, which gives two entries after the roll-up of
    // 3.
    EXPECT_EQ(cs.at(0).text("OperationalStatus"), "{3,3,3}");
}
