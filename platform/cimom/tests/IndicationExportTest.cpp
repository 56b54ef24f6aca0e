// Indications sent to their listeners: the queues per destination (in
// order, a stalled destination holding up only its own, the bounds, the
// back-off of a destination that does not answer, the stop), and the
// exporter with a listener that never answers beside one that does.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CimXmlFixture.h"
#include "DeliveryQueues.h"
#include "ExportListener.h"
#include "IndicationExport.h"
#include "LogCapture.h"

using namespace vrkcimom;
using namespace cimxmltest;
using vrkcimom::cimxml::DeliveryQueues;

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// Deliveries that record what ran, and may be held until opened.
class Deliveries {
public:
    // A delivery to `destination` recorded as `name` when it runs.
    DeliveryQueues::Delivery make(const std::string& destination, const std::string& name, bool held = false,
                                  DeliveryQueues::Outcome outcome = DeliveryQueues::Outcome::Answered) {
        return [this, destination, name, held, outcome] {
            std::unique_lock<std::mutex> lock(mutex_);
            started_[destination].push_back({name, Clock::now()});
            ++running_;
            most_ = std::max(most_, running_);
            changed_.notify_all();
            if (held) changed_.wait(lock, [&] { return open_; });
            --running_;
            done_[destination].push_back(name);
            changed_.notify_all();
            return outcome;
        };
    }
    void open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }
    // Waits (up to five seconds) until `n` deliveries to `destination` ran.
    bool waitDone(const std::string& destination, std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5),
                                 [&] { return done_[destination].size() >= n; });
    }
    bool waitRunning(std::size_t n) {
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [&] { return running_ >= n; });
    }
    std::vector<std::string> done(const std::string& destination) {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_[destination];
    }
    std::vector<Clock::time_point> starts(const std::string& destination) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::vector<Clock::time_point> out;
        for (const auto& s : started_[destination]) out.push_back(s.second);
        return out;
    }
    std::size_t most() {
        std::lock_guard<std::mutex> lock(mutex_);
        return most_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::vector<std::pair<std::string, Clock::time_point>>> started_;
    std::map<std::string, std::vector<std::string>> done_;
    std::size_t running_ = 0, most_ = 0;
    bool open_ = false;
};

DeliveryQueues::Limits limits(std::size_t workers) {
    DeliveryQueues::Limits l;
    l.workers = workers;
    return l;
}

const std::vector<std::string> kFive = {"1", "2", "3", "4", "5"};

TEST(DeliveryQueues, AStalledDestinationHoldsUpOnlyItsOwnAndEachKeepsItsOrder) {
    Deliveries d;
    DeliveryQueues queues(limits(2), nullptr);
    ASSERT_EQ(queues.add("stalled", d.make("stalled", "1", true)), DeliveryQueues::Added::Queued);
    for (const char* n : {"2", "3"}) queues.add("stalled", d.make("stalled", n));
    // The good ones come once the stalled one is under way, so that they
    // run beside it.
    ASSERT_TRUE(d.waitRunning(1));
    for (const std::string& n : kFive) queues.add("good", d.make("good", n));
    ASSERT_TRUE(d.waitDone("good", 5));
    EXPECT_EQ(d.done("good"), kFive);
    EXPECT_TRUE(d.done("stalled").empty()) << "its next ones wait for the one under way";
    d.open();
    ASSERT_TRUE(d.waitDone("stalled", 3));
    EXPECT_EQ(d.done("stalled"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(d.most(), 2u);
}

TEST(DeliveryQueues, TheBoundsRefuseWhatIsPastThemAndNothingElse) {
    Deliveries d;
    DeliveryQueues::Limits l = limits(3);
    l.perDestination = 2;
    l.destinations = 2;
    DeliveryQueues queues(l, nullptr);
    using A = DeliveryQueues::Added;
    EXPECT_EQ(queues.add("a", d.make("a", "1", true)), A::Queued);
    ASSERT_TRUE(d.waitRunning(1));
    // The one under way does not count against its destination's queue.
    EXPECT_EQ(queues.add("a", d.make("a", "2")), A::Queued);
    EXPECT_EQ(queues.add("a", d.make("a", "3")), A::Queued);
    EXPECT_EQ(queues.add("a", d.make("a", "4")), A::DestinationFull);
    EXPECT_EQ(queues.add("b", d.make("b", "1", true)), A::Queued);
    EXPECT_EQ(queues.add("c", d.make("c", "1")), A::TooManyDestinations);
    EXPECT_EQ(queues.add("b", d.make("b", "2")), A::Queued) << "a destination that holds some";
    d.open();
    ASSERT_TRUE(d.waitDone("a", 3));
    ASSERT_TRUE(d.waitDone("b", 2));
    EXPECT_EQ(d.done("a"), (std::vector<std::string>{"1", "2", "3"}));
    // Destinations that hold nothing any more make room (once their last
    // delivery has returned).
    auto addWhenRoom = [&](const std::string& destination) {
        A added = A::TooManyDestinations;
        for (int i = 0; i < 200 && added == A::TooManyDestinations; ++i) {
            added = queues.add(destination, d.make(destination, "1"));
            if (added == A::TooManyDestinations) std::this_thread::sleep_for(milliseconds(10));
        }
        return added;
    };
    EXPECT_EQ(addWhenRoom("c"), A::Queued);
    EXPECT_EQ(addWhenRoom("d"), A::Queued);
    ASSERT_TRUE(d.waitDone("d", 1));
}

TEST(DeliveryQueues, NoMoreDeliveriesAreUnderWayThanThereAreWorkers) {
    Deliveries d;
    DeliveryQueues queues(limits(3), nullptr);
    for (int i = 0; i < 6; ++i) {
        const std::string name = "d" + std::to_string(i);
        queues.add(name, d.make(name, "1", true));
    }
    ASSERT_TRUE(d.waitRunning(3));
    std::this_thread::sleep_for(milliseconds(100));
    EXPECT_EQ(d.most(), 3u);
    d.open();
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(d.waitDone("d" + std::to_string(i), 1)) << i;
    EXPECT_EQ(d.most(), 3u);
}

// Pauses of 200 ms, then 400 ms (the longest); an answered delivery ends
// them.  Another destination's deliveries go at once meanwhile.
TEST(DeliveryQueues, ADestinationThatDoesNotAnswerBacksOff) {
    Deliveries d;
    DeliveryQueues::Limits l = limits(2);
    l.backOff = milliseconds(200);
    l.maxBackOff = milliseconds(400);
    DeliveryQueues queues(l, nullptr);
    const auto unanswered = DeliveryQueues::Outcome::Unanswered;
    for (const char* n : {"1", "2", "3"}) queues.add("slow", d.make("slow", n, false, unanswered));
    for (const char* n : {"4", "5"}) queues.add("slow", d.make("slow", n));
    ASSERT_TRUE(d.waitDone("slow", 1));
    const Clock::time_point otherAdded = Clock::now();
    queues.add("other", d.make("other", "1"));
    ASSERT_TRUE(d.waitDone("other", 1));
    EXPECT_LT(d.starts("other").at(0) - otherAdded, milliseconds(150));
    ASSERT_TRUE(d.waitDone("slow", 5));
    const std::vector<Clock::time_point> at = d.starts("slow");
    EXPECT_GE(at[1] - at[0], milliseconds(200));
    EXPECT_GE(at[2] - at[1], milliseconds(400));
    EXPECT_GE(at[3] - at[2], milliseconds(400)) << "no longer than the longest";
    EXPECT_LT(at[3] - at[2], milliseconds(750));
    EXPECT_LT(at[4] - at[3], milliseconds(150)) << "an answer ends the pauses";
}

// At stop every queued delivery is tried, pauses aside; a destination that
// leaves one unanswered then drops the rest, and says how many.
TEST(DeliveryQueues, TheStopTriesWhatIsQueuedUnlessItsDestinationDoesNotAnswer) {
    Deliveries d;
    DeliveryQueues::Limits l = limits(1);
    l.backOff = milliseconds(60000);
    std::mutex mutex;
    std::map<std::string, std::size_t> dropped;
    DeliveryQueues queues(l, [&](const std::string& destination, std::size_t n) {
        std::lock_guard<std::mutex> lock(mutex);
        dropped[destination] += n;
    });
    const auto unanswered = DeliveryQueues::Outcome::Unanswered;
    queues.add("paused", d.make("paused", "1", false, unanswered));
    ASSERT_TRUE(d.waitDone("paused", 1));
    queues.add("paused", d.make("paused", "2"));
    queues.add("silent", d.make("silent", "1", false, unanswered));
    ASSERT_TRUE(d.waitDone("silent", 1));
    for (const char* n : {"2", "3", "4"}) queues.add("silent", d.make("silent", n, false, unanswered));
    for (const char* n : {"1", "2"}) queues.add("answering", d.make("answering", n));
    ASSERT_TRUE(d.waitDone("answering", 2));
    const Clock::time_point before = Clock::now();
    queues.stop();
    EXPECT_LT(Clock::now() - before, milliseconds(2000)) << "no pause is waited for";
    EXPECT_EQ(d.done("paused"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(d.done("silent"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(dropped, (std::map<std::string, std::size_t>{{"silent", 2}}));
    EXPECT_EQ(queues.add("answering", d.make("answering", "3")), DeliveryQueues::Added::Stopped);
}

// A listening socket on the loopback interface that never accepts: the
// kernel takes the connection and the request, and nothing answers.
struct StalledListener {
    int fd = -1;
    unsigned port = 0;
    StalledListener() {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&a), size) != 0 || ::listen(fd, 16) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
            return;
        port = ntohs(a.sin_port);
    }
    ~StalledListener() { ::close(fd); }
    StalledListener(const StalledListener&) = delete;
    StalledListener& operator=(const StalledListener&) = delete;
};

class IndicationExport : public CimXml {};

// Five handlers at a listener that never answers and one at a listener
// that does: the good listener has each indication at once, while the
// stalled one's first request still waits for its answer, and the stalled
// listener's overflow refuses only its own.  The stop waits for the one
// request under way, not for each one queued.
TEST_F(IndicationExport, AStalledListenerDelaysOnlyItsOwnDeliveries) {
    StalledListener stalled;
    ASSERT_NE(stalled.port, 0u);
    ExportListener good;
    host->startSuite();
    serveForOperator();
    cimxml::ExportLimits limits;
    limits.answerTimeout = milliseconds(1500);
    limits.queues.perDestination = 4;
    std::optional<cimxml::IndicationExporter> exporter(std::in_place, *host, limits);
    auto create = [&](const std::string& instance) {
        Reply r =
            call("CreateInstance",
                 intrinsic("CreateInstance", "root/interop", param("NewInstance", instance)), "root/interop");
        ASSERT_EQ(r.status, 200);
        ASSERT_EQ(errorCode(*parse(r.body)), 0) << r.body;
    };
    create(filterInstance("f", "SELECT * FROM VRKTest_Indication"));
    const std::string stalledAt = "http://127.0.0.1:" + std::to_string(stalled.port);
    for (const std::string& n : kFive) {
        // Paths of its own, or "localhost": the same listener.
        create(handlerInstance(
            "stalled" + n,
            (n == "5" ? "http://localhost:" + std::to_string(stalled.port) : stalledAt) + "/" + n));
        create(subscriptionInstance("f", "stalled" + n));
    }
    create(handlerInstance("good", "http://127.0.0.1:" + std::to_string(good.port) + "/"));
    create(subscriptionInstance("f", "good"));

    LogCapture log;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < 3; ++i) {
        Reply sent = call("Send", callE1("Send", ""), kE1Object);
        ASSERT_EQ(sent.status, 200);
        ASSERT_EQ(errorCode(*parse(sent.body)), 0) << sent.body;
    }
    EXPECT_EQ(good.waitFor(3).size(), 3u);
    const auto took = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    EXPECT_LT(took.count(), limits.answerTimeout.count()) << "the good listener waited for the stalled one";
    EXPECT_FALSE(log.contains("Timeout was reached")) << log.dump();
    // Fifteen requests for the stalled listener: one under way, four
    // waiting, ten refused.
    EXPECT_EQ(log.count("waiting for that listener already"), 10u) << log.dump();
    for (int i = 0; i < 500 && exporter->sent() < 3; ++i) std::this_thread::sleep_for(milliseconds(10));
    EXPECT_EQ(exporter->sent(), 3u);

    const Clock::time_point stopping = Clock::now();
    exporter.reset();
    EXPECT_LT(std::chrono::duration_cast<milliseconds>(Clock::now() - stopping).count(),
              2 * limits.answerTimeout.count());
    EXPECT_EQ(log.count("exporting an indication to " + stalledAt + "/1 failed: Timeout was reached"), 1u)
        << log.dump();
    EXPECT_TRUE(log.contains("4 indications were not exported to the listener at 127.0.0.1:" +
                             std::to_string(stalled.port)))
        << log.dump();
}

}  // namespace
