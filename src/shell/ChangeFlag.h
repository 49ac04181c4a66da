#pragma once

#include <atomic>

namespace velmora
{

/** "Something changed since you last looked", handed from any thread to one
    reader (the audio thread). The writer stores its data first and raises
    the flag with release ordering; the reader takes the flag with acquire
    ordering before it reads the data. A reader that takes a raised flag
    therefore sees every store made before it was raised, on any processor;
    a store made after the take raises the flag again, so the reader sees it
    at its next look. Neither side ever waits. */
class ChangeFlag
{
public:
    void raise() noexcept { flag.store (true, std::memory_order_release); }

    /** Lowers the flag and says whether it was raised. */
    bool take() noexcept { return flag.exchange (false, std::memory_order_acq_rel); }

private:
    std::atomic<bool> flag { true }; // raised at first: the first look reads everything
};

} // namespace velmora
