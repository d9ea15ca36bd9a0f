// Interactables: ids, pictures and reach by kind, blockers that open once, and what each look draws
// for its state (checked through a recorder, not pixels).

#include <gtest/gtest.h>

#include <cmath>

#include "../engine/gfx/gl_fixture.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/look_painter.h"
#include "game/pexo.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Matches the grid from rows(): its first solid row has index 6, and 384 / 6 gives 64 px per row,
// so things placed at this y stand on the ground.
constexpr float FLOOR = 384;

// What a look drew, one record per call.
struct Recorder : LookPainter {
    // One Rect2 serves all shapes, so r means something else for each. Circles and rings keep
    // their centre in pos and the radius in both size fields, a line keeps its start and the
    // vector to its end, a polygon only its first point, and text only its position.
    struct Op {
        std::string what;
        Rect2 r;
        Color c;
        std::string text;
        bool flip = false;
    };
    std::vector<Op> ops;
    // The texture is dropped, so these records can check where a picture goes, its tint and its
    // flip, but not which picture it is. Tests that care about that read tex->path() instead.
    void picture(const std::shared_ptr<Texture>&, Rect2 dst, Color c, bool flip) override {
        ops.push_back({"picture", dst, c, "", flip});
    }
    void rect(Rect2 r, Color c) override { ops.push_back({"rect", r, c}); }
    void frame(Rect2 r, Color c, float) override { ops.push_back({"frame", r, c}); }
    void circle(Vec2 at, float radius, Color c) override {
        ops.push_back({"circle", {at, {radius, radius}}, c});
    }
    void ring(Vec2 at, float radius, float, Color c) override {
        ops.push_back({"ring", {at, {radius, radius}}, c});
    }
    void line(Vec2 a, Vec2 b, Color c, float) override { ops.push_back({"line", {a, b - a}, c}); }
    // Reads pts[0] without a check, so a look must pass at least one point.
    void polygon(const std::vector<Vec2>& pts, Color c) override {
        ops.push_back({"polygon", {pts[0], {}}, c});
    }
    void text(std::string_view s, Vec2 at, int, Color c) override {
        // Copies the characters, because a string_view may point at text that is gone once
        // draw_look returns, while the records are read later.
        ops.push_back({"text", {at, {}}, c, std::string(s)});
    }
    // Needs no font: each byte counts as half the text size, so 7 letters at size 20 are 70 wide.
    // A character of several UTF-8 bytes, such as the dash in a locked portal's plate, counts once
    // per byte.
    float text_width(std::string_view s, int size) override { return s.size() * size * 0.5f; }

    // Keeps the order of drawing, so index 0 is the first shape of its sort and back() the last.
    // The tests rely on this to pick out a plate or a lamp. It returns copies, which outlive a
    // temporary Recorder.
    std::vector<Op> all(const std::string& what) const {
        std::vector<Op> out;
        for (const auto& o : ops)
            if (o.what == what) out.push_back(o);
        return out;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const auto& o : all("text"))
            out.push_back(o.text);
        return out;
    }
};

// Draws once into a fresh Recorder, so records of two looks never mix. The default LookState
// stands for a story in which nothing relevant has happened; tests change one field of it at a
// time.
Recorder look(const Interactable& it, Interactable::LookState st = {}) {
    Recorder r;
    it.draw_look(r, st);
    return r;
}

// Sets the thing up without a Game or a world, so nothing moves its clock or its state between two
// looks. Tests that need blockers build a PartyScene instead.
std::unique_ptr<Interactable> make(const std::string& kind, Json rec = Json::object()) {
    auto it = std::make_unique<Interactable>();
    it->setup(kind, rec);
    return it;
}

// Compares all four channels, alpha too, with a tolerance of 1e-4 for float rounding. A colour
// whose alpha pulses has to be given a fixed alpha before it is compared.
bool same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

const Color RED{1.0f, 0.3f, 0.25f}, GREEN{0.3f, 1.0f, 0.45f};

std::vector<std::string> rows() {
    std::vector<std::string> r(6, std::string(40, '.'));
    r.push_back(std::string(40, '#'));
    r.push_back(std::string(40, '#'));
    return r;
}

// Pictures need a GL context to load.
class InteractableTest : public GlTest {};

} // namespace

TEST_F(InteractableTest, IdsPicturesAndReachByKind) {
    // The expected values for one record. The scale is compared only when a picture was loaded, so
    // the 0.5 in rows with an empty picture is not checked.
    struct Case {
        const char* kind;
        Json rec;
        const char* id;
        float reach;
        std::string picture; // below assets/, "" for none
        float scale;
    };
    // An id comes from the record if it has one, with the number 7.0 written as "7". Without one,
    // a warp joins its target and spawn, and other kinds here use the kind's name. An npc whose id
    // holds path characters, or has no picture, keeps its id but gets no texture. A recruit with a
    // missing or unusable pexo falls back to the mini picture at 0.5 * 0.55 = 0.275.
    const std::vector<Case> cases{
        {"warp",
         {{"to", "factory"}, {"spawn", "from_workshop"}},
         "warp_factory_from_workshop",
         120,
         "props/door",
         0.9f},
        {"warp", {{"to", "factory"}, {"spawn", "start"}}, "warp_factory_start", 120, "props/door", 0.9f},
        {"lever", {{"id", 7.0}}, "7", 110, "props/switch", 0.55f},
        {"machine", Json::object(), "machine", 110, "props/terminal", 0.62f},
        {"npc", {{"id", "kid"}}, "kid", 110, "props/npc_kid", 0.6f},
        {"npc", {{"id", "opa"}}, "opa", 110, "props/npc_fisher", 0.62f},
        {"npc", {{"id", "../../etc/passwd"}}, "../../etc/passwd", 110, "", 0.62f},
        {"npc", {{"id", "a\\b"}}, "a\\b", 110, "", 0.62f},
        {"npc", {{"id", "nobody_drawn"}}, "nobody_drawn", 110, "", 0.62f},
        {"recruit", {{"pexo", "power"}}, "recruit", 140, "chars/power/idle0", 0.5f},
        {"recruit", Json::object(), "recruit", 140, "chars/mini/idle0", 0.5f * 0.55f},
        {"recruit", {{"pexo", "../x"}}, "recruit", 140, "chars/mini/idle0", 0.5f * 0.55f},
        {"minigame", {{"id", "basket"}}, "basket", 130, "props/hoop", 0.45f},
        {"minigame", {{"id", "quiz"}}, "quiz", 130, "props/coffee_counter", 0.5f},
        {"villager", {{"id", "nova"}}, "nova", 120, "npc/dj", 0.36f},
        {"villager", {{"id", "stranger"}}, "stranger", 120, "npc/gardener", 0.36f},
        {"resident", {{"id", "finn"}}, "finn", 120, "npc7/kid", 0.42f},
        {"qitem", {{"id", "keycard"}}, "keycard", 90, "props4/keycard", 0.38f},
        {"qitem", {{"id", "berry2"}}, "berry2", 90, "", 0.5f},
        {"small_switch", Json::object(), "small_switch", 70, "props/switch", 0.3f},
        {"crane", Json::object(), "crane", 170, "", 0.5f},
        {"hatch", {{"id", "hatch"}}, "hatch", 240, "", 0.5f},
    };
    for (const Case& c : cases) {
        auto it = make(c.kind, c.rec);
        EXPECT_EQ(it->id, c.id) << c.kind;
        EXPECT_EQ(it->reach, c.reach) << c.id;
        // A missing texture is compared as an empty path, so a row with no picture fails if one is
        // loaded after all.
        EXPECT_EQ(it->tex ? it->tex->path() : "", c.picture.empty() ? "" : "assets/" + c.picture + ".png")
            << c.id;
        if (it->tex) EXPECT_NEAR(it->scale_f, c.scale, 1e-5f) << c.id;
    }
    // Pictures given by height are scaled to it.
    auto board = make("board");
    ASSERT_TRUE(board->tex);
    EXPECT_NEAR(board->drawn_size().y, 150, 1e-3f);
    auto shop = make("shop7", {{"id", "icecream"}});
    ASSERT_TRUE(shop->tex);
    EXPECT_NEAR(shop->drawn_size().y, 290, 1e-3f);
    // The harbour's warp to the city is tinted.
    EXPECT_TRUE(same(make("warp", {{"to", "city"}})->tint, {0.8f, 1.0f, 0.85f}));
}

TEST_F(InteractableTest, BlockersOpenOnceAndLetMembersThrough) {
    // The blockers stand in a row to the right of the member, who starts at x 100. The gate at 600
    // is therefore the first one met, and the next, the wall at 1200, is too far off to disturb
    // the walking check.
    PartyScene s(
        rows(),
        Json::array({spawn_at(100, FLOOR),
                     {{"kind", "broken_gate"}, {"id", "g"}, {"pos", {600, FLOOR}}},
                     {{"kind", "cracked_wall"}, {"id", "w"}, {"pos", {1200, FLOOR}}},
                     {{"kind", "labdoor"}, {"id", "lab_entry"}, {"pos", {1600, FLOOR}}},
                     {{"kind", "labdoor"}, {"id", "lab_back"}, {"pos", {1800, FLOOR}}, {"open", true}},
                     {{"kind", "palace_gate"}, {"id", "pg"}, {"pos", {2200, FLOOR}}}}),
        {{"unlocked", {"orig"}}, {"active", "orig"}});
    s.step(2);
    Game& g = *s.game;
    Interactable& gate = *g.inters.find("g");
    EXPECT_TRUE(gate.has_blocker());
    // The gate stops a member walking right.
    s.press("move_right");
    // The key stays down from here until after the gate opens. The same push that ends before x
    // 600 in these 150 steps must then carry the member beyond 620 in the next 60, so only the
    // gate can make the difference.
    s.step(150);
    EXPECT_LT(s.active()->position.x, 600);
    // Used twice, opened twice, used after opening: removed once, no harm.
    gate.set_used(true);
    gate.set_used(true);
    EXPECT_FALSE(gate.has_blocker());
    s.step(60);
    EXPECT_GT(s.active()->position.x, 620) << "the used gate lets the member through";
    s.release("move_right");
    EXPECT_TRUE(gate.visible) << "a used gate stays as a ghost";
    EXPECT_TRUE(same(look(gate).all("picture").at(0).c, {1, 1, 1, 0.25f}));

    Interactable& wall = *g.inters.find("w");
    // Unlike the gate, which stays visible at a quarter of its opacity, a used wall disappears
    // together with its blocker.
    wall.set_used(true);
    EXPECT_FALSE(wall.visible);
    EXPECT_FALSE(wall.has_blocker());

    Interactable& entry = *g.inters.find("lab_entry");
    EXPECT_TRUE(entry.has_blocker());
    // A door can be opened directly or through set_used, and in any order. Each further call must
    // leave the same result: no blocker, the open picture and the flag in data.
    entry.open_door();
    entry.open_door();
    entry.set_used(true);
    EXPECT_FALSE(entry.has_blocker());
    EXPECT_EQ(entry.tex->path(), "assets/props4/door_open.png");
    // The flag has to reach the record, because the offers and prompts for lab doors depend on
    // "open" there.
    EXPECT_TRUE(json_bool(entry.data, "open", false));

    Interactable& back = *g.inters.find("lab_back");
    EXPECT_FALSE(back.has_blocker()) << "a door that starts open never blocks";
    EXPECT_EQ(back.tex->path(), "assets/props4/door_open.png");

    Interactable& pg = *g.inters.find("pg");
    // Taken before open_door swaps the texture. The two pictures need not have the same pixel
    // height, so the scale has to be worked out anew for the drawn height to stay equal.
    float closed_h = pg.drawn_size().y;
    pg.open_door();
    EXPECT_EQ(pg.tex->path(), "assets/icons7/gate_open.png");
    EXPECT_NEAR(pg.drawn_size().y, closed_h, 1e-3f) << "the open gate keeps the closed one's height";
    EXPECT_FALSE(pg.has_blocker());
    s.step(2); // the deferred frees run on bodies already gone
}

TEST_F(InteractableTest, SparksStopForGoodOnUse) {
    auto term = make("terminal");
    ASSERT_TRUE(term->fx);
    EXPECT_TRUE(term->fx->emitting);
    // Setting used back to false clears the flag but must not restart the sparks. A terminal that
    // has been repaired once stays quiet.
    term->set_used(true);
    term->set_used(false);
    EXPECT_FALSE(term->fx->emitting);
    EXPECT_FALSE(term->used);
    EXPECT_FALSE(make("lever")->fx->emitting);
}

TEST_F(InteractableTest, LampsAndTintsFollowTheUsedState) {
    auto lever = make("lever");
    auto coupling = make("coupling");
    float lever_h = lever->drawn_size().y;
    // Takes the last circle drawn as the lamp. A look that draws another circle after its lamp
    // would make these checks read the wrong shape.
    auto lamp = [](const Recorder& r) { return r.all("circle").back(); };
    EXPECT_TRUE(same(lamp(look(*lever)).c, RED));
    // The origin is at the foot of the picture and y grows downwards, so the top is at -lever_h
    // and the lamp's centre 10 px above that.
    EXPECT_NEAR(lamp(look(*lever)).r.pos.y, -lever_h - 10, 1e-3f);
    EXPECT_TRUE(same(lamp(look(*coupling)).c, GREEN)) << "power still flows";
    lever->set_used(true);
    coupling->set_used(true);
    EXPECT_TRUE(same(lamp(look(*lever)).c, GREEN));
    EXPECT_TRUE(same(look(*lever).all("picture")[0].c, {0.7f, 1.0f, 0.75f}));
    EXPECT_TRUE(same(lamp(look(*coupling)).c, RED));

    // Terminals blink red every quarter second until used.
    auto term = make("fix_terminal");
    // t is set by hand, as no world advances it. At 0 the blink is in its first quarter second,
    // the strong red; 0.3 falls into the second quarter, the duller one.
    Color a = look(*term).all("picture")[0].c;
    term->t = 0.3f;
    Color b = look(*term).all("picture")[0].c;
    EXPECT_TRUE(same(a, {1, 0.55f, 0.55f}));
    EXPECT_TRUE(same(b, {0.8f, 0.6f, 0.6f}));
    // t is still 0.3 here, so the green tint shows that use overrides the blink and does not
    // merely meet another phase of it.
    term->set_used(true);
    EXPECT_TRUE(same(look(*term).all("picture")[0].c, {0.7f, 1.0f, 0.8f}));
}

TEST_F(InteractableTest, PlatesMarksAndDrawnKinds) {
    // A locked portal is greyed and says so on its plate; an open one glows.
    auto portal = make("portal", {{"id", "portal_snow"}, {"label", "Zum Gipfel"}, {"locked", true}});
    Recorder locked = look(*portal);
    EXPECT_TRUE(same(locked.all("picture")[0].c, {0.5f, 0.5f, 0.55f}));
    EXPECT_EQ(locked.texts(), std::vector<std::string>{"Zum Gipfel – gesperrt"});
    EXPECT_TRUE(locked.all("circle").empty());
    // The lock is read from data on each look, so changing the record is enough and no new setup
    // is needed.
    portal->data["locked"] = false;
    EXPECT_EQ(look(*portal).all("circle").size(), 1u);

    auto shop = make("shop7", {{"id", "gadget"}, {"label", "Gadgets"}, {"closed", true}});
    Recorder closed = look(*shop);
    EXPECT_EQ(closed.texts(), std::vector<std::string>{"Gadgets  (geschlossen)"});
    EXPECT_EQ(closed.all("polygon").size(), 2u) << "two crossed boards";

    // The warp's plate sits over its picture.
    auto warp = make("warp", {{"to", "factory"}, {"label", "Zur Fabrik"}});
    Recorder w = look(*warp);
    ASSERT_EQ(w.texts(), std::vector<std::string>{"Zur Fabrik"});
    // The plate must be the first rect drawn. Its top edge lies 34 px above the picture's top, so
    // a picture 200 px high would put it at y -234.
    EXPECT_NEAR(w.all("rect")[0].r.pos.y, -warp->drawn_size().y - 34, 1e-3f);

    // Quest marks over people: yellow to take, blue to hand in, none without.
    auto npc = make("npc", {{"id", "baker"}});
    EXPECT_TRUE(look(*npc).texts().empty());
    // The mark is also read when drawing, so the same npc can go from no mark to "!" and then "?"
    // without being set up again.
    npc->data["mark"] = "!";
    EXPECT_EQ(look(*npc).texts(), std::vector<std::string>{"!"});
    EXPECT_TRUE(same(look(*npc).all("circle")[0].c, {1.0f, 0.85f, 0.2f}));
    npc->data["mark"] = "?";
    EXPECT_TRUE(same(look(*npc).all("circle")[0].c, {0.5f, 0.85f, 1.0f}));

    // The garage shows its shutter until the scooter is out.
    auto garage = make("garage");
    Interactable::LookState st;
    // Only the number of rects is compared, before and after the scooter is out. The garage's
    // other boxes may change without breaking the test, as long as the shutter adds some.
    size_t closed_boxes = look(*garage, st).all("rect").size();
    st.scooter = true;
    EXPECT_LT(look(*garage, st).all("rect").size(), closed_boxes);
    EXPECT_EQ(look(*garage, st).texts(), std::vector<std::string>{"GARAGE"});

    // A record quest item draws its record; an id without a drawing only glows.
    Recorder rec = look(*make("qitem", {{"id", "rec2"}}));
    // More than two circles means that something is drawn beyond a glow. The unknown id below must
    // give exactly one record, the glow alone.
    EXPECT_GT(rec.all("circle").size(), 2u);
    EXPECT_EQ(look(*make("qitem", {{"id", "gizmo"}})).ops.size(), 1u);

    // The crane's lamp turns from pulsing red to steady green at step 37.
    auto crane = make("crane");
    st = {};
    st.step = 36;
    // The pulse is in the alpha, so it is set to 1 before comparing. The green at step 37 is
    // compared as drawn, which also proves that it no longer pulses.
    EXPECT_TRUE(same(look(*crane, st).all("circle").back().c.with_alpha(1), {1.0f, 0.3f, 0.2f}));
    st.step = 37;
    EXPECT_TRUE(same(look(*crane, st).all("circle").back().c, {0.3f, 1.0f, 0.4f}));

    // The mailbox asks for a letter only while the post quest runs.
    auto mail = make("mailbox");
    st = {};
    EXPECT_TRUE(look(*mail, st).texts().empty());
    st.post_stage = 1;
    EXPECT_EQ(look(*mail, st).texts(), std::vector<std::string>{"✉"});
}
