#pragma once

#include <atomic>

/** Counts heap allocations and releases while a scope is open. The binary
    that links AllocationCounter.cpp has its global allocation functions
    replaced, so every operator new and delete is seen, on whichever thread
    opened the scope. */
namespace allocation_counter
{
struct Counts
{
    int allocations = 0;
    int releases = 0;
};

/** Counts what the current thread allocates and frees while it lives. */
class Scope
{
public:
    Scope();
    ~Scope();

    Counts counts() const;

private:
    Scope* previous;
    Counts counted;

    friend void noteAllocation() noexcept;
    friend void noteRelease() noexcept;
};

void noteAllocation() noexcept;
void noteRelease() noexcept;
} // namespace allocation_counter
