#include "shell/ParameterTable.h"
// Reads the VST3 factory straight out of the built shared object, as a host's
// scanner does, and checks every identity value against the SDK structures.
#include "Vst3Module.h"

#include <pluginterfaces/base/ipluginbase.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

using namespace Steinberg;

namespace
{
// The VST2-to-VST3 identifier mapping: "VST" or "VSE", the plug-in code as
// eight hex digits, then nine characters of the lower-cased name (0 past the end).
std::array<unsigned char, 16> derivedClassId (const char* prefix, const char* pluginCode, const char* name)
{
    std::string hex;
    char two[3];
    for (int i = 0; i < 3; ++i) { std::snprintf (two, sizeof two, "%02X", (unsigned char) prefix[i]); hex += two; }
    for (int i = 0; i < 4; ++i) { std::snprintf (two, sizeof two, "%02X", (unsigned char) pluginCode[i]); hex += two; }

    const auto length = std::strlen (name);
    for (size_t i = 0; i < (size_t) velmora::ParameterTable::count; ++i)
    {
        unsigned char c = i < length ? (unsigned char) name[i] : 0;
        if (c >= 'A' && c <= 'Z')
            c = (unsigned char) (c - 'A' + 'a');
        std::snprintf (two, sizeof two, "%02X", c);
        hex += two;
    }

    std::array<unsigned char, 16> id {};
    for (size_t i = 0; i < 16; ++i)
        id[i] = (unsigned char) std::stoi (hex.substr (i * 2, 2), nullptr, 16);
    return id;
}

class Vst3Factory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE (factory, nullptr) << module.error;
        ASSERT_EQ (factory->queryInterface (IPluginFactory2_iid, (void**) &factory2), kResultOk);
    }

    void TearDown() override
    {
        if (factory2 != nullptr)
            factory2->release();
    }

    Vst3Module module { STOMPKIN_VST3_BINARY };
    IPluginFactory* factory = module.factory;
    IPluginFactory2* factory2 = nullptr;
};
} // namespace

TEST (Vst3ClassIdDerivation, MatchesThePublishedExampleDigits)
{
    // 565354 ("VST"), 4B373331 ("K731"), then "stompkin" and one zero byte.
    const auto id = derivedClassId ("VST", "K731", "Stompkin");
    const unsigned char expected[16] = { 0x56, 0x53, 0x54, 0x4B, 0x37, 0x33, 0x31, 0x73,
                                         0x74, 0x6F, 0x6D, 0x70, 0x6B, 0x69, 0x6E, 0x00 };
    EXPECT_EQ (0, std::memcmp (id.data(), expected, 16));
}

TEST_F (Vst3Factory, FactoryInfo)
{
    PFactoryInfo info {};
    ASSERT_EQ (factory->getFactoryInfo (&info), kResultOk);
    EXPECT_STREQ (info.vendor, "Velmora");
    EXPECT_STREQ (info.url, "https://velmora.example");
    EXPECT_STREQ (info.email, "mailto:support@velmora.example");
    EXPECT_EQ (info.flags, 16);
}

TEST_F (Vst3Factory, ComponentAndControllerClasses)
{
    ASSERT_EQ (factory->countClasses(), 2);

    struct Expected { const char* category; const char* prefix; };
    const Expected expected[] = { { "Audio Module Class", "VST" }, { "Component Controller Class", "VSE" } };

    for (int32 i = 0; i < 2; ++i)
    {
        PClassInfo2 info {};
        ASSERT_EQ (factory2->getClassInfo2 (i, &info), kResultOk);
        SCOPED_TRACE (info.category);
        EXPECT_STREQ (info.category, expected[i].category);
        EXPECT_STREQ (info.name, "Stompkin");
        EXPECT_EQ (info.cardinality, 0x7FFFFFFF);
        EXPECT_STREQ (info.subCategories, "Fx|Distortion");
        EXPECT_STREQ (info.vendor, "Velmora");
        EXPECT_STREQ (info.version, "1.3");
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2");

        const auto id = derivedClassId (expected[i].prefix, "K731", "Stompkin");
        EXPECT_EQ (0, std::memcmp (info.cid, id.data(), 16)) << "class identifier of " << expected[i].prefix;
    }
}
