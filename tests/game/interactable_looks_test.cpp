// A level with one of every interactable kind: each draws something of its own (the kinds whose
// owners draw them excepted), fresh and once used. With PEXO_SHOT_DIR set it also writes both
// states as contact sheets (interactables_fresh.png, interactables_used.png) to look at.

#include <gtest/gtest.h>

#include <cstdlib>

#include "../engine/gfx/gl_fixture.h"
#include "engine/gfx/font.h"
#include "engine/gfx/renderer.h"
#include "game/game.h"
#include "game/interactable.h"
#include "game/look_painter.h"
#include "party_fixture.h"

using namespace pexo;
using namespace pexo::test;

namespace {

constexpr float FLOOR = 384, GAP = 700;
constexpr int COLS = 8, CELL_W = 360, CELL_H = 420;
constexpr float CELL_SCALE = 0.6f;

// One record per level kind, with the ids and fields that pick their pictures.
Json every_kind() {
    // Covers the kinds a level can place; the test adds the rest in code. A new level kind needs a
    // record here, or the count check in the test fails.
    const std::vector<Json> recs{
        {{"kind", "machine"}},
        {{"kind", "clone_machine"}},
        {{"kind", "terminal"}},
        {{"kind", "lever"}, {"id", "lever_cart"}},
        {{"kind", "warp"}, {"to", "factory"}, {"label", "Zur Fabrik"}},
        {{"kind", "shop"}, {"id", "bakery"}, {"label", "Bäckerei"}},
        {{"kind", "npc"}, {"id", "hannes"}, {"mark", "!"}},
        {{"kind", "item"}, {"id", "bread"}},
        {{"kind", "signpost"}},
        {{"kind", "coupling"}, {"id", "cpl_l"}},
        {{"kind", "coolant"}},
        {{"kind", "broken_gate"}},
        {{"kind", "recruit"}, {"pexo", "power"}},
        {{"kind", "cracked_wall"}},
        {{"kind", "small_switch"}, {"id", "duct_switch"}},
        {{"kind", "crane"}},
        {{"kind", "minigame"}, {"id", "basket"}},
        {{"kind", "villager"}, {"id", "nova"}, {"mark", "?"}},
        {{"kind", "mailbox"}},
        {{"kind", "qitem"}, {"id", "kite1"}},
        {{"kind", "viewpoint"}},
        {{"kind", "garage"}},
        {{"kind", "labdoor"}, {"id", "lab_entry"}},
        {{"kind", "fix_terminal"}, {"id", "ctl_fuse1"}},
        {{"kind", "core"}, {"id", "ctl_core"}},
        {{"kind", "palace_gate"}},
        {{"kind", "resident"}, {"id", "albrecht"}, {"mark", "!"}},
        {{"kind", "board"}, {"mark", "?"}},
        {{"kind", "shop7"}, {"id", "icecream"}, {"label", "Eisdiele"}},
        {{"kind", "portal"}, {"id", "portal_snow"}, {"label", "Zum Gipfel"}, {"locked", true}},
        {{"kind", "lantern"}},
        {{"kind", "garland"}},
        {{"kind", "home"}, {"label", "Werkbank"}},
    };
    Json out = Json::array({spawn_at(100, FLOOR)});
    for (size_t i = 0; i < recs.size(); ++i) {
        Json e = recs[i];
        // Objects stand 700 px apart from x 400 on, so they don't overlap. The last of the 33 lies
        // at 400 + 700 x 32 = 22800, within the 400 x 64 = 25600 px of floor built by rows().
        e["pos"] = {400 + GAP * i, FLOOR};
        out.push_back(e);
    }
    return out;
}

std::vector<std::string> rows() {
    std::vector<std::string> r(6, std::string(400, '.'));
    r.push_back(std::string(400, '#'));
    r.push_back(std::string(400, '#'));
    return r;
}

// A painter that paints nothing and counts the calls, so the check needs no image comparison: a
// look has drawn something exactly when n is above 0.
struct Count : LookPainter {
    int n = 0;
    void picture(const std::shared_ptr<Texture>&, Rect2, Color, bool) override { ++n; }
    void rect(Rect2, Color) override { ++n; }
    void frame(Rect2, Color, float) override { ++n; }
    void circle(Vec2, float, Color) override { ++n; }
    void ring(Vec2, float, float, Color) override { ++n; }
    void line(Vec2, Vec2, Color, float) override { ++n; }
    void polygon(const std::vector<Vec2>&, Color) override { ++n; }
    void text(std::string_view, Vec2, int, Color) override { ++n; }
    // Measuring isn't drawing, so it leaves the count alone. One unit per character gives a look
    // that sizes itself by its text a usable width.
    float text_width(std::string_view s, int) override { return float(s.size()); }
};

void write_sheet(const std::vector<Interactable*>& all, const std::string& file) {
    // Rounds up so that a part-filled last row still gets space: 38 objects give 45 / 8 = 5 rows.
    int sheet_rows = int(all.size() + COLS - 1) / COLS;
    RenderTarget target(COLS * CELL_W, sheet_rows * CELL_H);
    Canvas canvas;
    canvas.begin(target);
    canvas.clear({0.32f, 0.34f, 0.4f, 1});
    Renderer r;
    auto font = Font::get(CanvasPainter::FONT, 18);
    for (size_t i = 0; i < all.size(); ++i) {
        // Both the remainder and the division are done on integers before the conversion, so
        // object 10 lands in column 2, row 1, at (720, 420).
        Vec2 cell{float(i % COLS) * CELL_W, float(i / COLS) * CELL_H};
        // Resets before the floor line, and again before the label, so that both are placed in
        // sheet pixels and not in an object's scaled view.
        canvas.reset_state();
        canvas.draw_rect({cell + Vec2{2, CELL_H - 40}, {CELL_W - 4, 2}}, {0.2f, 0.2f, 0.22f});
        // The renderer applies the object's own place in the world; the view takes it back out.
        Transform2D view = Transform2D::make(cell + Vec2{CELL_W / 2.0f, CELL_H - 40}, 0, {CELL_SCALE, CELL_SCALE});
        // Moving by the negative position cancels the object's place in the level, so each one
        // stands on its cell's floor line however far along the level it is.
        r.draw_root(all[i], canvas, view * Transform2D::make(Vec2{} - all[i]->position, 0, {1, 1}));
        canvas.reset_state();
        // Without the font the sheet is still written, only without the kind names.
        if (font) canvas.draw_string(*font, cell + Vec2{8, CELL_H - 34}, all[i]->kind, {1, 1, 1});
    }
    canvas.end();
    auto px = canvas.read_pixels(0, 0, target.width(), target.height());
    EXPECT_TRUE(Renderer::save_png(file, px, target.width(), target.height())) << file;
}

class InteractableLooks : public GlTest {};

} // namespace

TEST_F(InteractableLooks, EveryKindDrawsItselfFreshAndUsed) {
    PartyScene s(rows(), every_kind(),
                 {{"unlocked", {"orig"}}, {"active", "orig"}, {"cq", {{"c_festival", 1}}}, {"side", {{"post", 1}}}});
    Game& g = *s.game;
    // The kinds made in code by their owners.
    for (const char* kind : {"hatch", "carry", "turret", "trail", "race_start"}) {
        // The kind doubles as the id, which gives each of the five its own.
        auto* it = g.world->add<Interactable>();
        it->setup(kind, {{"id", kind}}, &g);
    }
    s.step(20);
    std::vector<Interactable*> all;
    // Gathers from two places: the registered objects first, then those only in the node group.
    // The lookup by id keeps an object found in both from being listed twice.
    for (auto& [id, h] : g.inters.items)
        if (h) all.push_back(h.get());
    for (Node* n : g.tree()->nodes_in_group("interactable"))
        if (auto* it = dynamic_cast<Interactable*>(n); it && !g.inters.find(it->id)) all.push_back(it);
    // Stops the test here when a kind in kinds() has no object, since the loops below would pass
    // over it silently.
    ASSERT_EQ(all.size(), Interactable::kinds().size()) << "one of every kind";

    // Their owners draw these.
    auto drawn_by_owner = [](const std::string& k) {
        return k == "carry" || k == "turret" || k == "trail" || k == "race_start";
    };
    auto check = [&](const char* state) {
        for (Interactable* it : all) {
            Count c;
            // The state is asked for anew on each call, so the same check serves both rounds.
            it->draw_look(c, it->look_state());
            // Owner-drawn kinds must draw exactly nothing, or they would appear twice in play,
            // once by themselves and once by their owner.
            if (drawn_by_owner(it->kind))
                EXPECT_EQ(c.n, 0) << it->kind << " " << state;
            else
                EXPECT_GT(c.n, 0) << it->kind << " " << state;
        }
    };
    check("fresh");
    const char* dir = std::getenv("PEXO_SHOT_DIR");
    if (dir) write_sheet(all, std::string(dir) + "/interactables_fresh.png");

    for (Interactable* it : all) {
        // Some kinds change their look through more than the used mark: two doors are opened, the
        // shop is closed and the portal, locked in its record, is unlocked. Without this the
        // second sheet would miss those looks.
        if (it->kind == "labdoor" || it->kind == "palace_gate") it->open_door();
        if (it->kind == "shop7") it->data["closed"] = true;
        if (it->kind == "portal") it->data["locked"] = false;
        // Must come before visible is set, because using an object can hide it.
        it->set_used(true);
        it->visible = true; // a used wall or item vanishes in play; shown here to see its look
    }
    s.step(20);
    // Checked again after the change, so a look that draws only in its fresh state fails here with
    // its kind named.
    check("used");
    if (dir) write_sheet(all, std::string(dir) + "/interactables_used.png");
}
