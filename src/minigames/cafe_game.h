#pragma once
// Ninety seconds of serving in the "Café Wolke": guests walk up to three places right of the
// counter, each wanting one to three of four items. Items go from the stations onto the tray or
// straight to a guest, the tray goes to a guest. Patience runs out, quick service earns tips, VIPs
// tip double; wrong orders and guests who leave are mistakes. The goal of guests, three mistakes or
// the clock end the round.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.h"
#include "game/minigame_panel.h"
#include "minigames/mg_kit.h"

namespace pexo {

class Label;
class Material;
class TapButton;
class Texture;

class CafeGame : public MinigamePanel {
public:
    static constexpr const char* ID = "cafe";
    static constexpr int DEFAULT_GOAL = 8;
    static constexpr int DEFAULT_SEED = 7;
    static constexpr std::array<const char*, 4> ITEMS{"Kaffee", "Kakao", "Croissant", "Muffin"};
    static constexpr float TIME = 90;
    static constexpr int SLOTS = 3;
    static constexpr size_t TRAY_MAX = 4;
    static constexpr int MAX_MISTAKES = 3;
    static constexpr int GUEST_PICTURES = 11;
    // Every text the panel shows (formats before they are filled), besides the item names.
    static constexpr std::array<const char*, 12> TEXTS{
        "Zeit %d s",
        "☕ %d / %d",
        "✗ %d / 3",
        "● %d",
        "Danke! +%d",
        "Das hab ich nicht bestellt!",
        "Ein Gast ist gegangen...",
        "Tablett",
        "Café Wolke",
        "Heute: Kakao mit Marshmallows!",
        "Sachen aufs Tablett ziehen – Tablett zum Gast!",
        "Hmpf!",
    };

    struct Guest {
        std::vector<std::string> order; // sorted, repeats allowed
        std::vector<std::string> got;
        float patience = 0, max = 0;
        int slot = 0;
        float x = 0;
        std::string state = "walk"; // "walk", "wait", "leave"
        int tex = 0;
        bool vip = false;
        float bob = 0;
        std::string mood; // "", "happy", "wrong", "angry"
        // What it still wants: the order minus what it got, one removal per item.
        std::vector<std::string> remaining() const;
    };
    struct Pop {
        Vec2 p;
        std::string text;
        Color c;
        float life = 1.1f;
    };
    struct Coin {
        Vec2 p, v;
        float life = 0;
    };

    CafeGame();
    ~CafeGame() override;
    // Every picture a round draws, so the area that opens it can read them ahead.
    static std::vector<std::string> pictures();

    void start(int goal = DEFAULT_GOAL, int seed_v = DEFAULT_SEED);
    void abort() override;
    int score() const override { return served; }

    // The three serving moves (only while the round runs).
    void add_item(const std::string& item);
    void serve(Guest& guest);
    void give_item(Guest& guest, const std::string& item);

    // ---- the round ----
    int goal = DEFAULT_GOAL;
    std::vector<Guest> guests;
    std::vector<std::string> tray;
    int served = 0, mistakes = 0, tips = 0, vips = 0;
    float time_left = TIME;
    float spawn_timer = 0;
    int spawned = 0;
    float t = 0;
    Rng rng;
    std::vector<Pop> pops;
    std::vector<Coin> coins;
    std::vector<MgKit::Confetti> confetti;
    std::string message;
    float message_t = 0;
    float barista_x = -1, barista_target = -1;
    std::string outfit = "klassisch";

    // Layout from the panel's size.
    float counter_y() const;
    float floor_y() const;
    Rect2 counter_rect() const;
    Rect2 station(size_t item) const;
    Rect2 tray_rect() const;
    float place_x(int slot) const;
    Rect2 hit_box(const Guest& g) const;
    // 0 at the start of the round, 1 at its end.
    float progress() const;

    void step(float dt);
    // Makes the next guest at the first free place; false when all are taken.
    bool spawn();
    Json result_record() const;

    void ready() override;
    void process(float dt) override;
    void gui_input(UiEvent& e) override;

    // The front overlay draws the counter and everything over the barista.
    void draw_front(Canvas& canvas);
    void draw_barista(Canvas& canvas);

protected:
    void _draw(Canvas& canvas) override;
    // The café picture under everything fills the field.
    bool opaque_rect(Rect2& local) const override;
    void _drop_pointer() override;

private:
    struct Drag {
        int finger = -99;
        std::string what; // an item, "tray" or "guest"
        Vec2 press, cur;
        bool moved = false;
    };

    void _served(Guest& g);
    void _mistake(Guest& g);
    void _end();
    void _walk_to(const std::string& item);
    void _pills();
    Guest* _guest_at(Vec2 p, float grow);
    void _press(int finger, Vec2 p, bool& taken);
    void _release(Vec2 p);
    void _draw_guest(Canvas& canvas, const Guest& g);
    void _draw_tray(Canvas& canvas, Rect2 r, bool items);
    void _dress();
    std::shared_ptr<Texture> _icon(const std::string& item) const;

    Drag drag_;
    std::vector<Label*> pills_;
    TapButton* quit_ = nullptr;
    Control* figure_ = nullptr;
    std::shared_ptr<Material> outfit_mat_;
    std::shared_ptr<Texture> bg_, counter_, machine_;
    std::array<std::shared_ptr<Texture>, 4> icons_;
    std::array<std::shared_ptr<Texture>, GUEST_PICTURES> guest_tex_;
    std::array<std::shared_ptr<Texture>, 2> idle_;
    std::array<std::shared_ptr<Texture>, 8> walk_;
};

} // namespace pexo
