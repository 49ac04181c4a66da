#pragma once

#include "dsp/DiodeClipperTable.h"

#include <array>
#include <cstddef>

namespace velmora
{

/** The clipper tables of the two processing rates that "HQ" switches
    between, solved ahead so that a switch on the audio thread only has to
    pick a table. A table depends on the RC state left by the build before
    it, so the sequence keeps the exact history a table object would have if
    it were rebuilt at every switch: the first table of a preparation, the
    other rate's table built after it, and this rate's table built after
    that. The RC state settles within the linear middle of the ramp, so from
    the second switch on the last two alternate; a switch that finds a table
    built from another state rebuilds it in place (no allocation). */
class ClipperTableSequence
{
public:
    /** Builds the table for rate `now`, continuing the RC history, and the
        tables for the following switches between `now` and `other`. */
    void prepare (double now, double other);

    /** Moves to the other rate's table. */
    void toggle() noexcept;

    const DiodeClipperTable& current() const noexcept { return slots[(std::size_t) active].table; }

    /** True when the pre-built tables repeat for every later switch. */
    bool alternates() const noexcept;

private:
    struct Slot
    {
        DiodeClipperTable table;
        double startState = 0.0;
        double rate = 0.0;
    };

    static void build (Slot& slot, double startState, double rate);

    std::array<Slot, 3> slots;
    int active = 0;
};

} // namespace velmora
