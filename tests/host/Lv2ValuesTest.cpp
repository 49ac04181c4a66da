// A host that reads the LV2's property controls must hear their values: after
// instantiation, when it asks with patch:Get, and after a state restore. Ardour
// showed every control at 0 while the plug-in played other values.
#include "BuiltBundles.h"
#include "LilvTestInstance.h"

#include <gtest/gtest.h>
#include <lv2/state/state.h>

#include <memory>
#include <vector>

namespace
{
struct Expected { const char* id; float value; };

// The start-up preset of the factory bank is the pedal at its defaults.
const Expected startUpValues[] = { { "POWER", 1.0f }, { "DIST", 0.5f }, { "TONELO", 0.5f }, { "LEVEL", 0.5f },
                                   { "IGAIN", 0.5f }, { "OGAIN", 0.5f }, { "MIX", 1.0f }, { "COMP", 0.0f },
                                   { "HQ", 0.0f } };

std::string property (const char* id) { return hosted::lv2Uri().toStdString() + ":" + id; }

struct StateDeleter
{
    void operator() (LilvState* state) const { lilv_state_free (state); }
};
using State = std::unique_ptr<LilvState, StateDeleter>;

class Lv2Values : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (plugin, nullptr) << "lilv does not find " << hosted::lv2Uri() << " in " << hosted::lv2Bundle();
    }

    std::unique_ptr<LilvTestInstance> instantiate()
    {
        auto instance = std::make_unique<LilvTestInstance> (host, *plugin, 48000.0, 512);
        EXPECT_TRUE (instance->isValid());
        return instance;
    }

    static void expectValues (const std::map<std::string, float>& published, const std::vector<Expected>& expected)
    {
        EXPECT_EQ (published.size(), expected.size());
        for (const auto& e : expected)
        {
            const auto it = published.find (property (e.id));
            if (it == published.end())
                ADD_FAILURE() << e.id << " was not published";
            else
                EXPECT_FLOAT_EQ (it->second, e.value) << e.id;
        }
    }

    static std::vector<Expected> all() { return { std::begin (startUpValues), std::end (startUpValues) }; }

    LilvTestHost host { hosted::lv2Bundle().toStdString() };
    const LilvPlugin* plugin = host.plugin (hosted::lv2Uri().toStdString());
};
} // namespace

TEST_F (Lv2Values, EveryValueIsPublishedOnceAfterActivationUnasked)
{
    auto instance = instantiate();
    instance->activate();

    {
        SCOPED_TRACE ("first cycle");
        expectValues (instance->run (512), all());
    }
    EXPECT_TRUE (instance->run (512).empty()) << "values are published once, not on every cycle";

    // A host that deactivates and activates again (a transport restart, a
    // changed buffer size) hears them again.
    instance->deactivate();
    instance->activate();
    SCOPED_TRACE ("after reactivation");
    expectValues (instance->run (512), all());
}

TEST_F (Lv2Values, PatchGetIsAnsweredForAllParametersOrTheOneAsked)
{
    auto instance = instantiate();
    instance->activate();
    instance->run (512);

    instance->setValue (property ("DIST"), 0.9f);
    EXPECT_TRUE (instance->run (512).empty()) << "a value the host set is not echoed";

    {
        SCOPED_TRACE ("patch:Get without a property");
        instance->requestValues();
        expectValues (instance->run (512), { { "POWER", 1.0f }, { "DIST", 0.9f }, { "TONELO", 0.5f },
                                             { "LEVEL", 0.5f }, { "IGAIN", 0.5f }, { "OGAIN", 0.5f },
                                             { "MIX", 1.0f }, { "COMP", 0.0f }, { "HQ", 0.0f } });
    }
    {
        SCOPED_TRACE ("patch:Get of one property");
        instance->requestValues (property ("DIST"));
        expectValues (instance->run (512), { { "DIST", 0.9f } });
    }
    {
        SCOPED_TRACE ("patch:Get of something that is no parameter");
        instance->requestValues (property ("NOSUCH"));
        EXPECT_TRUE (instance->run (512).empty());
    }
}

TEST_F (Lv2Values, ARestoredStateIsPublishedAndAnswered)
{
    // A session: values set by the host, saved through the state interface.
    auto first = instantiate();
    first->activate();
    first->run (512);
    const Expected session[] = { { "POWER", 0.0f }, { "DIST", 0.9f }, { "TONELO", 0.2f }, { "LEVEL", 0.7f },
                                 { "IGAIN", 0.6f }, { "OGAIN", 0.4f }, { "MIX", 0.5f }, { "COMP", 0.3f },
                                 { "HQ", 1.0f } };
    for (const auto& v : session)
        first->setValue (property (v.id), v.value);
    first->run (512);
    const State saved (first->saveState());
    ASSERT_NE (saved, nullptr);
    first.reset();

    // The session reloaded: a fresh instance, the state restored before it runs.
    auto second = instantiate();
    second->restoreState (*saved);
    second->activate();
    {
        SCOPED_TRACE ("first cycle after the restore");
        expectValues (second->run (512), std::vector<Expected> (std::begin (session), std::end (session)));
    }
    {
        SCOPED_TRACE ("patch:Get after the restore");
        second->requestValues();
        expectValues (second->run (512), std::vector<Expected> (std::begin (session), std::end (session)));
    }

    // Restored into a running instance whose values are already the same: published all the same.
    second->run (512);
    second->restoreState (*saved);
    SCOPED_TRACE ("restore into a running instance");
    expectValues (second->run (512), std::vector<Expected> (std::begin (session), std::end (session)));
}
