#pragma once
// The raft ride down the falls: Pexo and the tech clone ride an 8000-px river seen from the side,
// in three lanes. The raft drifts and speeds up by itself; the player switches lanes to dodge rocks
// and logs (the third hit sinks it) and whirlpools (which spin it and slow it down).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/track_game.h"

namespace pexo {

class RaftGame : public TrackGame {
public:
    static constexpr const char* ID = "raft";
    // The runner's seed; the story seeds each ride from the clock.
    static constexpr uint64_t DEFAULT_SEED = 7;
    static constexpr float TRACK = 8000;
    static constexpr std::array<float, 3> LANES{400, 515, 630};
    static constexpr float PX = 260;
    static constexpr float START_SPEED = 430, TOP_SPEED = 560, ACCEL = 40;
    static constexpr float SPIN = 1.0f, SPIN_SPEED = 250;
    static constexpr float PROTECT = 1.0f;
    static constexpr float LANE_SPEED = 900;
    static constexpr int MAX_HITS = 3;

    static constexpr const char* INFO = "Zeit: %.1f s   Treffer: %d / 3   Ziel: %d m";
    static constexpr const char* WHIRL = "Strudel! Alles dreht sich...";
    static constexpr const char* BUMP = "Rums! (%d/3)";
    static constexpr const char* UP = "▲";
    static constexpr const char* DOWN = "▼";
    static constexpr std::array<const char*, 6> TEXTS{INFO, WHIRL, BUMP, UP, DOWN, GIVE_UP};

    enum class Kind { Rocks, Log, Whirlpool };
    struct Obstacle {
        float x = 0; // river position, px
        int lane = 0;
        Kind kind = Kind::Rocks;
        bool done = false; // passed or met
        bool met = false;  // the raft ran into it: rocks and logs are knocked away
    };

    RaftGame();
    ~RaftGame() override;
    // Every picture a round draws, so the area that opens it can read them ahead.
    static std::vector<std::string> pictures();

    // Builds the river from the seed and runs a ride from the top, in the middle lane.
    void start(uint64_t seed_v);
    // One lane up (-1) or down (+1); refused while the ride is not running or the raft spins.
    void steer(int d);
    int score() const override { return hits; }

    static std::vector<Obstacle> build_river(uint64_t seed_v);
    // The lane whose y is nearest to ly (the upper one on a tie).
    int current_lane() const;

    // ---- the ride, for the dump and tests ----
    float x = 0;
    int lane = 1;
    float ly = LANES[1];
    float speed = START_SPEED;
    float spin = 0;
    float inv = 0;
    int hits = 0, whirls = 0;
    float t = 0;
    std::vector<Obstacle> obstacles;

    Json result_record(bool won) const;

    void ready() override;

protected:
    void _tick(float dt) override;
    void _keys() override;
    std::string _info() const override;
    Json _lost() const override { return result_record(false); }
    void _draw(Canvas& canvas) override;
    // The far picture under everything fills the field.
    bool opaque_rect(Rect2& local) const override { return _far_covers(bg_, local); }

private:
    std::shared_ptr<Texture> bg_, raft_, rocks_, log_, whirl_, flag_, pexo_, tech_;
};

} // namespace pexo
