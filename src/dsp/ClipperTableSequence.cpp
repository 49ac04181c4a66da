/*
 * Chains the clipper table builds through the RC state each build leaves behind. prepare builds
 * this rate, then the other rate, then this rate again, and toggle moves between slots 1 and 2.
 */
#include "dsp/ClipperTableSequence.h"

namespace velmora
{

void ClipperTableSequence::build (Slot& slot, double startState, double rate)
{
    slot.startState = startState;
    slot.rate = rate;
    slot.table.state = startState;
    slot.table.buildDiodeTable (rate);
}

void ClipperTableSequence::prepare (double now, double other)
{
    const double carried = slots[(std::size_t) active].table.state;
    build (slots[0], carried, now);
    build (slots[1], slots[0].table.state, other);
    build (slots[2], slots[1].table.state, now);
    active = 0;
}

void ClipperTableSequence::toggle() noexcept
{
    // Slot 0 and slot 2 hold the prepared rate, slot 1 the other one.
    const int next = active == 1 ? 2 : 1;
    auto& target = slots[(std::size_t) next];
    const double endState = slots[(std::size_t) active].table.state;

    // The target is rebuilt only when it was built from a state other than the one the active
    // table ended in.
    if (target.startState != endState)
        build (target, endState, target.rate);

    active = next;
}

bool ClipperTableSequence::alternates() const noexcept
{
    return slots[2].table.state == slots[0].table.state;
}

} // namespace velmora
