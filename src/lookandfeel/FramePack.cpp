#include "lookandfeel/FramePack.h"

namespace velmora
{

namespace
{
juce::uint32 readU32 (const char* at) { return juce::ByteOrder::littleEndianInt (at); }
constexpr size_t headerSize = 16, entrySize = 8;
} // namespace

FramePack::FramePack (const void* data, size_t size) : bytes (static_cast<const char*> (data))
{
    if (bytes == nullptr || size < headerSize || std::memcmp (bytes, "SKFP", 4) != 0)
        return;

    const auto count = (size_t) readU32 (bytes + 4);
    if (count == 0 || count > (size - headerSize) / entrySize)
        return;

    std::vector<Entry> table;
    for (size_t i = 0; i < count; ++i)
    {
        const auto* at = bytes + headerSize + i * entrySize;
        const Entry e { readU32 (at), readU32 (at + 4) };
        if (e.offset > size || e.size > size - e.offset)
            return; // a frame outside the data: no pack at all
        table.push_back (e);
    }
    entries = std::move (table);
    width = (int) readU32 (bytes + 8);
    height = (int) readU32 (bytes + 12);
}

juce::Image FramePack::frame (int index) const
{
    if (index < 0 || index >= numFrames())
        return {};

    const std::lock_guard<std::mutex> guard (lock);
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if (it->first == index)
        {
            recent.splice (recent.begin(), recent, it);
            return recent.front().second;
        }

    const auto& e = entries[(size_t) index];
    auto decoded = juce::ImageFileFormat::loadFrom (bytes + e.offset, e.size);
    recent.emplace_front (index, decoded);
    if ((int) recent.size() > framesKept)
        recent.pop_back();
    return decoded;
}

int FramePack::framesDecoded() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return (int) recent.size();
}

} // namespace velmora
