#pragma once
// The sled race in the snow: Pexo races the sport clone down a 9000-px track seen from the side.
// The sled speeds up by itself; the player only jumps, over pines that stop it, off ramps that
// launch it and up to gifts hanging in the air. Won only when Pexo is down before the rival.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "minigames/track_game.h"

namespace pexo {

class SledGame : public TrackGame {
public:
    static constexpr const char* ID = "sled";
    // The runner's seed; the story seeds each race from the clock.
    static constexpr uint64_t DEFAULT_SEED = 7;
    static constexpr float TRACK = 9000;
    static constexpr float GROUND = 560;
    static constexpr float GRAV = 2300;
    static constexpr float JUMP_V = -860;
    static constexpr float RIVAL_SPEED = 585;
    static constexpr float PX = 300;
    static constexpr float START_SPEED = 380, TOP_SPEED = 720, ACCEL = 120;
    static constexpr float STUN = 0.9f, STUN_SPEED = 160;
    static constexpr float RAMP_V = -1000;

    static constexpr const char* JUMP_TEXT = "SPRINGEN";
    static constexpr const char* INFO = "Zeit: %.1f s   Geschenke: %d   %s";
    static constexpr const char* AHEAD = "Vorsprung";
    static constexpr const char* BEHIND = "Rückstand";
    static constexpr const char* METRES = " %d m";
    static constexpr const char* PINE_HIT = "Autsch! Baum erwischt.";
    static constexpr const char* GIFT = "Geschenk! +1";
    static constexpr std::array<const char*, 8> TEXTS{INFO,     AHEAD, BEHIND,    METRES,
                                                      PINE_HIT, GIFT,  JUMP_TEXT, GIVE_UP};

    enum class Kind { Pine, Ramp, Gift };
    enum class Wrap { Red, Blue, Green };
    struct Obstacle {
        float x = 0; // track position, px
        Kind kind = Kind::Pine;
        bool done = false; // passed or used
        float h = 0;       // a gift's height above the snow, px
        Wrap c = Wrap::Red;
        bool caught = false; // a gift caught leaves the track; one passed stays
    };

    SledGame();
    ~SledGame() override;
    // Every picture a round draws, so the area that opens it can read them ahead.
    static std::vector<std::string> pictures();

    // Builds the track from the seed and runs a race from the top.
    void start(uint64_t seed_v);
    // Refused while the race is not running, during a crash or when the sled is off the snow.
    void jump();
    int score() const override { return gifts; }

    // The track the seed builds.
    static std::vector<Obstacle> build_track(uint64_t seed_v);

    // ---- the race, for the dump and tests ----
    float x = 0;
    float y = 0; // 0 on the snow, negative above it
    float vy = 0;
    float speed = START_SPEED;
    float stun = 0;
    float t = 0;
    float rival_x = 0;
    int gifts = 0, crashes = 0;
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
    void _rider(Canvas& canvas, const std::shared_ptr<Texture>& who, Vec2 at, Color tint) const;

    TapButton* jump_ = nullptr;
    std::shared_ptr<Texture> bg_, sled_, pine_, ramp_, flag_, pexo_, rival_;
    std::array<std::shared_ptr<Texture>, 3> gift_;
};

} // namespace pexo
