// newsfeed.xml as it may be found in the settings folder: any bytes. The
// store reads its read marks from it; the sanitizers judge the reading.
#include "FuzzSandbox.h"

#include "newsfeed/QX_NewsfeedProcessor.h"

#include <cstdint>

namespace
{
velmora::QX_NewsfeedProcessor& store()
{
    static auto* instance = []
    {
        fuzzing::FuzzSandbox::enter();
        auto* s = new velmora::QX_NewsfeedProcessor();
        // Switched off: the file is set, but no fetch and no timer start.
        s->start (fuzzing::FuzzSandbox::enter().folder().getFullPathName(), true);
        return s;
    }();
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    auto& s = store();
    fuzzing::require (s.getNewsFile().replaceWithData (data, size), "the sandbox takes the input file");

    s.loadMarks();
    return 0;
}
