/*
 * Feeds JSON fields to the registered loaders of audio components and checks the component that
 * comes out or the line that is logged. The fixture fills a registry, and its Load looks up a
 * loader by type name and runs it on one node of a real engine, as if the fields stood at a fixed
 * place in a scene file. Good input is read back through the source's getters. Bad input must give
 * null and a log line carrying that place, so a capture has to be in force before Load is called.
 */
#include "engine/audio/audio_loaders.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace eng {
namespace {

// Members are built in the order they are declared: node_ needs engine_ before it. The
// constructor's body runs after them all, so the registry exists when the loaders are added.
class AudioLoadersTest : public ::testing::Test {
  protected:
    AudioLoadersTest() { RegisterAudioLoaders(registry_); }

    Component* Load(const std::string& type, const nlohmann::json& json) {
        const ComponentLoader* loader = registry_.Find(type);
        // An ASSERT cannot be used in a function that returns a value, so the missing loader is
        // recorded here and the null return below keeps it from being called.
        EXPECT_NE(loader, nullptr) << type;
        if (!loader) {
            return nullptr;
        }
        // The file name and the JSON path given here are what the logged lines are expected to
        // begin with.
        FieldReader fields(json, "sounds.json", "/objects/0/components/0");
        LoadContext context(&engine_);
        return (*loader)(node_, fields, context);
    }

    ComponentRegistry registry_;
    Engine engine_;
    Node& node_ = engine_.CreateRoot("Audio_Boom1");
};

TEST_F(AudioLoadersTest, AudioSourceTakesEveryField) {
    // dynamic_cast passes null through, so the one check below covers both a refused load and a
    // component of the wrong type.
    auto* source = dynamic_cast<AudioSource*>(Load("AudioSource", {{"clip", "Boom1"},
                                                                   {"volume", 0.8},
                                                                   {"pitch", 1.5},
                                                                   {"loop", true},
                                                                   {"playOnAwake", true},
                                                                   {"spatialBlend", 1},
                                                                   {"minDistance", 2},
                                                                   {"maxDistance", 40}}));
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->Clip(), nullptr);
    EXPECT_EQ(source->Clip()->Name(), "Boom1");
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->Loop());
    EXPECT_TRUE(source->PlayOnAwake());
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 40.0f);
    // The returned pointer is the component attached to the node, not a separate object.
    EXPECT_EQ(node_.GetComponent<AudioSource>(), source);
}

TEST_F(AudioLoadersTest, AudioSourceWithoutFieldsGetsDefaults) {
    auto* source = dynamic_cast<AudioSource*>(Load("AudioSource", nlohmann::json::object()));
    ASSERT_NE(source, nullptr);
    // A missing clip is accepted, unlike an unknown one: the source loads and has nothing to play
    // yet.
    EXPECT_EQ(source->Clip(), nullptr);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.0f);
    EXPECT_FALSE(source->Loop());
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 0.0f);
}

// One field set that must be refused; `logged` is a fragment of the line expected for it, and
// `name` becomes the test's name.
struct BadSourceCase {
    const char* name;
    nlohmann::json fields;
    const char* logged;
};

class AudioLoadersBadTest : public AudioLoadersTest, public ::testing::WithParamInterface<BadSourceCase> {};

TEST_P(AudioLoadersBadTest, BadValueIsLoggedOnceWithWhereAndTheSourceIsSkipped) {
    const BadSourceCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(Load("AudioSource", c.fields), nullptr);
    // A refused source leaves nothing behind on the node, not even one with defaults.
    EXPECT_EQ(node_.GetComponent<AudioSource>(), nullptr);
    // This must stop the test when it fails, as the messages below index the first line.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("sounds.json")) << log.Lines()[0];
    EXPECT_TRUE(log.Contains(c.logged)) << log.Lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Fields, AudioLoadersBadTest,
    ::testing::Values(BadSourceCase{"unknown_clip", {{"clip", "Boom9"}}, "unknown clip 'Boom9'"},
                      BadSourceCase{"clip_not_text", {{"clip", 3}}, "clip"},
                      BadSourceCase{"volume_too_high", {{"volume", 1.5}}, "volume"},
                      BadSourceCase{"negative_pitch", {{"pitch", -1}}, "pitch"},
                      BadSourceCase{"blend_out_of_range", {{"spatialBlend", 2}}, "spatialBlend"},
                      BadSourceCase{"loop_not_bool", {{"loop", "yes"}}, "loop"},
                      BadSourceCase{
                          "distances_reversed", {{"minDistance", 10}, {"maxDistance", 5}}, "maxDistance"}),
    [](const auto& info) { return std::string(info.param.name); });

// Values on their bounds load; one step past them is one line naming the bound and the value.
TEST_F(AudioLoadersTest, AudioSourceBoundsHoldBothEndsIncluded) {
    // Volume lies on its lower bound, pitch, blend and the far distance on their upper ones. The
    // near distance has no inclusive bound of its own: it must be above 0 and below maxDistance.
    auto* source = dynamic_cast<AudioSource*>(Load(
        "AudioSource",
        {{"volume", 0}, {"pitch", 3}, {"spatialBlend", 1}, {"minDistance", 0.01}, {"maxDistance", 100000}}));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Volume(), 0);
    EXPECT_EQ(source->Pitch(), 3);
    EXPECT_EQ(source->SpatialBlend(), 1);
    // 0.01 has no exact float, so it is compared as one; the whole numbers around it are exact.
    EXPECT_FLOAT_EQ(source->MinDistance(), 0.01f);
    EXPECT_EQ(source->MaxDistance(), 100000);
    const struct {
        nlohmann::json fields;
        const char* line;
    } outside[] = {
        {{{"volume", 1.01}}, "volume: must lie within 0..1, found 1.01"},
        {{{"volume", -0.01}}, "volume: must lie within 0..1, found -0.01"},
        {{{"pitch", 3.01}}, "pitch: must lie within 0..3, found 3.01"},
        {{{"spatialBlend", 1.01}}, "spatialBlend: must lie within 0..1, found 1.01"},
        {{{"maxDistance", 100001}}, "maxDistance: must lie within 0..100000, found 100001"},
        {{{"minDistance", 0}}, "maxDistance: distances must satisfy 0 < minDistance < maxDistance"},
        {{{"minDistance", 70}}, "maxDistance: distances must satisfy 0 < minDistance < maxDistance"},
    };
    // The last two cases give minDistance alone, so it is checked against the default maxDistance,
    // which 70 must not be below. The message is filed under maxDistance even though that field is
    // absent.
    for (const auto& c : outside) {
        // A new capture for each case keeps the count to that case's lines. The node already holds
        // the source loaded above, so the refusal shows in Load's null and not in GetComponent.
        LogCapture log;
        EXPECT_EQ(Load("AudioSource", c.fields), nullptr) << c.fields.dump();
        EXPECT_EQ(log.Count(std::string("sounds.json: /objects/0/components/0/") + c.line), 1)
            << c.fields.dump();
    }
}

TEST_F(AudioLoadersTest, AudioListenerLoads) {
    EXPECT_NE(dynamic_cast<AudioListener*>(Load("AudioListener", nlohmann::json::object())), nullptr);
}

}  // namespace
}  // namespace eng
