// Plug-in libraries opened ahead: what the host records and answers is
// what it records and answers when each library is opened by its first
// request, failures included, and a host that ends or reloads meanwhile
// leaves nothing open.
#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "HostFixture.h"
#include "LibraryPreloader.h"

namespace fs = std::filesystem;
using namespace vrkcimom;

namespace {

const std::string kTestLibrary = std::string(VRK_BUILD_DIR) + "/lib/libVRKTestProvider.so";

bool loaded(const std::string& library) {
    void* h = ::dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (h) ::dlclose(h);
    return h != nullptr;
}

// What a record says, without its sequence numbers.
std::string recordText(const Record& r) {
    return r.kind + " " + r.op + " " + r.plugin + " " + r.target + " " + r.path + " " + r.thread + " rc " +
           std::to_string(r.rc) + " " + r.message + " n " + std::to_string(r.count);
}

class Preload : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // Two more classes: one in a library that does not exist, one in a
        // library without the entry points.
        extra_ = fs::path(server_->root()) / "broken-registrations";
        fs::create_directories(extra_);
        missing_ = (extra_ / "libVRKNoSuchProvider.so").string();
        std::ofstream(extra_ / "broken.reg")
            << "root/qzx  VRKBroken_Missing  " << missing_ << "  VRKBroken  I\n"
            << "root/qzx  VRKBroken_NoEntry  " << VRK_BUILD_DIR << "/lib/libvrksys.so  VRKNoEntry  I\n";
        std::ofstream(extra_ / "broken.schema") << "root/qzx  VRKBroken_Missing  -\n"
                                                << "root/qzx  VRKBroken_NoEntry  -\n";
    }

    HostConfig config(bool ahead) const {
        HostConfig c = testConfig();
        c.extraRegistrationDirs = {extra_.string()};
        if (ahead)
            c.preloadClasses = {"root/qzx:VRKBroken_NoEntry", "root/qzx:VRKTest_Container",
                                "root/qzx:VRKTest_Element", "root/qzx:VRKBroken_Missing"};
        return c;
    }

    // The same requests on a fresh host: the record, and each failure.
    std::vector<std::string> session(bool ahead) {
        start(config(ahead));
        std::vector<std::string> out;
        auto attempt = [&](const std::function<void()>& request) {
            try {
                request();
                out.push_back("ok");
            } catch (const HostError& e) {
                out.push_back("failed " + std::to_string(e.rc()) + ": " + e.message());
            }
        };
        attempt([&] { host->enumerateInstances(path("root/qzx:VRKTest_Container").get()); });
        attempt([&] { host->enumerateInstances(path("root/qzx:VRKBroken_Missing").get()); });
        attempt([&] { host->getInstance(path(element(1)).get()); });
        attempt([&] { host->enumerateInstances(path("root/qzx:VRKBroken_NoEntry").get()); });
        attempt([&] { host->enumerateInstances(path("root/qzx:VRKBroken_Missing").get()); });
        host->shutdown();
        for (const Record& r : host->recorder().records()) out.push_back(recordText(r));
        return out;
    }

    fs::path extra_;
    std::string missing_;
};

}  // namespace

TEST_F(Preload, RequestsAnswerAndRecordAsWhenEachLibraryLoadsOnItsFirstRequest) {
    const std::vector<std::string> onRequest = session(false);
    const std::vector<std::string> ahead = session(true);
    EXPECT_EQ(ahead, onRequest);
    // The failures are there, in their places, with the loader's reasons.
    ASSERT_GE(onRequest.size(), 5u);
    EXPECT_EQ(onRequest[0], "ok");
    EXPECT_EQ(onRequest[1].rfind("failed 1: cannot load " + missing_ + ": " + missing_ + ": ", 0), 0u)
        << onRequest[1];
    EXPECT_EQ(onRequest[2], "ok");
    EXPECT_EQ(onRequest[3], "failed 1: " + std::string(VRK_BUILD_DIR) +
                                "/lib/libvrksys.so does not export _Generic_Create_InstanceMI");
    EXPECT_EQ(onRequest[4], onRequest[1]);
    EXPECT_FALSE(loaded(kTestLibrary));
}

TEST_F(Preload, AHostThatEndsOrReloadsBeforeItsRequestsLeavesNothingOpen) {
    // Ended at once, whatever the thread had opened by then.
    start(config(true));
    host->shutdown();
    EXPECT_FALSE(loaded(kTestLibrary));
    EXPECT_TRUE(host->recorder().byOp("dlopen").empty());

    // Reloaded before its first request: that request opens the library
    // afresh.
    start(config(true));
    host->reload();
    EXPECT_FALSE(loaded(kTestLibrary));
    EXPECT_EQ(host->enumerateInstances(path("root/qzx:VRKTest_Element").get()).size(), 4u);
    EXPECT_EQ(host->recorder().byOp("dlopen").size(), 1u);
    host.reset();
    EXPECT_FALSE(loaded(kTestLibrary));
}

TEST(LibraryPreloader, HandsEachOpenOutOnceAndClosesWhatNobodyTook) {
    std::mutex loadMutex;
    const std::string missing = "/nonexistent/libVRKNoSuchProvider.so";
    {
        LibraryPreloader ahead(loadMutex, {"_Generic_Create_InstanceMI", "no_such_symbol"});
        ahead.add(missing);
        ahead.add(kTestLibrary);
        ahead.add(kTestLibrary);
        // Asked for before the thread may have reached it: opened next, and
        // once (one close unloads it).
        std::optional<OpenedLibrary> test = ahead.take(kTestLibrary);
        ASSERT_TRUE(test && test->handle);
        ASSERT_EQ(test->symbols.size(), 2u);
        EXPECT_NE(test->symbols[0], nullptr);
        EXPECT_EQ(test->symbols[1], nullptr);
        EXPECT_FALSE(ahead.take(kTestLibrary));  // taken already: the caller opens it
        ::dlclose(test->handle);
        EXPECT_FALSE(loaded(kTestLibrary));

        std::optional<OpenedLibrary> none = ahead.take(missing);
        ASSERT_TRUE(none);
        EXPECT_EQ(none->handle, nullptr);
        EXPECT_NE(none->error.find("No such file"), std::string::npos) << none->error;
        EXPECT_FALSE(ahead.take("/never/queued.so"));
        EXPECT_TRUE(ahead.stop().empty());
    }
    {
        // Stopped at once: what it opened comes back to be closed, and
        // nothing is handed out after.
        LibraryPreloader ahead(loadMutex, {});
        ahead.add(kTestLibrary);
        for (void* h : ahead.stop()) ::dlclose(h);
        EXPECT_FALSE(ahead.take(kTestLibrary));
        ahead.add(kTestLibrary);
        EXPECT_FALSE(ahead.take(kTestLibrary));
        EXPECT_FALSE(loaded(kTestLibrary));
    }
    {
        // Destroyed without a stop: it closes what nobody took.
        LibraryPreloader ahead(loadMutex, {});
        ahead.add(kTestLibrary);
    }
    EXPECT_FALSE(loaded(kTestLibrary));
}

TEST(LibraryPreloader, ACompletedQueueIsOpenedAndItsThreadEndsAlone) {
    std::mutex loadMutex;
    std::thread([] {}).join();  // (a sanitizer starts its own thread with the first)
    const std::size_t threadsBefore = Host::processThreads();
    LibraryPreloader ahead(loadMutex, {});
    ahead.add(kTestLibrary);
    ahead.complete();
    ahead.add("/nonexistent/libVRKAddedTooLate.so");  // refused: nothing waits for it
    EXPECT_FALSE(ahead.take("/nonexistent/libVRKAddedTooLate.so"));
    // The thread ends once the queue is open, without a stop.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Host::processThreads() > threadsBefore && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(Host::processThreads(), threadsBefore);
    std::optional<OpenedLibrary> test = ahead.take(kTestLibrary);
    ASSERT_TRUE(test && test->handle);
    ::dlclose(test->handle);
    EXPECT_TRUE(ahead.stop().empty());
    EXPECT_FALSE(loaded(kTestLibrary));
}
