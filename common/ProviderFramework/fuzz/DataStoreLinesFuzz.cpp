// libFuzzer target: any bytes as a data store file.  The line reader must
// give the bytes back whole; an entry's text form must read back as the same
// key and value; and one change through the store must keep every other
// line byte for byte.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "DataStoreTxt.h"

namespace {

[[noreturn]] void broken(const char* what) {
    std::fprintf(stderr, "data store invariant broken: %s\n", what);
    __builtin_trap();
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string g_dir;

void removeDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(g_dir, ec);
}

const std::string& storePath() {
    // In memory where the machine has it: every write syncs the file.
    static const std::string path = [] {
        std::string dir =
            ::access("/dev/shm", W_OK) == 0 ? "/dev/shm/vrk-storefuzz-XXXXXX" : "/tmp/vrk-storefuzz-XXXXXX";
        if (!::mkdtemp(&dir[0])) broken("no temporary directory");
        g_dir = dir;
        std::atexit(removeDirectory);
        return dir + "/VRKFuzz.txt";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using VRK::DataStoreTxt;
    const std::string data(reinterpret_cast<const char*>(bytes), size);

    const std::vector<DataStoreTxt::Line> lines = DataStoreTxt::splitLines(data);
    std::string joined;
    for (const DataStoreTxt::Line& line : lines) {
        joined += line.raw;
        if (!line.entry) continue;
        std::string key, value, key2, value2;
        if (!DataStoreTxt::parseLine(line.raw, key, value)) broken("an entry does not parse");
        if (!DataStoreTxt::parseLine(DataStoreTxt::formatLine(key, value), key2, value2) || key2 != key ||
            value2 != value)
            broken("an entry's text form reads back differently");
    }
    if (joined != data) broken("the lines do not give the file back");

    // One change through the store itself.
    const std::string& path = storePath();
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << data; }
    const std::string key = "root/qzx:VRK_Fuzz.Name=\"a b%\"";
    try {
        DataStoreTxt store(path);
        if (!store.storeBool(key, true)) broken("the write failed");
    } catch (const VRK::DataStoreError&) {
        broken("the store did not open");
    }
    const std::vector<DataStoreTxt::Line> after = DataStoreTxt::splitLines(readFile(path));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= after.size()) broken("lines were lost");
        if (after[i].raw == lines[i].raw) continue;
        // The last line may have been given its line end, or the line of
        // the key itself was replaced.
        const bool ended =
            i + 1 == lines.size() && after[i].raw.compare(0, lines[i].raw.size(), lines[i].raw) == 0;
        if (!ended && ++changed > 1) broken("a line the change did not touch was rewritten");
    }
    if (after.size() > lines.size() + 1) broken("more than one line was added");
    DataStoreTxt reread(path);
    if (!reread.exists(key) || !reread.fetchBool(key)) broken("the stored value is not read back");
    return 0;
}
