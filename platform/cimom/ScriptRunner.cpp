#include "ScriptRunner.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "AnswerStream.h"
#include "OutputSpool.h"
#include "Utf8Text.h"

namespace vrkcimom {

namespace {

// Whether each answer goes out as soon as it is written.  A script read
// from a regular file while the answers go to no terminal has nobody waiting for
// one answer before giving the next line: its answers go out in large
// blocks, sent on at every line that is not a read, before any failure is
// told and at the end.  Otherwise (a terminal, or a script from a pipe
// whose writer may wait for each answer) every answer is sent at once.
bool eachAnswerSent = true;

// Sends on the answers written so far; false (and told) when they could
// not be written.
bool sendAnswers() {
    if (std::fflush(answerFile()) == 0) return true;
    std::cerr << "cimhost: cannot write the answer\n";
    return false;
}

void reportFailure(const Command& command, const std::string& what) {
    if (!eachAnswerSent) sendAnswers();  // the answers before it come first
    std::cerr << "cimhost: " << (command.where.empty() ? "" : command.where + ": ") << what << "\n";
}

// Copies a verb's whole answer to the answers.
int writeAnswer(OutputSpool& out) {
    if (!out.copyTo(answerFile(), eachAnswerSent)) {
        std::cerr << "cimhost: cannot write the answer\n";
        return 1;
    }
    return 0;
}

// Decides eachAnswerSent for a script read from a regular file or not,
// and gives the answers a buffer that holds many.
void chooseAnswerSending(bool regularInput) {
    eachAnswerSent = !regularInput || ::isatty(answerDescriptor());
    if (eachAnswerSent) return;
    static char buffer[1 << 16];
    std::fflush(answerFile());
    std::setvbuf(answerFile(), buffer, _IOFBF, sizeof buffer);
}

// Consecutive read requests of a script, served on worker threads and
// answered in the script's order.  Requests are grouped by the plug-in
// they reach first: one group's requests are served one after another, in
// the script's order (a plug-in sees its requests as a serial run gives
// them, and is loaded and started by the first), while different groups
// are served at once.  A worker goes on with its group while the group has
// requests waiting; a free worker takes the group with the most requests
// waiting (the plug-ins with the longest share of the work begin first;
// equal ones in the script's order).  Whichever worker ends the
// request whose answer is next writes it and every later one already
// answered.  At the first failure, nothing after it is written or begun.
class ConcurrentReads {
public:
    // The workers start at once: made before the host, they are not made
    // while its libraries open (a thread's start waits for any open under
    // way).
    ConcurrentReads(CimHostSession& session, unsigned jobs) : session_(session), jobs_(jobs) {
        for (unsigned i = 0; i < jobs_; ++i) workers_.emplace_back([this] { work(); });
    }

    ~ConcurrentReads() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            groups_.clear();
            ending_ = true;
        }
        work_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    ConcurrentReads(const ConcurrentReads&) = delete;
    ConcurrentReads& operator=(const ConcurrentReads&) = delete;

    // Queues a request; waits while many answers are still to be written.
    // False (nothing queued) once an earlier request has failed.
    bool add(Command command) {
        std::string group = session_.firstProviderOf(command);
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.wait(lock, [&] { return failed_ != 0 || unwritten_.size() < kWindow; });
        if (failed_ != 0) return false;
        auto request = std::make_unique<Request>();
        request->index = added_++;
        request->command = std::move(command);
        // The host's own answers and requests that name no plug-in have no
        // order to keep among themselves.
        request->group = group.empty() ? "#" + std::to_string(request->index) : std::move(group);
        groups_[request->group].queued.push_back(request.get());
        unwritten_.push_back(std::move(request));
        work_.notify_one();
        return true;
    }

    // Waits until every request queued has been answered and written, or,
    // after a failure, until the requests under way have ended.  Returns
    // the failure's exit code, 0 for none.
    int finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        progress_.wait(lock, [&] { return settledLocked(); });
        std::deque<std::unique_ptr<Request>> dropped;
        dropped.swap(unwritten_);
        return failed_;
    }

private:
    // Answers waiting to be written, most: a long script of reads is not
    // held in memory whole.
    static constexpr std::size_t kWindow = 1024;

    struct Request {
        std::size_t index = 0;
        Command command;
        std::string group;
        OutputSpool out;
        int rc = 0;
        std::string error;
        bool done = false;
    };

    struct Group {
        std::deque<Request*> queued;  // not begun, in the script's order
        bool serving = false;         // a worker has one of its requests in hand
    };

    bool settledLocked() const { return running_ == 0 && !writing_ && (failed_ != 0 || unwritten_.empty()); }

    // The next request of the group a free worker takes, or null for none.
    Request* nextLocked() {
        Request* best = nullptr;
        std::size_t waiting = 0;
        for (auto& entry : groups_) {
            const Group& g = entry.second;
            if (g.serving || g.queued.empty()) continue;
            if (!best || g.queued.size() > waiting ||
                (g.queued.size() == waiting && g.queued.front()->index < best->index)) {
                best = g.queued.front();
                waiting = g.queued.size();
            }
        }
        return best;
    }

    void work() {
        std::unique_lock<std::mutex> lock(mutex_);
        Request* r = nullptr;
        for (;;) {
            if (!r) work_.wait(lock, [&] { return ending_ || (r = nextLocked()) != nullptr; });
            if (!r) return;
            Group& group = groups_[r->group];
            group.queued.pop_front();
            group.serving = true;
            ++running_;
            lock.unlock();
            try {
                session_.run(r->command, r->out);
            } catch (const CommandError& e) {
                r->rc = e.exitCode();
                r->error = e.what();
            }
            lock.lock();
            r->done = true;
            --running_;
            auto g = groups_.find(r->group);  // gone when a failure cleared the queues
            r = nullptr;
            if (g != groups_.end()) {
                if (g->second.queued.empty())
                    groups_.erase(g);
                else
                    r = g->second.queued.front();  // the same worker goes on with the group
            }
            writeAnswered(lock);
            if (settledLocked()) progress_.notify_all();
            if (r && (ending_ || failed_ != 0)) r = nullptr;
        }
    }

    // Writes the answers that are next in the script's order and done.
    // One thread writes at a time; another that ends a request meanwhile
    // leaves its answer to it.
    void writeAnswered(std::unique_lock<std::mutex>& lock) {
        if (writing_) return;
        writing_ = true;
        while (failed_ == 0 && !unwritten_.empty() && unwritten_.front()->done) {
            std::unique_ptr<Request> r = std::move(unwritten_.front());
            unwritten_.pop_front();
            if (unwritten_.size() + 1 == kWindow) progress_.notify_all();  // room for the next line
            lock.unlock();
            int rc = r->rc;
            if (rc != 0)
                reportFailure(r->command, r->error);
            else
                rc = writeAnswer(r->out);
            r.reset();
            lock.lock();
            if (rc != 0) {
                failed_ = rc;
                groups_.clear();  // nothing after a failure begins
                progress_.notify_all();
            }
        }
        writing_ = false;
    }

    CimHostSession& session_;
    const unsigned jobs_;
    std::mutex mutex_;
    std::condition_variable work_, progress_;
    std::deque<std::unique_ptr<Request>> unwritten_;  // in the script's order
    std::map<std::string, Group> groups_;             // by the plug-in the requests reach first
    std::vector<std::thread> workers_;
    std::size_t added_ = 0;
    std::size_t running_ = 0;
    bool writing_ = false;
    bool ending_ = false;
    int failed_ = 0;  // the exit code of the first failure written
};

// Tells the session the requests of a script file ahead of its first line:
// the lines up to the first that does not parse or that ends its host
// (run, serve; the host after them opens its libraries as they are asked).
void expectScript(CimHostSession& session, const std::string& file) {
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find('\0') != std::string::npos) return;
        Command command;
        try {
            auto words = splitWords(line);
            if (words.empty()) continue;
            command = parseCommand(words);
        } catch (const UsageError&) {
            return;
        }
        if (command.verb == "run" || command.verb == "serve") return;
        session.expect(command);
    }
}

}  // namespace

int runOne(CimHostSession& session, const Command& command) {
    session.expect(command);  // a host made for this verb opens its library meanwhile
    OutputSpool out;
    try {
        session.run(command, out);
    } catch (const CommandError& e) {
        reportFailure(command, e.what());
        return e.exitCode();
    }
    return writeAnswer(out);
}

int runScript(CimHostSession& session, const std::string& file, unsigned jobs) {
    std::ifstream f;
    std::istream* in = &std::cin;
    struct stat st;
    if (file == "-") {
        chooseAnswerSending(::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode));
    } else {
        const bool found = ::stat(file.c_str(), &st) == 0;
        if (found && S_ISDIR(st.st_mode)) {
            std::cerr << "cimhost: cannot read script " << shownText(file) << ": it is a directory\n";
            return 2;
        }
        f.open(file);
        if (!f) {
            std::cerr << "cimhost: cannot read script " << shownText(file) << ": " << std::strerror(errno)
                      << "\n";
            return 2;
        }
        in = &f;
        chooseAnswerSending(found && S_ISREG(st.st_mode));
        // Read ahead: the host opens the libraries the script will reach on
        // a thread of its own while it starts, and while the first requests
        // (served one after another or beside each other) run.
        if (found && S_ISREG(st.st_mode) && !session.hostReady()) expectScript(session, file);
    }
    // Made at the first read served beside others; ended before return.
    std::unique_ptr<ConcurrentReads> reads;
    // Every line before this one answered (and with `send`, sent on): the
    // exit code of the first that failed.
    auto settle = [&](bool send) {
        if (int rc = reads ? reads->finish() : 0) return rc;
        return !send || eachAnswerSent || sendAnswers() ? 0 : 1;
    };
    std::string line;
    int lineNo = 0;
    while (std::getline(*in, line)) {
        ++lineNo;
        std::string where = (file == "-" ? std::string("stdin") : file) + ":" + std::to_string(lineNo);
        Command command;
        try {
            // Every text reaches the host as a C string: a NUL would cut it.
            if (line.find('\0') != std::string::npos) throw UsageError(where + ": the line holds a NUL byte");
            auto words = splitWords(line);
            if (words.empty()) continue;
            command = parseCommand(words, where);
        } catch (const UsageError& e) {
            if (int rc = settle(true)) return rc;
            std::cerr << "cimhost: " << e.what() << "\n";
            return 2;
        }
        // A read waits for no other read.  The workers, then the host, are
        // made before the first; when the host cannot be, the line runs
        // alone and says why.
        const bool read = CimHostSession::onlyReads(command);
        if (jobs > 1 && read && !reads) reads = std::make_unique<ConcurrentReads>(session, jobs);
        if (jobs > 1 && read && (session.hostReady() || session.makeHost())) {
            if (!reads->add(std::move(command))) return settle(true);
            continue;
        }
        // A line that is not a read comes after every answer before it.
        if (int rc = settle(!read)) return rc;
        int rc = runOne(session, command);
        if (rc != 0) return rc;
    }
    if (int rc = settle(true)) return rc;
    if (in->bad()) {
        std::cerr << "cimhost: cannot read script " << shownText(file) << "\n";
        return 2;
    }
    return 0;
}

}  // namespace vrkcimom
