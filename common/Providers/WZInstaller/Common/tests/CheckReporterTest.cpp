#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "CheckReporter.h"
#include "OutputStreams.h"
#include "TestBytes.h"

using Common::SharedPtr;

using wztest::fileContent;

namespace {

// Appends a tag and each text it is given to one shared file, so the order
// of the listeners shows.
class TaggedFileWriter : public Common::OutputStream {
public:
    TaggedFileWriter(const std::string& path, const char* tag) : _path(path), _tag(tag) {}
    bool isOpen() override { return true; }
    void write(const void* data, const std::uint32_t& length) override {
        std::ofstream(_path, std::ios::app) << _tag << std::string(static_cast<const char*>(data), length);
    }

private:
    std::string _path;
    const char* _tag;
};

}  // namespace

TEST(CheckReporterDeathTest, WritesToEveryListenerInOrderAndEndsTheProcess) {
    const std::string path = ::testing::TempDir() + "/vrk-checkx-" + std::to_string(::getpid());
    std::remove(path.c_str());
    EXPECT_DEATH(
        {
            Common::addCheckListener(SharedPtr<Common::OutputStream>(new TaggedFileWriter(path, "first:")));
            Common::addCheckListener(SharedPtr<Common::OutputStream>(new TaggedFileWriter(path, "second:")));
            Common::reportCheckFailure("a == b", "values differ", "Checked.cpp", 42);
        },
        "a == b, values differ");
    const std::string line =
        "CHECKX: Expression a == b, values differ failed in file Checked.cpp line number 42\n";
    EXPECT_EQ("first:" + line + "second:" + line, fileContent(path));
    std::remove(path.c_str());
}

TEST(CheckReporter, SuppressedReportsWriteNothing) {
    Common::OutputStreamToBuffer* buffer = new Common::OutputStreamToBuffer(0);
    Common::addCheckListener(SharedPtr<Common::OutputStream>(buffer));
    Common::suppressCheckReports();
    EXPECT_EQ(0, Common::reportCheckFailure("x", "y", "z", 1));
    Common::resumeCheckReports();
    EXPECT_TRUE(buffer->content().isEmpty());
    Common::clearCheckListeners();
}
