#pragma once

#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <cstdint>
#include <optional>

namespace velmora
{

/** The block length the plug-in prepares for. Hosts announce their longest
    block as buf-size's maxBlockLength option, an integer atom whose type
    and size vary: 32-bit atom:Int from most hosts, a 64-bit atom:Int from
    Audacity, atom:Long from others; all four are read. A host that says
    nothing (lv2apply offers no features at all) gets the default, and
    longer runs are processed in blocks of the prepared length. */
class Lv2BlockLength
{
public:
    static constexpr int defaultLength = 4096;
    /** Longer blocks than this are processed in parts, so a host's absurd promise costs no absurd buffers. */
    static constexpr int maximumLength = 16384;

    /** The host's maxBlockLength option, when it gives one this reads; null options or map give nothing. */
    static std::optional<int64_t> fromOptions (const LV2_Options_Option* options, const LV2_URID_Map* map) noexcept;

    /** The length to prepare for: the host's, limited to 1..maximumLength, or the default. */
    static int toPrepare (const LV2_Options_Option* options, const LV2_URID_Map* map) noexcept;
};

} // namespace velmora
