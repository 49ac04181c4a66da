// Linked into every in-process test program: processors built by tests never
// start the newsfeed unless a test allows it, and even then they ask a port
// on 127.0.0.1 unless the test points them at its own loopback server.
#include "newsfeed/NewsfeedService.h"

namespace
{
const bool offline = []
{
    velmora::NewsfeedService::setAllowedInThisProcess (false);
    velmora::NewsfeedService::setProcessDefaultBaseAddress ("http://127.0.0.1:1/");
    return true;
}();
} // namespace
