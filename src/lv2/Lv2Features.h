#pragma once

#include <lv2/core/lv2.h>

#include <cstring>

namespace velmora
{

/** What a host offers among the features it hands the plug-in or its editor. */
struct Lv2Features
{
    /** The data of the feature with this URI, or null when the host does not offer it. */
    template <typename Data>
    static Data find (const LV2_Feature* const* features, const char* uri)
    {
        for (auto* const* feature = features; feature != nullptr && *feature != nullptr; ++feature)
            if (std::strcmp ((*feature)->URI, uri) == 0)
                return static_cast<Data> ((*feature)->data);
        return nullptr;
    }
};

} // namespace velmora
