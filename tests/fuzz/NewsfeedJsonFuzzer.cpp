// The news service's answer as it may arrive: any bytes as the body of a
// 200 answer, read the way the newsfeed thread reads it, then every kept
// item checked the way the news menu checks it before opening its page.
// The sanitizers judge every step.
#include "FuzzSandbox.h"

#include "newsfeed/JsonResponse.h"
#include "newsfeed/NewsfeedService.h"
#include "newsfeed/QX_NewsfeedThread.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    fuzzing::FuzzSandbox::enter();

    velmora::JsonResponse response;
    response.status = 200;
    response.readBody (data, size);

    if (! response.isOkWithJson() || ! response.body.isArray())
        return 0;

    int openable = 0;
    for (const auto& item : velmora::QX_NewsfeedThread::itemsFromAnswer (response.body, velmora::NewsfeedService::productTag()))
        openable += item.isOpenable() ? 1 : 0;
    juce::ignoreUnused (openable);

    return 0;
}
