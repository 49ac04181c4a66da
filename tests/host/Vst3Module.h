#pragma once

#include <pluginterfaces/base/ipluginbase.h>

#include <dlfcn.h>

#include <string>

/** The built VST3's shared object, opened as a Linux host opens it: loaded,
    its ModuleEntry called and its factory at hand; the factory released,
    ModuleExit called and the object unloaded when this goes. */
class Vst3Module
{
public:
    explicit Vst3Module (const char* binary)
    {
        handle = dlopen (binary, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
        {
            error = dlerror();
            return;
        }

        auto entry = reinterpret_cast<bool (*) (void*)> (dlsym (handle, "ModuleEntry"));
        entered = entry != nullptr && entry (handle);
        if (! entered)
        {
            error = "Linux VST3 modules export ModuleEntry, and it must succeed";
            return;
        }

        auto getFactory = reinterpret_cast<Steinberg::IPluginFactory* (*) ()> (dlsym (handle, "GetPluginFactory"));
        factory = getFactory != nullptr ? getFactory() : nullptr;
        if (factory == nullptr)
            error = "no plug-in factory";
    }

    ~Vst3Module()
    {
        if (factory != nullptr)
            factory->release();
        if (entered)
            if (auto exitFn = reinterpret_cast<bool (*)()> (dlsym (handle, "ModuleExit")))
                exitFn();
        if (handle != nullptr)
            dlclose (handle);
    }

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

    Steinberg::IPluginFactory* factory = nullptr;
    std::string error; // why there is no factory

private:
    void* handle = nullptr;
    bool entered = false;
};
