#include "lv2/Lv2BlockLength.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>

#include <algorithm>
#include <cstring>

namespace velmora
{

std::optional<int64_t> Lv2BlockLength::fromOptions (const LV2_Options_Option* options, const LV2_URID_Map* map) noexcept
{
    if (options == nullptr || map == nullptr)
        return {};

    const auto key = map->map (map->handle, LV2_BUF_SIZE__maxBlockLength);
    const auto intType = map->map (map->handle, LV2_ATOM__Int);
    const auto longType = map->map (map->handle, LV2_ATOM__Long);

    // The array ends with an option of null value.
    for (auto* option = options; option->value != nullptr; ++option)
    {
        if (option->key != key || (option->type != intType && option->type != longType))
            continue;

        // The value's own size says how to read it, whatever type the host named.
        if (option->size == sizeof (int32_t))
        {
            int32_t value;
            std::memcpy (&value, option->value, sizeof value);
            return value;
        }
        if (option->size == sizeof (int64_t))
        {
            int64_t value;
            std::memcpy (&value, option->value, sizeof value);
            return value;
        }
    }
    return {};
}

int Lv2BlockLength::toPrepare (const LV2_Options_Option* options, const LV2_URID_Map* map) noexcept
{
    const auto length = fromOptions (options, map);
    if (! length || *length < 1)
        return defaultLength;
    return (int) std::min<int64_t> (*length, maximumLength);
}

} // namespace velmora
