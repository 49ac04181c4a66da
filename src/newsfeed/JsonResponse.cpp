#include "newsfeed/JsonResponse.h"

namespace velmora
{

bool JsonResponse::isOkWithJson() const noexcept
{
    return result.wasOk() && status == 200;
}

} // namespace velmora
