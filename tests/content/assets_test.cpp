// What the game assumes of its content files: the accessory anchor table against the frame
// pictures, picture sizes that formulas depend on, and sounds and music that play cleanly and loop.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content_files.h"
#include "core/audio_manager.h"
#include "core/party_kinds.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The order counts: WalkFramesShareOneRotationAndBobByOnePixel pairs each name with the bob value
// at the same index.
const std::vector<std::string> WALK = {"walk0", "walk1", "walk2", "walk3",
                                       "walk4", "walk5", "walk6", "walk7"};

// The frames each kind's animations name (idle and run are common to all).
const std::map<std::string, std::vector<std::string>> OWN_FRAMES = {
    {"orig", {"jump", "hurt", "dash", "push", "cheer"}},
    {"tech", {"jump", "hurt", "repair", "happy", "wave"}},
    {"sport", {"jump", "hurt", "dash", "cheer", "djump", "walljump"}},
    {"mini", {"run0", "run2", "special"}},
    {"power", {"run0", "run2", "special"}},
    {"chaos", {"run0", "run2", "special"}},
};

// Parses the anchor table anew for each test. That matters because indexing the non-const json
// with an absent key inserts a null: the tests catch such nulls with their type checks, and the
// additions can't leak into another test.
class AnchorsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = content::root();
        std::string text;
        ASSERT_TRUE(content::read_file(root / "assets/chars/acc_anchors.json", text));
        // With exceptions switched off, malformed text yields a discarded value, which the
        // is_object check turns into an ordinary failure. A fatal failure in SetUp also keeps the
        // test body from running.
        anchors = json::parse(text, nullptr, false);
        ASSERT_TRUE(anchors.is_object());
        for (const auto* key : {"RECT", "FRAMES", "COVER", "COVER_FIT"})
            ASSERT_TRUE(anchors.contains(key) && anchors[key].is_object()) << key;
    }
    // Taken from the game's own table, so a new kind is tested without a change here. It does need
    // a row in OWN_FRAMES, where at() throws for an unknown kind.
    std::vector<std::string> kinds() const {
        std::vector<std::string> out;
        for (const auto& row : pexo::PartyKinds::ROWS)
            out.emplace_back(row.kind);
        return out;
    }
    fs::path root;
    json anchors;
};

TEST_F(AnchorsTest, KeepsTheFixedExampleNumbers) {
    const struct {
        const char* table;
        std::vector<std::string> keys;
        std::vector<double> want;
    } cases[] = {
        {"RECT", {"orig", "ears", "front"}, {78.4, 0.8, 85.0, 54.0}},
        {"RECT", {"orig", "ears", "back"}, {75.4, 23.3, 19.5, 30.5}},
        {"RECT", {"orig", "chef", "front"}, {73.4, -10.0, 96.0, 66.0}},
        {"FRAMES", {"orig", "walk0"}, {0.9042, 0.103, -0.103, 0.9042, 33.78, -7.71}},
        {"FRAMES", {"orig", "walk1"}, {0.9042, 0.103, -0.103, 0.9042, 33.78, -6.71}},
        {"FRAMES", {"orig", "walk3"}, {0.9042, 0.103, -0.103, 0.9042, 33.78, -8.71}},
        {"COVER_FIT", {"power", "special"}, {11.0, 0.8}},
        {"COVER_FIT", {"power", "special@ears"}, {17.0, 0.62}},
    };
    for (const auto& c : cases) {
        // v walks down one key at a time, for example RECT, orig, ears, front, and where records
        // the path for the failure message. Each key is checked first because a const json must
        // not be indexed with an absent one.
        const json* v = &anchors[c.table];
        std::string where = c.table;
        for (const auto& k : c.keys) {
            where += "/" + k;
            ASSERT_TRUE(v->contains(k)) << where;
            v = &(*v)[k];
        }
        // The length has to match before the loop, which reads as many elements as want holds.
        ASSERT_TRUE(v->is_array() && v->size() == c.want.size()) << where;
        for (size_t i = 0; i < c.want.size(); ++i)
            EXPECT_NEAR((*v)[i].get<double>(), c.want[i], 1e-9) << where << "[" << i << "]";
    }
}

// Every frame the animations use has a picture and a head transform; all frames of a kind share the
// idle0 canvas, because the transforms and rectangles are in idle0 pixels.
TEST_F(AnchorsTest, EveryAnimatedFrameHasAPictureOfTheIdleSizeAndAHeadTransform) {
    for (const auto& kind : kinds()) {
        const auto idle = content::png_size(root / "assets/chars" / kind / "idle0.png");
        ASSERT_TRUE(idle) << kind;
        const json& frames = anchors["FRAMES"][kind];
        ASSERT_TRUE(frames.is_object()) << kind;
        // All other head transforms are relative to this frame, so it must be the identity. The
        // numbers compare by value, so the file may write 1 or 1.0.
        EXPECT_EQ(frames["idle0"], json::array({1, 0, 0, 1, 0, 0})) << kind << " idle0 is not the identity";
        std::vector<std::string> names = {"idle0", "idle1"};
        names.insert(names.end(), WALK.begin(), WALK.end());
        names.insert(names.end(), OWN_FRAMES.at(kind).begin(), OWN_FRAMES.at(kind).end());
        std::vector<std::string> folders = {kind};
        // This kind has a second picture folder that shares the one set of transforms, so its
        // frames need the same names and the same canvas size.
        if (kind == "tech") folders.push_back("tech_nog");
        for (const auto& name : names) {
            // contains guards the lookup, and six is the length of a transform: four numbers for
            // rotation and scale, then the origin's x and y.
            EXPECT_TRUE(frames.contains(name) && frames[name].size() == 6) << kind << "/" << name;
            for (const auto& folder : folders) {
                const auto size = content::png_size(root / "assets/chars" / folder / (name + ".png"));
                ASSERT_TRUE(size) << folder << "/" << name;
                EXPECT_EQ(size->w, idle->w) << folder << "/" << name;
                EXPECT_EQ(size->h, idle->h) << folder << "/" << name;
            }
        }
    }
}

// Within a kind the walk frames share rotation and origin x; origin y follows the walk bob.
TEST_F(AnchorsTest, WalkFramesShareOneRotationAndBobByOnePixel) {
    // Offsets of origin y from walk0, not from the frame before. For orig, walk0 has -7.71, walk1
    // -6.71 and walk3 -8.71, which gives 0, 1 and -1.
    const double bob[8] = {0, 1, 0, -1, 0, 1, 0, -1};
    for (const auto& kind : kinds()) {
        const json& f = anchors["FRAMES"][kind];
        const json& w0 = f["walk0"];
        for (size_t i = 0; i < WALK.size(); ++i) {
            const json& w = f[WALK[i]];
            ASSERT_EQ(w.size(), 6u) << kind << " " << WALK[i];
            // The first five numbers must match exactly, since they are plain copies of the same
            // values. Only the sixth differs, and it is compared with a tolerance because
            // subtracting decimals leaves a rounding error.
            for (int k = 0; k < 5; ++k)
                EXPECT_DOUBLE_EQ(w[k].get<double>(), w0[k].get<double>())
                    << kind << " " << WALK[i] << " [" << k << "]";
            EXPECT_NEAR(w[5].get<double>() - w0[5].get<double>(), bob[i], 1e-6) << kind << " " << WALK[i];
        }
    }
}

TEST_F(AnchorsTest, EveryAccessoryRectangleHasItsPictures) {
    // Checked in both directions: these two need a back rectangle and a back picture, and every
    // other accessory must have neither.
    const std::set<std::string> with_back = {"ears", "headband"};
    for (const auto& kind : kinds()) {
        for (const auto* acc : {"chef", "sailor", "ears", "beanie", "headband", "bow", "star"}) {
            const json& r = anchors["RECT"][kind][acc];
            ASSERT_TRUE(r.is_object()) << kind << " " << acc;
            const bool back = with_back.count(acc) > 0;
            EXPECT_EQ(r.contains("back"), back) << kind << " " << acc;
            for (const auto* side : {"front", "back"}) {
                if (!r.contains(side)) continue;
                // Elements 2 and 3 are width and height and must be positive. The first two may be
                // negative, as with orig's chef at y = -10, which reaches above the canvas.
                ASSERT_EQ(r[side].size(), 4u) << kind << " " << acc << " " << side;
                EXPECT_GT(r[side][2].get<double>(), 0) << kind << " " << acc << " " << side;
                EXPECT_GT(r[side][3].get<double>(), 0) << kind << " " << acc << " " << side;
            }
            const std::string stem = "assets/props114/acc/" + kind + "_" + acc;
            EXPECT_TRUE(content::png_size(root / (stem + ".png"))) << stem;
            EXPECT_EQ(bool(content::png_size(root / (stem + "_back.png"))), back) << stem << "_back";
        }
    }
    // Unlike a rectangle, a cover entry is a picture path relative to the content root.
    const json& cover = anchors["COVER"]["power"]["special"];
    ASSERT_TRUE(cover.is_string());
    EXPECT_TRUE(content::png_size(root / cover.get<std::string>()));
}

// Sizes that the tile layer, the ramps and the loading screen compute with.
TEST(PictureSizes, MatchWhatTheirUsersAssume) {
    // The tile sheets are single rows of 64 px tiles, so their width is written as a count times
    // 64: 8 tiles make 512 px and 24 make 1536.
    const struct {
        const char* path;
        int w, h;
    } cases[] = {
        {"assets/bg/tiles.png", 8 * 64, 64},         {"assets/tiles4/atlas.png", 24 * 64, 64},
        {"assets/tiles4/wohn_fill.png", 128, 128},   {"assets/tiles4/night_fill.png", 128, 128},
        {"assets/tiles4/strand_fill.png", 128, 128}, {"assets/tiles4/labor_fill.png", 128, 128},
        {"assets/ui/loading_bg.png", 1672, 941},
    };
    for (const auto& c : cases) {
        const auto s = content::png_size(content::root() / c.path);
        ASSERT_TRUE(s) << c.path;
        EXPECT_EQ(s->w, c.w) << c.path;
        EXPECT_EQ(s->h, c.h) << c.path;
    }
    // The loading icon and the flags are drawn into a square and a 3:2 box.
    const auto icon = content::png_size(content::root() / "assets/ui/loading_icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->w, icon->h);
    for (const auto* flag : {"assets/ui/flag_de.png", "assets/ui/flag_en.png"}) {
        const auto s = content::png_size(content::root() / flag);
        ASSERT_TRUE(s) << flag;
        // Cross-multiplying tests the 3:2 ratio without a division that would round: 60 x 40 gives
        // 120 on both sides, while 61 x 40 gives 122 against 120.
        EXPECT_EQ(s->w * 2, s->h * 3) << flag;
    }
}

// Returns the loudest sample as a share of full scale, 0 for no samples. Widening to int comes
// first because 32768, the size of the lowest sample, doesn't fit in 16 bits; that sample gives
// exactly 1.0.
double peak(const std::vector<int16_t>& s) {
    int m = 0;
    for (auto v : s)
        m = std::max(m, std::abs(int(v)));
    return m / 32768.0;
}

// Effects are short, audible and start and end at silence, so they never click.
TEST(Sounds, AreShortAudibleAndFadedAtBothEnds) {
    // Runs over the ids the audio manager lists, so adding one there requires a matching wav file.
    for (auto id : pexo::AudioManager::SFX) {
        const auto path = content::root() / "assets/audio" / (std::string(id) + ".wav");
        const auto w = content::read_wav(path);
        ASSERT_TRUE(w) << id;
        // Format 1 in a wav header is uncompressed PCM.
        EXPECT_EQ(w->format, 1) << id;
        EXPECT_GT(w->seconds(), 0.03) << id;
        EXPECT_LE(w->seconds(), 2.0) << id;
        EXPECT_GT(peak(w->samples), 0.2) << id;
        const size_t n = w->samples.size();
        // 330 is about 1% of full scale, so the first and last samples may be slightly off zero
        // but not enough for an audible jump.
        EXPECT_LT(std::abs(w->samples.front()), 330) << id << " starts with a click";
        EXPECT_LT(std::abs(w->samples[n - 1]), 330) << id << " ends with a click";
    }
}

// The default loop is a minute or more, and across its end the wave steps no further than it does
// right before and after: a loop cut at the wrong place jumps there.
TEST(Music, DefaultLoopIsLongAndJoinsWithoutASeam) {
    const auto w = content::read_wav(content::root() / "assets/audio/music.wav");
    ASSERT_TRUE(w);
    // Must be mono, because the steps below compare neighbouring array elements, and with two
    // channels those would be left and right of the same moment.
    ASSERT_EQ(w->channels, 1);
    EXPECT_GE(w->seconds(), 60.0);
    EXPECT_GT(peak(w->samples), 0.3);
    const auto& x = w->samples;
    const size_t n = x.size();
    // Leaves room for the loop, which reads the first 32 and the last 32 samples without the two
    // ranges meeting.
    ASSERT_GT(n, 64u);
    int local = 0;
    for (size_t i = 1; i < 32; ++i) {
        local = std::max(local, std::abs(int(x[i]) - int(x[i - 1])));
        local = std::max(local, std::abs(int(x[n - i]) - int(x[n - i - 1])));
    }
    // The jump from the last sample back to the first may be as large as the largest step near
    // either end. If those reach 400, a seam of 350 passes and one of 900 fails. The ends needn't
    // be silent, unlike those of the effects.
    EXPECT_LE(std::abs(int(x.front()) - int(x.back())), local);
}

TEST(Music, AreaTracksAreVorbisLoopsOfAMinuteOrMore) {
    for (const auto& row : pexo::AudioManager::AREA_TRACK) {
        // The checks on each track are non-fatal, so one bad file doesn't hide the results of the
        // rest.
        const auto info =
            content::read_ogg(content::root() / "assets/music" / (std::string(row.track) + ".ogg"));
        EXPECT_TRUE(info.vorbis) << row.track;
        EXPECT_GE(info.vorbis_seconds, 60.0) << row.track;
    }
}

TEST(Video, LogoFilmIsTheoraWithAShortVorbisSoundtrack) {
    const auto info = content::read_ogg(content::root() / "assets/video/kro_intro.ogv");
    EXPECT_TRUE(info.theora);
    EXPECT_TRUE(info.vorbis);
    // These limits apply to the soundtrack; the length of the picture stream isn't tested.
    EXPECT_GT(info.vorbis_seconds, 1.0);
    EXPECT_LT(info.vorbis_seconds, 10.0);
}

} // namespace
