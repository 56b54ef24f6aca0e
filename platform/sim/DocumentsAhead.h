// The simulated server's documents read ahead: the host starts this before
// its other start-up work, so the documents are read and parsed on a thread
// of their own meanwhile, and its checkFiles() finds them read.  What was
// read ahead is used only when nothing changed since: a document found
// damaged gives its error line at checkFiles(), as one read there would.
#pragma once

#include <future>

namespace vrksim {

class DocumentsAhead {
public:
    DocumentsAhead();   // starts the reading (nothing when no thread can be made)
    ~DocumentsAhead();  // waits for its end
    // Waits for the reading to end; checkFiles() comes next.
    void finish();

    DocumentsAhead(const DocumentsAhead&) = delete;
    DocumentsAhead& operator=(const DocumentsAhead&) = delete;

private:
    std::future<void> _done;
};

}  // namespace vrksim
