#include "CimHostCommands.h"

#include "SimState.h"

namespace vrkcimom {

struct CimHostSession::Impl {
    GlobalOptions options;

    void sim(const Command& c, std::ostream& out) {
        try {
            if (c.args[0] == "get") {
                auto v = vrksim::get(c.args[1]);
                if (!v) throw CommandError("sim get: no value at " + c.args[1]);
                out << (options.json ? v->dump() : (v->is_string() ? v->get<std::string>() : v->dump())) << "\n";
            } else {
                vrksim::set(c.args[1], vrksim::parseValue(c.args[2]));
            }
        } catch (const CommandError&) {
            throw;
        } catch (const std::exception& e) {
            throw CommandError("sim " + c.args[0] + ": " + e.what());
        }
    }
};

CimHostSession::CimHostSession(const GlobalOptions& options) : impl_(new Impl) { impl_->options = options; }
CimHostSession::~CimHostSession() = default;

void CimHostSession::run(const Command& command, std::ostream& out) {
    if (command.verb == "sim") return impl_->sim(command, out);
    if (command.verb == "init") throw CommandError("init is a command of its own, not a script line", 2);
    throw CommandError(command.verb + ": not available yet");
}

}  // namespace vrkcimom
