/*
 * Checks the conversion between linear gain and decibels, then the bus tree that multiplies
 * volumes on the way to Master. The bus tests add buses by name with an optional parent, set
 * volumes or mutes, and read the combined result through gain(), while volume() gives back what is
 * set on the bus itself. A parent has to be added before the bus that sends to it, because an
 * unknown parent name is replaced by Master.
 */
#include "engine/audio/audio_buses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pexo {
namespace {

struct DbCase {
    float linear;
    float db;
};

class DecibelTest : public ::testing::TestWithParam<DbCase> {};

TEST_P(DecibelTest, LinearToDecibels) {
    EXPECT_NEAR(linear_to_db(GetParam().linear), GetParam().db, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Table, DecibelTest,
                         ::testing::Values(DbCase{1.0f, 0.0f}, DbCase{0.5f, -6.02f}, DbCase{0.1f, -20.0f},
                                           DbCase{0.0001f, -80.0f}, DbCase{0.0f, -80.0f},
                                           DbCase{-1.0f, -80.0f}, DbCase{NAN, -80.0f}));

TEST(Decibel, SilenceFloorAndRoundTrip) {
    // The floor maps to exact zero; the plain formula would give 10^(-80 / 20) = 0.0001 and leave
    // a faint signal.
    EXPECT_EQ(db_to_linear(-80.0f), 0.0f);
    EXPECT_EQ(db_to_linear(-200.0f), 0.0f);
    EXPECT_NEAR(db_to_linear(-40.0f), 0.01f, 1e-6f);
    for (float v : {0.01f, 0.3f, 0.75f, 1.0f})
        EXPECT_NEAR(db_to_linear(linear_to_db(v)), v, 1e-5f);
}

TEST(AudioBuses, GainMultipliesAlongSendsToMaster) {
    AudioBuses buses;
    ASSERT_TRUE(buses.add_bus("Music"));
    ASSERT_TRUE(buses.add_bus("SFX", "Master"));
    ASSERT_TRUE(buses.add_bus("Voice", "SFX"));
    EXPECT_FALSE(buses.add_bus("SFX")) << "a name is taken once";
    EXPECT_FALSE(buses.add_bus(""));

    buses.set_volume("Master", 0.5f);
    buses.set_volume("SFX", 0.5f);
    buses.set_volume_db("Voice", -6.0206f);
    EXPECT_NEAR(buses.gain("Master"), 0.5f, 1e-6f);
    EXPECT_NEAR(buses.gain("Music"), 0.5f, 1e-6f);
    EXPECT_NEAR(buses.gain("SFX"), 0.25f, 1e-6f);
    // Voice sends through SFX to Master: 0.5 * 0.5 * 0.5 = 0.125, its own factor coming from
    // -6.0206 dB.
    EXPECT_NEAR(buses.gain("Voice"), 0.125f, 1e-4f);
    EXPECT_NEAR(buses.gain("Nowhere"), 0.5f, 1e-6f) << "an unknown bus plays as Master";
}

TEST(AudioBuses, MuteSilencesTheBusAndWhatSendsThroughItKeepingVolumes) {
    AudioBuses buses;
    buses.add_bus("SFX");
    buses.add_bus("Voice", "SFX");
    buses.set_volume("Voice", 0.5f);
    ASSERT_TRUE(buses.set_mute("SFX", true));
    EXPECT_TRUE(buses.is_muted("SFX"));
    // The mute flag belongs to one bus: Voice reads as unmuted although the muted SFX brings its
    // gain to 0.
    EXPECT_FALSE(buses.is_muted("Voice"));
    EXPECT_EQ(buses.gain("SFX"), 0.0f);
    EXPECT_EQ(buses.gain("Voice"), 0.0f);
    EXPECT_EQ(buses.gain("Master"), 1.0f);
    EXPECT_EQ(buses.volume("Voice"), 0.5f);
    buses.set_mute("SFX", false);
    EXPECT_NEAR(buses.gain("Voice"), 0.5f, 1e-6f) << "unmuting brings the old volume back";
    EXPECT_FALSE(buses.set_mute("Missing", true));
    EXPECT_FALSE(buses.is_muted("Missing"));
}

TEST(AudioBuses, VolumesAreClampedAndUnknownBusesRefused) {
    AudioBuses buses;
    buses.add_bus("Orphan", "Missing"); // sends to Master instead
    buses.set_volume("Master", 0.25f);
    EXPECT_NEAR(buses.gain("Orphan"), 0.25f, 1e-6f);
    buses.set_volume("Orphan", 3.0f);
    EXPECT_EQ(buses.volume("Orphan"), 1.0f);
    buses.set_volume("Orphan", -1.0f);
    EXPECT_EQ(buses.volume("Orphan"), 0.0f);
    buses.set_volume("Orphan", NAN);
    EXPECT_EQ(buses.volume("Orphan"), 0.0f);
    EXPECT_FALSE(buses.set_volume("Missing", 0.5f));
}

} // namespace
} // namespace pexo
