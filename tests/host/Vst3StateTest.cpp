/*
 * Checks that the built VST3 keeps its whole state across instances: every parameter moved off its
 * default, and the editor size and preset name edited into the processor's own XML document,
 * survive a save in one instance and a restore in another. ComponentState unwraps the host-level
 * state (XML holding the component state as Base64), skips the fixed 176-byte header to reach the
 * processor chunk, and can rebuild the host state around a replaced document. The Vst3State
 * fixture loads and prepares instances and settles them with one audio block and a message-loop
 * turn, which every set-then-read step relies on. A second test checks that the editor opens at
 * the remembered size, or at the nearest one that fits.
 */
#include "shell/ParameterTable.h"
#include "HostedPlugin.h"

#include <cmath>

namespace
{
const char* labelOf (int index) { return velmora::ParameterTable::spec (index).label; }

/** A value for every parameter that is not its default: switches flipped,
    knobs moved by a different amount each, on the sixteenths so the host's
    float round trip is exact. */
float movedValue (int index)
{
    const auto& spec = velmora::ParameterTable::spec (index);
    const auto defaultValue = spec.normalised (spec.defaultValue);
    if (spec.isSwitch())
        return defaultValue >= 0.5f ? 0.0f : 1.0f;
    // Every term is a multiple of 1/16, so the sum stays exact in float; for example, a default of
    // 0.5 at index 2 gives 0.5 + 0.3125 + 0.125 = 0.9375.
    const auto moved = std::fmod (defaultValue + 0.3125f + 0.0625f * (float) index, 1.0f);
    // When the offset is a whole number, as at index 11 (0.3125 + 0.6875 = 1.0), the wrap lands
    // back on the default, so the value is moved by a further half.
    return moved == defaultValue ? std::fmod (moved + 0.5f, 1.0f) : moved;
}

/** The processor's own state inside the hosting layer's state: JUCE's VST3
    host keeps the component state as Base64 text, which starts with the
    wrapper's 16-byte "VstW" block and a 160-byte fxb bank header. */
class ComponentState
{
public:
    explicit ComponentState (const juce::MemoryBlock& hostState)
        : xml (juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
    {
        // If the state is not XML or has no IComponent child, raw stays empty and isValid reports
        // false.
        if (xml == nullptr || xml->getChildByName ("IComponent") == nullptr)
            return;
        raw.fromBase64Encoding (xml->getChildByName ("IComponent")->getAllSubText());
    }

    // The comparison is strict, so a valid state has at least one chunk byte after the header.
    bool isValid() const { return raw.getSize() > headerSize; }

    juce::MemoryBlock chunk() const
    {
        return { static_cast<const char*> (raw.getData()) + headerSize, raw.getSize() - headerSize };
    }

    std::unique_ptr<juce::XmlElement> document() const
    {
        const auto c = chunk();
        return juce::AudioProcessor::getXmlFromBinary (c.getData(), (int) c.getSize());
    }

    /** The host state with the processor's document replaced. */
    juce::MemoryBlock withDocument (const juce::XmlElement& element) const
    {
        juce::MemoryBlock newChunk;
        juce::AudioProcessor::copyXmlToBinary (element, newChunk);

        // The 176 header bytes are copied unchanged; only the two size fields are then rewritten.
        juce::MemoryBlock newRaw (raw.getData(), headerSize);
        newRaw.append (newChunk.getData(), newChunk.getSize());
        auto* bytes = static_cast<char*> (newRaw.getData());
        const auto delta = (juce::int64) newChunk.getSize() - (juce::int64) (raw.getSize() - headerSize);
        // The big-endian count at offset 20 is shifted by the chunk's change in size: an old chunk
        // of 300 bytes replaced by one of 340 adds 40.
        writeBigEndian (bytes + 16 + 4, (juce::uint32) ((juce::int64) juce::ByteOrder::bigEndianInt (bytes + 16 + 4) + delta));
        // The last four header bytes hold the chunk's own size.
        writeBigEndian (bytes + headerSize - 4, (juce::uint32) newChunk.getSize());

        // The outer XML is copied, so this object stays usable and every child other than
        // IComponent's text is kept as it was.
        juce::XmlElement copy (*xml);
        auto* component = copy.getChildByName ("IComponent");
        component->deleteAllTextElements();
        component->addTextElement (newRaw.toBase64Encoding());
        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (copy, result);
        return result;
    }

private:
    static void writeBigEndian (char* at, juce::uint32 value)
    {
        const auto be = juce::ByteOrder::swapIfLittleEndian (value);
        std::memcpy (at, &be, 4);
    }

    static constexpr size_t headerSize = 176;
    std::unique_ptr<juce::XmlElement> xml;
    juce::MemoryBlock raw;
};

class Vst3State : public ::testing::Test
{
protected:
    std::unique_ptr<juce::AudioPluginInstance> loadPrepared()
    {
        juce::String error;
        auto instance = loader.load (velmora::PluginLoader::Format::vst3, hosted::vst3Bundle(), 48000.0, 512, error);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions
        // returning void.
        EXPECT_NE (instance, nullptr) << error;
        if (instance == nullptr)
            return nullptr;

        instance->prepareToPlay (48000.0, 512);
        settle (*instance);
        return instance;
    }

    /** One block of audio and a turn of the message loop, so values set on
        either side have reached the other. */
    static void settle (juce::AudioPluginInstance& instance)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        hosted::processInBlocks (instance, buffer, 512);
        // The dispatch loop runs for up to 50 ms, long enough for queued parameter changes to
        // reach the other side.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    static juce::MemoryBlock stateOf (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock state;
        instance.getStateInformation (state);
        return state;
    }

    velmora::PluginLoader loader;
};
} // namespace

TEST_F (Vst3State, AStateSavedFromOneInstanceRestoresEverythingInAnother)
{
    auto source = loadPrepared();
    ASSERT_NE (source, nullptr);

    for (int i = 0; i < velmora::ParameterTable::count; ++i)
        hosted::findParameter (*source, labelOf (i))->setValueNotifyingHost (movedValue (i));
    settle (*source);

    // The editor size lives in the processor; a host delivery is how it gets there without an editor.
    {
        const ComponentState current (stateOf (*source));
        ASSERT_TRUE (current.isValid());
        auto document = current.document();
        ASSERT_NE (document, nullptr);
        // The edited values reach the processor only through setStateInformation, the same path a
        // host uses to deliver a project.
        document->setAttribute ("newCurrentWidth", 1234);
        document->setAttribute ("newCurrentHeight", 777);
        document->setAttribute ("presetName", "Saved Sound");
        const auto edited = current.withDocument (*document);
        source->setStateInformation (edited.getData(), (int) edited.getSize());
        settle (*source);
    }

    const auto saved = stateOf (*source);
    source.reset();

    auto restored = loadPrepared();
    ASSERT_NE (restored, nullptr);
    for (int i = 0; i < velmora::ParameterTable::count; ++i)
        ASSERT_NE (hosted::findParameter (*restored, labelOf (i))->getValue(), movedValue (i)) << "starts elsewhere: " << i;

    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    settle (*restored);

    for (int i = 0; i < velmora::ParameterTable::count; ++i)
        EXPECT_NEAR (hosted::findParameter (*restored, labelOf (i))->getValue(), movedValue (i), 1e-6) << labelOf (i);

    // What the second instance would save now is the first one's state.
    const ComponentState again (stateOf (*restored));
    const auto document = again.document();
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getIntAttribute ("newCurrentWidth"), 1234);
    EXPECT_EQ (document->getIntAttribute ("newCurrentHeight"), 777);
    EXPECT_EQ (document->getDoubleAttribute ("isHQ"), 1.0);
    EXPECT_EQ (document->getStringAttribute ("presetName"), "Saved Sound");
    for (int i = 0; i < velmora::ParameterTable::count; ++i)
    {
        const juce::String name (velmora::ParameterTable::spec (i).stateKey);
        // A default of -1.0 lies outside the normalised range, so a missing attribute fails
        // instead of matching.
        EXPECT_NEAR (document->getDoubleAttribute (name, -1.0), movedValue (i), 1e-6) << name;
    }
    // Nonzero latency shows that the restored HQ setting took effect in processing, not just in
    // the parameter value.
    EXPECT_GT (restored->getLatencySamples(), 0) << "HQ is running after the recall";
}

TEST_F (Vst3State, TheEditorOpensAtTheSizeTheProjectRemembers)
{
    struct Case
    {
        int storedWidth, storedHeight, width, height;
    };
    // The first stored size is used as it is; the second, 40000 by 3, lies far outside what is
    // allowed.
    for (const auto& c : { Case { 1100, 849, 1100, 849 }, Case { 40000, 3, 1866, 1440 } })
    {
        SCOPED_TRACE (c.storedWidth);
        auto instance = loadPrepared();
        ASSERT_NE (instance, nullptr);
        const ComponentState current (stateOf (*instance));
        auto document = current.document();
        ASSERT_NE (document, nullptr);
        document->setAttribute ("newCurrentWidth", c.storedWidth);
        document->setAttribute ("newCurrentHeight", c.storedHeight);
        const auto project = current.withDocument (*document);
        instance->setStateInformation (project.getData(), (int) project.getSize());
        settle (*instance);

        // Opening the editor a second time shows that closing it does not lose the remembered
        // size.
        for (int opening = 0; opening < 2; ++opening) // opened, closed and opened again
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (instance->createEditor());
            ASSERT_NE (editor, nullptr);
            if (c.storedWidth <= 1866)
            {
                EXPECT_EQ (editor->getWidth(), c.width);
                EXPECT_EQ (editor->getHeight(), c.height);
                continue;
            }
            // The nearest allowed size, as much of it as the screen has room for.
            const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
            ASSERT_NE (display, nullptr);
            EXPECT_LE (editor->getWidth(), c.width);
            EXPECT_LE (editor->getHeight(), display->userArea.getHeight());
            EXPECT_GE (editor->getHeight(), 480);
            // 1866 / 1440 is about 1.29583, the aspect ratio the clamped size is expected to keep.
            EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 1.2958333, 0.003);
        }
    }
}
