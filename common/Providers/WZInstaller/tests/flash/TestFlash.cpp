// A flash library for the installer's end-to-end tests.  It reads
// "<unpack directory>/flash.ctl" (key=value lines):
//   argvlog=PATH   append one line per argument, then "dep=<value>", here
//   result=N       what esxi_flash returns (default 0)
//   throw=1        throw instead of returning
//   delayms=N      wait before answering
//   status=TEXT    a line for the flash log: written to statuslog=PATH
//   discovery=TEXT written to the path that follows "-d"
#include <chrono>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

extern "C" int wz_dep_value();

namespace {

std::map<std::string, std::string> control(const std::string& unpackDir) {
    std::map<std::string, std::string> values;
    std::ifstream in(unpackDir + "/flash.ctl");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return values;
}

}  // namespace

extern "C" int esxi_flash(int argc, char** argv) {
    const std::map<std::string, std::string> c = control(argc > 2 ? argv[2] : ".");
    auto value = [&](const char* key) {
        auto it = c.find(key);
        return it == c.end() ? std::string() : it->second;
    };
    if (!value("argvlog").empty()) {
        std::ofstream log(value("argvlog"), std::ios::app);
        for (int i = 0; i < argc; ++i) log << argv[i] << "\n";
        log << "dep=" << wz_dep_value() << "\n";
    }
    if (!value("statuslog").empty())
        std::ofstream(value("statuslog"), std::ios::app) << value("status") << "\n";
    for (int i = 0; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "-d") std::ofstream(argv[i + 1]) << value("discovery") << "\n";
    if (!value("delayms").empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(value("delayms"))));
    if (value("throw") == "1") throw std::runtime_error("flash failed on purpose");
    return value("result").empty() ? 0 : std::stoi(value("result"));
}
