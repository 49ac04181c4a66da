#pragma once

#include "lv2/Lv2PortLayout.h"

#include <array>
#include <cmath>
#include <limits>

namespace velmora
{

/** The plug-in's side of the parameter ports. The host owns a port's value;
    the plug-in applies it when it differs from what it last saw there, the
    first time (where a host starts or sets its values) included. So a value
    the plug-in took from elsewhere (a restored state, its own editor) stands
    until the host changes that port, instead of being overwritten at every
    block by a port the host has not touched since. */
class Lv2ControlInputs
{
public:
    void connect (int parameterIndex, const float* port) noexcept { ports[(size_t) parameterIndex].data = port; }

    /** Calls apply (parameterIndex, normalisedValue) for every connected port
        whose value changed since last seen. Values that are no numbers
        (NaN, infinities) are not taken. Real-time safe. */
    template <typename Apply>
    void applyChanges (Apply&& apply) noexcept
    {
        for (size_t i = 0; i < ports.size(); ++i)
        {
            auto& port = ports[i];
            if (port.data == nullptr)
                continue;

            const auto value = *port.data;
            if (port.takeAsSeen)
            {
                port.seen = value;
                port.takeAsSeen = false;
                continue;
            }
            if (value == port.seen || ! std::isfinite (value))
                continue;

            port.seen = value;
            apply ((int) i, Lv2PortLayout::normalisedFromPort ((int) i, value));
        }
    }

    /** After a state restore: what the ports hold counts as seen, since the
        host has not set them for this state. A port not connected yet takes
        what it holds at the next block as seen. */
    void markCurrentAsSeen() noexcept
    {
        for (auto& port : ports)
        {
            port.takeAsSeen = port.data == nullptr;
            if (port.data != nullptr)
                port.seen = *port.data;
        }
    }

private:
    struct Port
    {
        const float* data = nullptr;
        float seen = std::numeric_limits<float>::quiet_NaN(); // never equal: the first value counts as a change
        bool takeAsSeen = false;
    };

    std::array<Port, ParameterTable::count> ports {};
};

} // namespace velmora
