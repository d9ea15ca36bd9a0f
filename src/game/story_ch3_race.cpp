// Sport-Pexo's challenge: a timed run from the start line on the jetty to the signpost.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/screen_layer.h"
#include "engine/ui/label.h"
#include "game/cutscene_player.h"
#include "game/dialogue_system.h"
#include "game/game.h"
#include "game/game_hud.h"
#include "game/interactable.h"
#include "game/pexo.h"
#include "game/quest_manager.h"
#include "game/story_ch3.h"

namespace pexo {

namespace {

constexpr const char* START_LABEL = "Wettrennen starten";
constexpr const char* GO = "LOS!";
constexpr const char* GIVEN_UP = "Rennen abgebrochen.";
constexpr const char* SWITCHED = "Rennen abgebrochen – beim Wettrennen wird nicht gewechselt!";
// Filled with the time, the star count and the record note in that order; a translation must keep
// the same three placeholders in the same order.
constexpr const char* RESULT = "%.2f Sekunden – %d von 3 Sternen.%s";
constexpr const char* NEW_BEST = " Neue Bestzeit!";
constexpr const char* TO_WAREHOUSES = "Weiter zu den Lagerhallen – Tür ganz rechts";
constexpr const char* SIGN_HINT =
    "Erst das Rennen! Die Startlinie ist am Steg hinter dem Fischerschuppen. Ich warte hier, wie immer.";
constexpr int RACE_STEP = 17, CH1_END_STEP = 18;
constexpr int LABEL_SIZE = 64, LABEL_OUTLINE = 10;
constexpr Color LABEL_COLOR{1.0f, 0.86f, 0.3f};
constexpr Color LABEL_OUTLINE_COLOR{0.08f, 0.02f, 0.12f};
constexpr float LABEL_TOP = 120.0f;

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

// The format must hold exactly one floating-point placeholder. A text longer than 31 characters is
// cut off, not written past the buffer.
std::string fmt(const char* f, float t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, f, static_cast<double>(t));
    return buf;
}

// The start and finish marks on the ground: a chequered flag on a pole.
class RaceMarks : public Node {
public:
    // The node's position is the foot of the pole, and y grows downwards, so everything is drawn
    // at negative heights. The chequered part is 24 wide and 72 high on a pole of 110.
    RaceMarks() : Node("RaceMarks") {}
    static constexpr float SQUARE = 12.0f;
    static constexpr int ROWS = 6, COLS = 2;
    void draw(Canvas& canvas) override {
        canvas.draw_line({0, 0}, {0, -110}, {0.85f, 0.85f, 0.9f}, 4.0f);
        for (int i = 0; i < ROWS; ++i)
            for (int j = 0; j < COLS; ++j) {
                // Neighbouring squares differ in row plus column by one, which gives the
                // alternating pattern.
                Color c = (i + j) % 2 == 0 ? Color{1, 1, 1} : Color{0.1f, 0.1f, 0.12f};
                canvas.draw_rect({{-SQUARE + j * SQUARE, -SQUARE * (i + 1)}, {SQUARE, SQUARE}}, c);
            }
    }
};

} // namespace

// The limits belong to the better result: 5.0 seconds still gives three stars and 6.5 still two,
// while any slower finish gives one.
int StoryCh3::stars_for(float time) {
    if (time <= RACE_STAR3) return 3;
    if (time <= RACE_STAR2) return 2;
    return 1;
}

// A signpost at x 5672 puts the line at 5632, which is also the default.
float StoryCh3::finish_x() const {
    Game* g = game.get();
    Interactable* sign = g ? g->inters.find("signpost") : nullptr;
    return sign ? sign->position.x - RACE_FINISH_BEFORE_SIGN : RACE_FINISH_DEFAULT;
}

void StoryCh3::_spawn_race() {
    Game* g = game.get();
    // Both apply_state() and _on_step() may call this for the same city; finding the start already
    // registered makes the second call do nothing.
    if (!g || !g->world || g->inters.find("race_start")) return;
    auto* it = g->world->add<Interactable>();
    it->position = {RACE_START_X, RACE_START_Y};
    it->setup("race_start", Json{{"kind", "race_start"}, {"id", "race_start"}, {"label", START_LABEL}}, g);
    g->inters.put("race_start", it);
    auto mark = [g](float x) {
        auto* m = g->world->add<RaceMarks>();
        m->position = {x, RACE_START_Y};
        m->z_index = -1;
    };
    mark(RACE_START_X);
    // Without a signpost the run still ends at the default line, but no flag marks it.
    if (g->inters.find("signpost")) mark(finish_x());
}

bool StoryCh3::interact(Pexo& member, Interactable& it) {
    Game* g = game.get();
    if (!g || !active()) return false;
    if (it.kind == "race_start") {
        _race_start(member);
        // Claimed even when _race_start() refuses, so no one else handles the start line.
        return true;
    }
    // The signpost is held back just while the first race is still to be run; otherwise false
    // leaves it to others.
    if (it.kind == "signpost" && q() == RACE_STEP && !g->flag("ch3_race")) {
        if (g->dialogue) g->dialogue->start({DlgLine{"Sport-Pexo", SIGN_HINT}});
        return true;
    }
    return false;
}

void StoryCh3::_race_start(Pexo& /*member*/) {
    Game* g = game.get();
    Pexo* m = g ? g->active_pexo() : nullptr;
    // Refuses while a run is on, while the world is held, or when the active member stands more
    // than 140 from the line, that is outside x 3700 to 3980.
    if (!g || race_on || g->cutscene || !m || std::fabs(m->position.x - RACE_START_X) > RACE_TOLERANCE)
        return;
    race_on = true;
    race_t = 0.0f;
    race_cd = RACE_COUNTDOWN;
    racer = m->handle_as<Pexo>();
    // Snapping to the line makes the distance the same for each run: 1792 to the default finish,
    // so three stars need about 358 per second on average.
    m->position.x = RACE_START_X;
    m->velocity = {};
    m->facing = 1;
    // Holds the world during the countdown; progress() lets it go at the start signal.
    g->cutscene = true;
    // The layer and its label are made for the first run and then reused; between runs the label
    // is just empty.
    if (!race_layer) {
        auto* layer = g->add<ScreenLayer>(RACE_LAYER, "RaceTimer");
        auto* l = layer->add<Label>();
        l->add_font_size_override("font_size", LABEL_SIZE);
        l->add_color_override("font_color", LABEL_COLOR);
        l->add_constant_override("outline_size", static_cast<float>(LABEL_OUTLINE));
        l->add_color_override("font_outline_color", LABEL_OUTLINE_COLOR);
        l->set_anchors_preset(Control::LayoutPreset::TopWide);
        l->offset_top = LABEL_TOP;
        l->horizontal_alignment = HAlign::Center;
        race_layer = layer->handle_as<ScreenLayer>();
        race_label = l->handle_as<Label>();
    }
    _race_text(std::to_string(static_cast<int>(std::ceil(RACE_COUNTDOWN))));
    play("menu");
}

void StoryCh3::_race_text(const std::string& text) {
    if (Label* l = race_label.get()) l->set_text(text);
}

void StoryCh3::progress(float dt) {
    Game* g = game.get();
    if (!g || !race_on) return;
    if (race_cd > 0.0f) {
        // Rounding up shows 3 from 3.0 down to just above 2.0. The beep sounds when the number
        // changes, as from 2.01 to 1.99; the first one comes from _race_start().
        int before = static_cast<int>(std::ceil(race_cd));
        race_cd -= dt;
        int now = static_cast<int>(std::ceil(race_cd));
        if (race_cd > 0.0f) {
            _race_text(std::to_string(now));
            if (now != before) play("menu");
        } else {
            _race_text(GO);
            play("cheer");
            // A staged scene that holds the world through the player keeps it held.
            bool scene_on = g->cs && g->cs->active;
            if (!scene_on) g->cutscene = false;
        }
        // The frame that ends the countdown adds nothing to the clock, which starts with the next
        // one.
        return;
    }
    Pexo* m = g->active_pexo();
    // Switching to a member the clock did not start with would carry a companion's lead into the
    // run, so the run is given up and starts afresh at the line.
    if (!m || m != racer.get()) {
        _race_stop(SWITCHED);
        return;
    }
    race_t += dt;
    _race_text(fmt("%.2f s", race_t));
    // The finish is checked before the time limit, so a member who crosses the line in the frame
    // that passes 60 seconds still finishes.
    if (m->position.x >= finish_x()) {
        _race_finish(race_t);
    } else if (race_t > RACE_GIVE_UP) {
        _race_stop(GIVEN_UP);
    }
}

// Leaves the stored best time and stars as they were.
void StoryCh3::_race_stop(const char* toast) {
    race_on = false;
    _race_text("");
    if (Game* g = game.get()) g->toast(toast, true);
}

void StoryCh3::_race_finish(float t) {
    Game* g = game.get();
    if (!g) return;
    // Ends the run at once, so the next progress() call cannot finish it a second time.
    race_on = false;
    int s = stars_for(t);
    Json& state = st();
    float best = static_cast<float>(json_real(state, "race_best", 0.0));
    // A stored 0 means no time yet, so the first finish is a record. Equalling the best time is
    // not.
    bool record = best <= 0.0f || t < best;
    if (record) state["race_best"] = t;
    // Keeps the best result: a later one-star run does not lower three stars.
    state["race_stars"] = std::max(json_int(state, "race_stars", 0), s);
    std::string stars;
    for (int i = 0; i < 3; ++i)
        stars += i < s ? "★" : "☆";
    _race_text(fmt("%.2f s  ", t) + stars);
    play("cheer");
    // Must be read before the flag is set on the next line, or no run would count as the first.
    bool first = !g->flag("ch3_race");
    g->set_flag("ch3_race");
    // Saved before the dialogue starts, so the result does not depend on it being read to the end.
    g->persist();
    start(_race_result(t, s, record, first));
}

Task StoryCh3::_race_result(float t, int stars, bool record, bool first) {
    Game* g = game.get();
    if (!g || !g->dialogue) co_return;
    // Settled before the dialogue. Repeat runs get the result and the rival's answer, but neither
    // the closing lines nor the quest step.
    bool ends_chapter = first && q() == RACE_STEP;
    char head[160];
    // The first finish is a record by definition, so the note about a new best time is left out
    // for it.
    std::snprintf(head, sizeof head, Loc::t(RESULT).c_str(), static_cast<double>(t), stars,
                  record && !first ? Loc::t(NEW_BEST).c_str() : "");
    std::vector<DlgLine> lines{DlgLine{"Technik-Pexo", head}};
    if (stars == 3)
        lines.push_back(DlgLine{"Sport-Pexo",
                                "Waaas?! Du warst schneller als mein Rekord! Okay... du bist gut. Diesmal."});
    else if (stars == 2)
        lines.push_back(
            DlgLine{"Sport-Pexo", "Nicht schlecht! Aber mein Rekord liegt bei 5 Sekunden. Nur so als Info."});
    else
        lines.push_back(DlgLine{"Sport-Pexo",
                                "Ha! Damit zählt das als mein Sieg. Ich war nämlich in Gedanken schneller."});
    if (ends_chapter) {
        lines.push_back(DlgLine{
            "Pexo", "Der Wegweiser zeigt zur Burg... und hier: frische Fußspuren. Drei weitere Kopien!"});
        lines.push_back(DlgLine{"Technik-Pexo", "Die Spuren führen zu den Lagerhallen am Ende des Hafens."});
    }
    // Holds the world until the last line is closed, so nobody walks off during the talk.
    g->cutscene = true;
    g->dialogue->start(std::move(lines));
    co_await g->dialogue->finished;
    g->cutscene = false;
    _race_text("");
    if (ends_chapter) {
        g->set_flag("ch1_done");
        // Moves from step 17 to 18 after the talk, which also stops interact() from claiming the
        // signpost.
        if (g->quest) g->quest->set_step(CH1_END_STEP);
        if (g->hud) g->hud->flash_hint(TO_WAREHOUSES);
    }
    // The second save takes in the chapter flag and the new step, both set after the first one.
    g->persist();
}

} // namespace pexo
