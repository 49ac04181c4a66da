// Replaces the global allocation functions of the binary it is linked into.
// Counting is per thread, so a message thread or a second audio thread that
// allocates meanwhile is never blamed on the scope being measured.
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace allocation_counter
{
namespace
{
thread_local Scope* current = nullptr;
} // namespace

Scope::Scope() : previous (current) { current = this; }
Scope::~Scope() { current = previous; }
Counts Scope::counts() const { return counted; }

void noteAllocation() noexcept
{
    if (current != nullptr)
        ++current->counted.allocations;
}

void noteRelease() noexcept
{
    if (current != nullptr)
        ++current->counted.releases;
}
} // namespace allocation_counter

namespace
{
void* allocate (std::size_t size)
{
    allocation_counter::noteAllocation();
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    if (p != nullptr)
        allocation_counter::noteRelease();
    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept { try { return allocate (size); } catch (...) { return nullptr; } }
void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }
