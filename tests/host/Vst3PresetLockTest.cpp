// Ardour 7 loads a VST3 preset with its process lock held, a non-recursive
// mutex, around IComponent::setState and IEditController::setComponentState,
// and its restartComponent takes the same lock. A controller that calls
// restartComponent from inside setComponentState makes that thread wait on
// itself: Ardour froze on every factory preset. This host behaves the same,
// except that its lock gives up after a while, so the fault fails the test
// instead of hanging it.
#include "BuiltBundles.h"
#include "Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/ibstream.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>
#include <pluginterfaces/vst/ivsthostapplication.h>
#include <pluginterfaces/gui/iplugview.h>

#include <poll.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Steinberg;
using namespace std::chrono_literals;

namespace
{
bool sameIid (const TUID a, const TUID b) { return std::memcmp (a, b, sizeof (TUID)) == 0; }

/** A non-recursive lock like Ardour's process lock. Taking it again on the
    thread that holds it waits as the real one does, but only for a while. */
class HostProcessLock
{
public:
    bool acquireWithin (std::chrono::milliseconds limit)
    {
        std::unique_lock<std::mutex> guard (mutex);
        if (! released.wait_for (guard, limit, [this] { return ! held; }))
            return false;
        held = true;
        return true;
    }

    void release()
    {
        {
            const std::lock_guard<std::mutex> guard (mutex);
            held = false;
        }
        released.notify_all();
    }

private:
    std::mutex mutex;
    std::condition_variable released;
    bool held = false;
};

/** Ardour's side of IComponentHandler, as far as restartComponent goes. */
class LockingComponentHandler : public Vst::IComponentHandler
{
public:
    explicit LockingComponentHandler (HostProcessLock& lockIn) : lock (lockIn) {}

    tresult PLUGIN_API restartComponent (int32 flags) override
    {
        if (! lock.acquireWithin (1s))
        {
            ++deadlocks;
            return kResultFalse;
        }
        if ((flags & Vst::kParamValuesChanged) != 0)
            ++valueAnnouncements;
        lock.release();
        return kResultOk;
    }

    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown_iid) || sameIid (iid, Vst::IComponentHandler_iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::atomic<int> deadlocks { 0 }, valueAnnouncements { 0 };

private:
    HostProcessLock& lock;
};

/** A read-only stream over a chunk of memory, as a host hands over a preset's component state. */
class MemoryStream : public IBStream
{
public:
    explicit MemoryStream (std::vector<char> bytes) : data (std::move (bytes)) {}

    tresult PLUGIN_API read (void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        const auto count = (int32) std::min<int64> (numBytes, (int64) data.size() - position);
        std::memcpy (buffer, data.data() + position, (size_t) count);
        position += count;
        if (numBytesRead != nullptr)
            *numBytesRead = count;
        return kResultOk;
    }

    tresult PLUGIN_API write (void*, int32, int32*) override { return kResultFalse; }

    tresult PLUGIN_API seek (int64 pos, int32 mode, int64* result) override
    {
        const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? position : (int64) data.size();
        position = std::clamp<int64> (base + pos, 0, (int64) data.size());
        if (result != nullptr)
            *result = position;
        return kResultOk;
    }

    tresult PLUGIN_API tell (int64* pos) override
    {
        *pos = position;
        return kResultOk;
    }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown_iid) || sameIid (iid, IBStream_iid))
        {
            *obj = this;
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    const std::vector<char> data;

private:
    int64 position = 0;
};

/** The component state chunk ("Comp") of a .vstpreset file, or nothing. */
std::vector<char> componentChunk (const std::filesystem::path& file)
{
    std::ifstream in (file, std::ios::binary);
    const std::vector<char> bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char>());
    const auto int64At = [&] (size_t at) { int64 v; std::memcpy (&v, bytes.data() + at, 8); return v; };
    if (bytes.size() < 48 || std::memcmp (bytes.data(), "VST3", 4) != 0)
        return {};

    const auto list = (size_t) int64At (40);
    if (list + 8 > bytes.size() || std::memcmp (bytes.data() + list, "List", 4) != 0)
        return {};
    int32 count;
    std::memcpy (&count, bytes.data() + list + 4, 4);
    for (int32 i = 0; i < count; ++i)
    {
        const auto entry = list + 8 + (size_t) i * 20;
        if (entry + 20 > bytes.size())
            return {};
        const auto offset = (size_t) int64At (entry + 4), size = (size_t) int64At (entry + 12);
        if (std::memcmp (bytes.data() + entry, "Comp", 4) == 0 && offset + size <= bytes.size())
            return { bytes.begin() + (long) offset, bytes.begin() + (long) (offset + size) };
    }
    return {};
}

/** A parameter value written in the state document the chunk carries. */
double documentValue (const std::vector<char>& chunk, const std::string& attribute)
{
    const std::string text (chunk.begin(), chunk.end());
    std::smatch match;
    if (! std::regex_search (text, match, std::regex (" " + attribute + "=\"([-0-9.eE+]+)\"")))
        return -1.0;
    return std::stod (match[1]);
}

class Vst3PresetLock : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto* factory = module.factory;
        ASSERT_NE (factory, nullptr) << module.error;

        PClassInfo info;
        for (int32 i = 0; i < factory->countClasses(); ++i)
            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
                ASSERT_EQ (factory->createInstance (info.cid, Vst::IComponent_iid, (void**) &component), kResultOk);
        ASSERT_NE (component, nullptr);
        ASSERT_EQ (component->initialize (nullptr), kResultOk);

        TUID controllerId;
        ASSERT_EQ (component->getControllerClassId (controllerId), kResultOk);
        ASSERT_EQ (factory->createInstance (controllerId, Vst::IEditController_iid, (void**) &controller), kResultOk);
        ASSERT_EQ (controller->initialize (nullptr), kResultOk);

        // Component and controller meet through their connection points, as in every host.
        ASSERT_EQ (component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint), kResultOk);
        ASSERT_EQ (controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint), kResultOk);
        componentPoint->connect (controllerPoint);
        controllerPoint->connect (componentPoint);
        ASSERT_EQ (controller->setComponentHandler (&handler), kResultOk);

        Vst::ParameterInfo parameter;
        for (int32 i = 0; i < controller->getParameterCount(); ++i)
            if (controller->getParameterInfo (i, parameter) == kResultOk)
                parameterIds[titleOf (parameter)] = parameter.id;
    }

    void TearDown() override
    {
        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            componentPoint->disconnect (controllerPoint);
            controllerPoint->disconnect (componentPoint);
        }
        for (FUnknown* object : { (FUnknown*) componentPoint, (FUnknown*) controllerPoint })
            if (object != nullptr)
                object->release();
        if (controller != nullptr)
        {
            controller->setComponentHandler (nullptr);
            controller->terminate();
            controller->release();
        }
        if (component != nullptr)
        {
            component->terminate();
            component->release();
        }
    }

    static std::string titleOf (const Vst::ParameterInfo& info)
    {
        std::string title;
        for (auto c : info.title)
        {
            if (c == 0)
                break;
            title += (char) c;
        }
        return title;
    }

    /** Ardour's load_state: both calls with the process lock held. */
    void loadPresetAsArdourDoes (const std::vector<char>& chunk)
    {
        MemoryStream forComponent (chunk), forController (chunk);
        ASSERT_TRUE (lock.acquireWithin (1s));
        EXPECT_EQ (component->setState (&forComponent), kResultOk);
        const auto synced = controller->setComponentState (&forController);
        EXPECT_TRUE (synced == kResultOk || synced == kNotImplemented) << synced; // Ardour accepts both
        lock.release();
    }

    Vst3Module module { STOMPKIN_VST3_BINARY };
    Vst::IComponent* component = nullptr;
    Vst::IEditController* controller = nullptr;
    Vst::IConnectionPoint* componentPoint = nullptr;
    Vst::IConnectionPoint* controllerPoint = nullptr;
    HostProcessLock lock;
    LockingComponentHandler handler { lock };
    std::map<std::string, Vst::ParamID> parameterIds;
};
} // namespace

TEST_F (Vst3PresetLock, EveryFactoryPresetLoadsUnderTheHostsLockAndItsValuesAreAnnouncedAfterwards)
{
    std::vector<std::filesystem::path> presets;
    for (const auto& entry : std::filesystem::directory_iterator (hosted::vst3PresetsFolder().getFullPathName().toStdString()))
        if (entry.path().extension() == ".vstpreset")
            presets.push_back (entry.path());
    std::sort (presets.begin(), presets.end());
    ASSERT_EQ (presets.size(), 12u);

    for (const auto& preset : presets)
    {
        SCOPED_TRACE (preset.filename().string());
        const auto chunk = componentChunk (preset);
        ASSERT_FALSE (chunk.empty());
        const auto announcedBefore = handler.valueAnnouncements.load();

        loadPresetAsArdourDoes (chunk);
        ASSERT_EQ (handler.deadlocks, 0) << "restartComponent was called while the host held its lock";

        // The host hears of the new values once it has let go of its lock.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (handler.valueAnnouncements == announcedBefore && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for (5ms);
        EXPECT_GT (handler.valueAnnouncements, announcedBefore) << "the restored values were never announced";

        // And the values the controller reports then are the preset's.
        for (const auto& [title, attribute] : { std::pair { "Sustain", "Sustain" }, { "Tone", "Tone" },
                                                { "Volume", "Volume" }, { "Input Gain", "InputGain" } })
        {
            ASSERT_EQ (parameterIds.count (title), 1u) << title;
            EXPECT_NEAR (controller->getParamNormalized (parameterIds[title]), documentValue (chunk, attribute), 1e-6) << title;
        }
    }
}

namespace
{
/** A stream the component writes its state into, as a host saves a project. */
struct CollectingStream : IBStream
{
    tresult PLUGIN_API read (void*, int32, int32*) override { return kResultFalse; }
    tresult PLUGIN_API write (void* buffer, int32 n, int32* written) override
    {
        bytes.insert (bytes.end(), (char*) buffer, (char*) buffer + n);
        if (written != nullptr)
            *written = n;
        return kResultOk;
    }
    tresult PLUGIN_API seek (int64, int32, int64*) override { return kResultFalse; }
    tresult PLUGIN_API tell (int64* pos) override
    {
        *pos = (int64) bytes.size();
        return kResultOk;
    }
    tresult PLUGIN_API queryInterface (const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }
    std::vector<char> bytes;
};
} // namespace

// A damaged session hands the component a chunk that starts like a VST2
// block or a whole .vstpreset but whose offsets and sizes point far outside
// it. The wrapper's readers followed them (a crash of the host); now such a
// chunk is not loaded and the component keeps its state.
TEST_F (Vst3PresetLock, AChunkWhoseOffsetsPointOutsideItIsNotLoaded)
{
    const auto put32le = [] (std::vector<char>& d, size_t at, uint32 v) { for (int i = 0; i < 4; ++i) d[at + (size_t) i] = (char) (v >> (8 * i)); };
    const auto put32be = [] (std::vector<char>& d, size_t at, uint32 v) { for (int i = 0; i < 4; ++i) d[at + (size_t) i] = (char) (v >> (24 - 8 * i)); };

    std::vector<std::vector<char>> damaged;
    std::vector<char> preset (64, 0); // a whole .vstpreset whose chunk list lies 1 GB away, then before the data
    std::memcpy (preset.data(), "VST3", 4);
    put32le (preset, 40, 0x40000000u);
    damaged.push_back (preset);
    put32le (preset, 40, 0xfffffff0u);
    damaged.push_back (preset);

    std::vector<char> block (64, 0); // a VstW block whose header claims 2 GB, then a bank cut short
    std::memcpy (block.data(), "VstW", 4);
    put32be (block, 4, 0x7ffffff0u);
    damaged.push_back (block);
    put32be (block, 4, 8);
    damaged.push_back (block);
    damaged.push_back ({ 'C', 'c', 'n', 'K' });

    CollectingStream before, after;
    ASSERT_EQ (component->getState (&before), kResultOk);
    for (const auto& chunk : damaged)
    {
        SCOPED_TRACE (std::string (chunk.data(), 4));
        MemoryStream stream (chunk);
        component->setState (&stream); // any answer, but no crash
    }
    ASSERT_EQ (component->getState (&after), kResultOk);
    EXPECT_EQ (after.bytes, before.bytes) << "a chunk that was not loaded changed the state";
}

namespace
{
/** A host that offers its run loop in the context it initialises the
    plug-in with, as some Linux hosts do, and runs it on the test's thread:
    every file descriptor the plug-in registers is polled there. */
class RunLoopHost : public Vst::IHostApplication, public Linux::IRunLoop
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        const char* text = "Run loop host";
        for (int i = 0; i < 14; ++i)
            name[i] = (Vst::TChar) text[i];
        return kResultOk;
    }
    tresult PLUGIN_API createInstance (TUID, TUID, void** obj) override
    {
        *obj = nullptr;
        return kNotImplemented;
    }

    tresult PLUGIN_API registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
    {
        handlers.push_back ({ handler, fd });
        return kResultOk;
    }
    tresult PLUGIN_API unregisterEventHandler (Linux::IEventHandler* handler) override
    {
        std::erase_if (handlers, [handler] (const auto& h) { return h.first == handler; });
        return kResultOk;
    }
    tresult PLUGIN_API registerTimer (Linux::ITimerHandler*, Linux::TimerInterval) override { return kResultOk; }
    tresult PLUGIN_API unregisterTimer (Linux::ITimerHandler*) override { return kResultOk; }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (sameIid (iid, FUnknown_iid) || sameIid (iid, Vst::IHostApplication_iid))
            *obj = static_cast<Vst::IHostApplication*> (this);
        else if (sameIid (iid, Linux::IRunLoop_iid))
            *obj = static_cast<Linux::IRunLoop*> (this);
        else
        {
            *obj = nullptr;
            return kNoInterface;
        }
        return kResultOk;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    /** Runs the loop on this thread for a while. */
    void pump (std::chrono::milliseconds duration)
    {
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end)
        {
            std::vector<pollfd> fds;
            for (const auto& h : handlers)
                fds.push_back ({ h.second, POLLIN, 0 });
            if (::poll (fds.data(), fds.size(), 5) <= 0)
                continue;
            const auto ready = handlers;
            for (size_t i = 0; i < fds.size() && i < ready.size(); ++i)
                if ((fds[i].revents & POLLIN) != 0)
                    ready[i].first->onFDIsSet (ready[i].second);
        }
    }

    bool offersAnything() const { return ! handlers.empty(); }

private:
    std::vector<std::pair<Linux::IEventHandler*, Linux::FileDescriptor>> handlers;
};

/** Records on which thread each announcement arrives. */
class ThreadRecordingHandler : public Vst::IComponentHandler
{
public:
    tresult PLUGIN_API restartComponent (int32) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        threads.push_back (std::this_thread::get_id());
        return kResultOk;
    }
    tresult PLUGIN_API beginEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API queryInterface (const TUID, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    std::vector<std::thread::id> calls()
    {
        const std::lock_guard<std::mutex> guard (lock);
        return threads;
    }

private:
    std::mutex lock;
    std::vector<std::thread::id> threads;
};
} // namespace

// VST3 wants restartComponent on the host's UI thread. A Linux host that
// offers its run loop in its context gets every announcement there, also
// without an editor (before, they came from the plug-in's own thread).
TEST (Vst3HostRunLoop, AnnouncementsArriveOnTheHostsThread)
{
    Vst3Module module { STOMPKIN_VST3_BINARY };
    ASSERT_NE (module.factory, nullptr) << module.error;
    RunLoopHost host;
    ThreadRecordingHandler handler;

    Vst::IComponent* component = nullptr;
    PClassInfo info;
    for (int32 i = 0; i < module.factory->countClasses(); ++i)
        if (module.factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            ASSERT_EQ (module.factory->createInstance (info.cid, Vst::IComponent_iid, (void**) &component), kResultOk);
    ASSERT_NE (component, nullptr);
    ASSERT_EQ (component->initialize (static_cast<Vst::IHostApplication*> (&host)), kResultOk);
    TUID controllerId;
    ASSERT_EQ (component->getControllerClassId (controllerId), kResultOk);
    Vst::IEditController* controller = nullptr;
    ASSERT_EQ (module.factory->createInstance (controllerId, Vst::IEditController_iid, (void**) &controller), kResultOk);
    ASSERT_EQ (controller->initialize (static_cast<Vst::IHostApplication*> (&host)), kResultOk);
    Vst::IConnectionPoint *componentPoint = nullptr, *controllerPoint = nullptr;
    ASSERT_EQ (component->queryInterface (Vst::IConnectionPoint_iid, (void**) &componentPoint), kResultOk);
    ASSERT_EQ (controller->queryInterface (Vst::IConnectionPoint_iid, (void**) &controllerPoint), kResultOk);
    componentPoint->connect (controllerPoint);
    controllerPoint->connect (componentPoint);
    ASSERT_EQ (controller->setComponentHandler (&handler), kResultOk);
    EXPECT_TRUE (host.offersAnything()) << "the plug-in never registered with the host's run loop";

    std::vector<std::filesystem::path> presets;
    for (const auto& entry : std::filesystem::directory_iterator (hosted::vst3PresetsFolder().getFullPathName().toStdString()))
        if (entry.path().extension() == ".vstpreset")
            presets.push_back (entry.path());
    std::sort (presets.begin(), presets.end());
    ASSERT_GE (presets.size(), 2u);

    MemoryStream first (componentChunk (presets[0]));
    const auto synced = controller->setComponentState (&first);
    ASSERT_TRUE (synced == kResultOk || synced == kNotImplemented) << synced; // the SDK's base answers the latter
    for (int i = 0; i < 200 && handler.calls().empty(); ++i)
        host.pump (10ms);
    const auto calls = handler.calls();
    ASSERT_FALSE (calls.empty()) << "the restored values were never announced";
    for (const auto& thread : calls)
        EXPECT_EQ (thread, std::this_thread::get_id()) << "an announcement came from another thread";

    componentPoint->disconnect (controllerPoint);
    controllerPoint->disconnect (componentPoint);
    componentPoint->release();
    controllerPoint->release();
    controller->setComponentHandler (nullptr);
    controller->terminate();
    controller->release();
    component->terminate();
    component->release();
}
