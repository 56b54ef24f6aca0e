#include "ReadFile.h"

#include "InputStreams.h"
#include "SharedPtr.h"

namespace Common {

bool readFile(ByteString path, ByteString& out) {
    SharedPtr<InputStream> stream(new InputStreamFromFile(path.data()));
    if (!stream->isOpen()) return false;
    (stream.get()->*stream->readAllEntry)(out);
    return true;
}

}  // namespace Common
