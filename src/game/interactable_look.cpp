// How every interactable kind looks: its picture tinted by state, plus lamps, glows, quest marks,
// label plates and the little pictures drawn from shapes. Positions are from the base point (bottom
// centre, up is negative y); t is the object's running time.

#include <cctype>
#include <cmath>
#include <string_view>

#include "core/loc.h"
#include "engine/gfx/texture.h"
#include "game/interactable.h"
#include "game/look_painter.h"

namespace pexo {

namespace {

// Shared elements.
constexpr int PLATE_TEXT = 20;
constexpr Color PLATE_BG{0.1f, 0.05f, 0.12f, 0.8f};
constexpr Color PLATE_FG{1.0f, 0.88f, 0.5f};
// The plate's top lies PLATE_UP above the picture's top, and its text line PLATE_BASELINE above
// it. Over a picture 100 px high the plate runs from -134 to -106 with the text at -113, which
// leaves a 6 px gap.
constexpr float PLATE_PAD = 8.0f, PLATE_H = 28.0f, PLATE_UP = 34.0f, PLATE_BASELINE = 13.0f;
constexpr float MARK_R = 16.0f, MARK_UP = 30.0f;
constexpr int MARK_TEXT = 26;
constexpr Color MARK_TAKE{1.0f, 0.85f, 0.2f};
constexpr Color MARK_GIVE{0.5f, 0.85f, 1.0f};
constexpr Color MARK_INK{0.2f, 0.1f, 0.05f};
constexpr Color INK{0.12f, 0.1f, 0.14f};
constexpr Color POST{0.28f, 0.28f, 0.32f};
constexpr Color POST_DARK{0.2f, 0.2f, 0.24f};
constexpr Color LAMP_RED{1.0f, 0.3f, 0.25f};
constexpr Color LAMP_GREEN{0.3f, 1.0f, 0.45f};
constexpr float LAMP_R = 8.0f, LAMP_UP = 10.0f;

// Blinking terminals.
constexpr Color BLINK_A{1.0f, 0.55f, 0.55f};
constexpr Color BLINK_B{0.8f, 0.6f, 0.6f};
constexpr float BLINK_STEP = 0.25f;
constexpr Color FIXED{0.7f, 1.0f, 0.8f};

// State tints.
constexpr Color COOLANT_ARMED{0.6f, 0.85f, 1.0f}, COOLANT_USED{1.0f, 0.6f, 0.4f};
constexpr Color LEVER_USED{0.7f, 1.0f, 0.75f};
constexpr Color COUPLING_LIVE{1.0f, 0.9f, 0.5f}, COUPLING_CUT{0.45f, 0.45f, 0.5f};
constexpr Color GATE_BROKEN{0.75f, 0.6f, 0.55f}, GATE_GHOST{1.0f, 1.0f, 1.0f, 0.25f};
constexpr Color SWITCH_USED{0.6f, 1.0f, 0.7f};
constexpr Color GREYED{0.5f, 0.5f, 0.55f};

// The hatch.
constexpr const char* HATCH = "assets/props113/hatch.png";
constexpr float HATCH_SIDE = 44.0f;
constexpr Color HATCH_GLOW{1.0f, 0.8f, 0.2f};
constexpr Color HATCH_WARM{1.0f, 0.9f, 0.55f};

// The city's shops and portals.
constexpr Color PORTAL_GLOW{0.7f, 0.85f, 1.0f, 0.16f};
constexpr Color BOARD_WOOD{0.55f, 0.38f, 0.2f};
constexpr float BOARD_H = 18.0f, BOARD_TURN = 0.35f;
// Both suffixes carry their own leading spaces, because draw_look appends them to the label
// without a separator. The spaces are part of the text handed to Loc::t.
constexpr const char* CLOSED_SUFFIX = "  (geschlossen)";
constexpr const char* LOCKED_SUFFIX = " – gesperrt";

// Lantern, garland and home light.
constexpr Color GLASS_DARK{0.35f, 0.35f, 0.4f}, GLASS_LIT{1.0f, 0.9f, 0.5f};
constexpr Color LANTERN_GLOW{1.0f, 0.85f, 0.4f, 0.25f};
constexpr Color POLE{0.55f, 0.38f, 0.22f};
constexpr Color KNOB_HUNG{1.0f, 0.6f, 0.8f}, KNOB_BARE{0.6f, 0.55f, 0.5f};
constexpr Color GOLD{1.0f, 0.82f, 0.25f};
constexpr Color HOME_GLOW{1.0f, 0.85f, 0.4f, 0.22f}, HOME_CORE{1.0f, 0.9f, 0.55f};

// Items.
constexpr Color ITEM_GLOW{1.0f, 0.9f, 0.4f, 0.25f};
constexpr Color QITEM_GLOW{1.0f, 0.9f, 0.4f, 0.22f};
constexpr const char* BREAD_BASKET = "assets/props113/bread_basket.png";
constexpr float BREAD_H = 40.0f;

// Mailbox, viewpoint, garage.
constexpr Color MAIL_YELLOW{1.0f, 0.8f, 0.1f}, MAIL_GREEN{0.6f, 0.85f, 0.5f};
constexpr Color LENS_BLUE{0.4f, 0.75f, 1.0f}, LENS_GREEN{0.5f, 1.0f, 0.6f};
constexpr Color VIEWER{0.35f, 0.4f, 0.5f};
constexpr Color WALL{0.62f, 0.58f, 0.55f}, ROOF{0.45f, 0.3f, 0.3f}, SLAT{0.55f, 0.57f, 0.6f};
constexpr Color OPENING{0.08f, 0.07f, 0.1f};
constexpr Color GARAGE_TEXT{1.0f, 0.9f, 0.6f};

// Crane.
constexpr const char* CRANE = "assets/props113/crane.png";
constexpr const char* HOOK = "assets/props113/hook.png";
constexpr const char* CONTROL_BOX = "assets/props113/control_box.png";
constexpr float CRANE_H = 560.0f;
// CRANE_TOWER_X, CRANE_TROLLEY and BOX_LAMP are measured in pixels of the unscaled pictures, so
// draw_look multiplies them by the picture's scale. The heights, HOOK_TOP and BOX_AT are drawn px.
// If a picture is redrawn at another size, the first three have to be measured again.
constexpr float CRANE_TOWER_X = 422.0f;
constexpr Vec2 CRANE_TROLLEY{47.0f, 107.0f};
constexpr float HOOK_H = 80.0f, HOOK_TOP = -300.0f, HOOK_SWAY = 8.0f;
constexpr float CABLE_W = 3.0f, CABLE_GAP = 8.0f;
constexpr float BOX_H = 110.0f;
constexpr Vec2 BOX_AT{30.0f, -110.0f};
constexpr Vec2 BOX_LAMP{25.0f, 44.0f};
constexpr int CRANE_FIXED_STEP = 37;
constexpr Color CRANE_GREEN{0.3f, 1.0f, 0.4f}, CRANE_RED{1.0f, 0.3f, 0.2f};

// Palace gate, core, machines.
constexpr Color PALACE_GLOW{1.0f, 0.9f, 0.55f, 0.18f};
constexpr Color CORE_GLOW{0.6f, 0.3f, 1.0f, 0.18f};
constexpr Color BUBBLE_OUT{0.6f, 0.85f, 1.0f, 0.35f}, BUBBLE_MID{0.75f, 0.92f, 1.0f};
constexpr Color BULB_ON{0.6f, 0.9f, 1.0f}, BULB_OFF{0.3f, 0.3f, 0.35f};

// Asks for existence first, so a missing picture gives null instead of a load. Callers must test
// the result; they then leave the picture out.
std::shared_ptr<Texture> pic(const char* path) {
    return Texture::exists(path) ? Texture::load(path) : nullptr;
}

bool blink_on(float t) {
    // Whole steps counted from zero: t = 0.1 is step 0 and on, t = 0.3 is step 1 and off, so a
    // full blink lasts 0.5. Rounding down keeps the steps equally long below zero too.
    return static_cast<int>(std::floor(t / BLINK_STEP)) % 2 == 0;
}

// A w x h rectangle centred on c, turned by a radians.
std::vector<Vec2> turned_box(Vec2 c, float w, float h, float a) {
    float cs = std::cos(a), sn = std::sin(a);
    std::vector<Vec2> out;
    // The corners run round the edge in order. Callers rely on that, both for the polygon and for
    // joining each corner to the next as an outline.
    for (Vec2 k : {Vec2{-w / 2, -h / 2}, Vec2{w / 2, -h / 2}, Vec2{w / 2, h / 2}, Vec2{-w / 2, h / 2}})
        out.push_back(c + Vec2{k.x * cs - k.y * sn, k.x * sn + k.y * cs});
    return out;
}

void outlined_box(LookPainter& p, Rect2 r, Color fill) {
    p.rect(r, fill);
    // Framed after the fill, or the fill would cover the inner part of the line.
    p.frame(r, INK, 3.0f);
}

void centred_text(LookPainter& p, std::string_view s, Vec2 centre, int size, Color c) {
    float w = p.text_width(s, size);
    // The text is placed by its left end and its line, so half the measured width is taken off and
    // the line drops 0.36 of the size: about 9 px below the centre for a quest mark of size 26.
    p.text(s, {centre.x - w / 2, centre.y + size * 0.36f}, size, c);
}

std::string base_id(std::string id) {
    // Numbered copies share one look: "berry12" becomes "berry". An id of digits alone ends up
    // empty, which draw_item matches to nothing. The cast is needed because isdigit is undefined
    // for negative char values.
    while (!id.empty() && std::isdigit(static_cast<unsigned char>(id.back())))
        id.pop_back();
    return id;
}

// The small quest items, each about 40 to 60 px, around c.
void draw_item(LookPainter& p, const std::string& what, Vec2 c, float t) {
    // Later shapes cover earlier ones, so in each branch the order of calls is the layering. A
    // name without a branch draws nothing.
    if (what == "berry") {
        p.polygon({c + Vec2{-2, -16}, c + Vec2{14, -24}, c + Vec2{10, -12}}, {0.35f, 0.7f, 0.3f});
        for (Vec2 o : {Vec2{-9, 0}, Vec2{9, 2}, Vec2{0, -10}}) {
            // A dark disc of radius 10 under a red one of 8 leaves a 2 px rim. Each berry is
            // finished before the next, so the last one overlaps the others with its rim whole.
            p.circle(c + o, 10, INK);
            p.circle(c + o, 8, {0.85f, 0.12f, 0.2f});
            p.circle(c + o + Vec2{-3, -3}, 2.5f, {1, 0.7f, 0.75f});
        }
    } else if (what == "tool") {
        p.polygon(turned_box(c + Vec2{-6, 6}, 34, 10, 0.6f), {0.85f, 0.2f, 0.2f});
        p.polygon(turned_box(c + Vec2{8, -6}, 26, 7, 0.6f), {0.65f, 0.67f, 0.72f});
        p.circle(c + Vec2{16, -12}, 9, {0.65f, 0.67f, 0.72f});
        p.circle(c + Vec2{19, -15}, 4, {0.3f, 0.3f, 0.35f});
    } else if (what == "marble") {
        p.circle(c, 17, INK);
        p.circle(c, 15, {0.25f, 0.45f, 0.95f});
        p.ring(c + Vec2{2, 2}, 7, 3, {1.0f, 0.85f, 0.2f});
        p.circle(c + Vec2{-6, -6}, 4, {0.9f, 0.95f, 1.0f});
    } else if (what == "glasses") {
        for (float x : {-12.0f, 12.0f}) {
            p.circle(c + Vec2{x, 0}, 11, INK);
            p.circle(c + Vec2{x, 0}, 8, {0.7f, 0.9f, 1.0f});
        }
        p.line(c + Vec2{-3, -2}, c + Vec2{3, -2}, INK, 3);
    } else if (what == "rec") {
        p.circle(c, 22, {0.06f, 0.06f, 0.08f});
        p.ring(c, 15, 1.5f, {0.45f, 0.45f, 0.5f});
        p.circle(c, 8, {1.0f, 0.45f, 0.7f});
        p.circle(c, 2, {0.06f, 0.06f, 0.08f});
    } else if (what == "shell") {
        std::vector<Vec2> fan{c + Vec2{0, 14}};
        for (int i = 0; i <= 8; ++i) {
            // With y pointing down, angles between pi and two pi lie above the centre. Nine points
            // from 1.1 to 1.9 pi make the rim; i = 4 gives 1.5 pi, the top at (0, -16). The first
            // point (0, 14) is the hinge.
            float a = 3.14159f * (1.1f + 0.8f * i / 8.0f);
            fan.push_back(c + Vec2{std::cos(a) * 22, 6 + std::sin(a) * 22});
        }
        p.polygon(fan, {1.0f, 0.65f, 0.75f});
        for (int i = 0; i < 5; ++i) {
            // The ribs use a narrower arc and radius 20 instead of 22, so they end inside the rim.
            float a = 3.14159f * (1.2f + 0.6f * i / 4.0f);
            p.line(c + Vec2{0, 14}, c + Vec2{std::cos(a) * 20, 6 + std::sin(a) * 20}, {0.8f, 0.4f, 0.5f}, 2);
        }
    } else if (what == "seeds") {
        outlined_box(p, {c + Vec2{-15, -14}, {30, 34}}, {0.82f, 0.7f, 0.5f});
        p.rect({c + Vec2{-15, -20}, {30, 8}}, {0.62f, 0.5f, 0.32f});
        for (int i = 0; i < 5; ++i) {
            // 1.2566 is a fifth of a full turn, which spaces the five petals evenly.
            float a = i * 1.2566f;
            p.circle(c + Vec2{std::cos(a) * 6, 3 + std::sin(a) * 6}, 4, {1.0f, 0.55f, 0.15f});
        }
        p.circle(c + Vec2{0, 3}, 3, {0.95f, 0.85f, 0.3f});
    } else if (what == "kite") {
        // The tail's middle goes to one side while its end goes to the other, up to 4 px each, so
        // it bends instead of swinging stiffly.
        float swing = 4 * std::sin(4 * t);
        p.line(c + Vec2{0, 20}, c + Vec2{swing, 34}, {0.3f, 0.5f, 1.0f}, 3);
        p.line(c + Vec2{swing, 34}, c + Vec2{-swing, 46}, {0.3f, 0.5f, 1.0f}, 3);
        p.polygon({c + Vec2{0, -22}, c + Vec2{16, 0}, c + Vec2{0, 20}, c + Vec2{-16, 0}},
                  {0.9f, 0.2f, 0.25f});
        p.line(c + Vec2{0, -22}, c + Vec2{0, 20}, {1.0f, 0.85f, 0.2f}, 2);
        p.line(c + Vec2{-16, 0}, c + Vec2{16, 0}, {1.0f, 0.85f, 0.2f}, 2);
    } else if (what == "cap") {
        // A harbour master's cap: white crown over a navy band, black peak, gold badge, inked round.
        const std::vector<Vec2> crown{c + Vec2{-20, -2}, c + Vec2{-25, -14}, c + Vec2{-12, -22},
                                      c + Vec2{14, -22}, c + Vec2{25, -14},  c + Vec2{20, -2}};
        // The crown's corners pushed 12 % away from c, so (25, -14) becomes (28, -15.7). Painted
        // in ink before the crown, the surplus shows as its outline.
        std::vector<Vec2> edge;
        for (Vec2 v : crown)
            edge.push_back(c + (v - c) * 1.12f);
        p.polygon(edge, INK);
        // This is 2 px larger on each side than the navy band painted over it below, which gives
        // the band its outline.
        p.rect({c + Vec2{-22, -7}, {44, 14}}, INK);
        p.polygon(crown, {0.97f, 0.97f, 0.95f});
        p.rect({c + Vec2{-20, -5}, {40, 10}}, {0.15f, 0.2f, 0.45f});
        p.polygon({c + Vec2{-20, 5}, c + Vec2{6, 5}, c + Vec2{0, 13}, c + Vec2{-22, 11}}, INK);
        p.circle(c + Vec2{0, -11}, 4, GOLD);
    } else if (what == "noodles") {
        p.polygon({c + Vec2{-16, -6}, c + Vec2{16, -6}, c + Vec2{11, 20}, c + Vec2{-11, 20}},
                  {0.97f, 0.97f, 0.95f});
        p.frame({c + Vec2{-16, -8}, {32, 4}}, INK, 2);
        for (float x : {-7.0f, 0.0f, 7.0f})
            p.line(c + Vec2{x, -12}, c + Vec2{x + 3, -24}, {0.6f, 0.6f, 0.65f}, 2);
    }
}

} // namespace

// The first branch that matches the kind draws everything, mostly back to front: glow, picture,
// then plate, lamp or mark. It changes no state, so whatever moves is worked out from t and
// whatever follows the story comes from s.
void Interactable::draw_look(LookPainter& p, const LookState& s) const {
    // Without a picture both are zero, so whatever is placed by h, such as plates, lamps and
    // marks, moves down to just above the base point.
    const Vec2 size = drawn_size();
    const float w = size.x, h = size.y;
    auto picture = [&](Color c, bool flip = false) {
        if (tex) p.picture(tex, {{-w / 2, -h}, {w, h}}, c, flip);
    };
    // A plate whose own top is at plate_top.
    auto plate_at = [&](const std::string& text, float plate_top) {
        // Without this an empty text would still paint a bare plate 16 px wide, its two pads.
        if (text.empty()) return;
        float sw = p.text_width(text, PLATE_TEXT);
        p.rect({{-sw / 2 - PLATE_PAD, plate_top}, {sw + 2 * PLATE_PAD, PLATE_H}}, PLATE_BG);
        p.text(text, {-sw / 2, plate_top + PLATE_UP - PLATE_BASELINE}, PLATE_TEXT, PLATE_FG);
    };
    auto plate = [&](const std::string& text) { plate_at(text, -h - PLATE_UP); };
    auto lamp = [&](bool green) { p.circle({0, -h - LAMP_UP}, LAMP_R, green ? LAMP_GREEN : LAMP_RED); };
    auto quest_mark = [&]() {
        // Read from the record at each draw, so a changed mark shows at once and an empty one
        // removes it. "!" is gold; any other text is blue.
        std::string mark = json_str(data, "mark", "");
        if (mark.empty()) return;
        Vec2 at{0, -h - MARK_UP + 4 * std::sin(4 * t)};
        p.circle(at, MARK_R, mark == "!" ? MARK_TAKE : MARK_GIVE);
        centred_text(p, mark, at, MARK_TEXT, MARK_INK);
    };

    if (kind == "hatch") {
        // One value between 0 and 1 drives radius, opacity and picture tint, so they pulse
        // together. Unlike most kinds, the hatch is centred on the base point instead of standing
        // on it.
        float a = 0.5f + 0.5f * std::sin(6 * t);
        p.circle({0, 0}, 34 + 4 * a, HATCH_GLOW.with_alpha(0.25f + 0.3f * a));
        if (auto hatch = pic(HATCH))
            p.picture(hatch, {{-HATCH_SIDE / 2, -HATCH_SIDE / 2}, {HATCH_SIDE, HATCH_SIDE}},
                      Color{1, 1, 1}.lerp(HATCH_WARM, a));
    } else if (kind == "shop7" || kind == "portal") {
        // Each flag counts for its own kind alone: "closed" on a portal or "locked" on a shop7 has
        // no effect. A record without the flag counts as open.
        bool closed = kind == "shop7" && json_bool(data, "closed", false);
        bool locked = kind == "portal" && json_bool(data, "locked", false);
        // Painted before the picture so that it shines from behind. A locked portal loses the glow
        // and is greyed.
        if (kind == "portal" && !locked)
            p.circle({0, -0.45f * h}, 0.42f * w + 5 * std::sin(2.5f * t), PORTAL_GLOW);
        picture(closed || locked ? GREYED : tint);
        if (closed)
            for (float turn : {BOARD_TURN, -BOARD_TURN}) {
                auto board = turned_box({0, -0.25f * h}, 0.4f * w, BOARD_H, turn);
                p.polygon(board, BOARD_WOOD);
                // The modulo closes the outline: after corner 3 comes corner 0 again.
                for (size_t i = 0; i < board.size(); ++i)
                    p.line(board[i], board[(i + 1) % board.size()], INK, 3);
            }
        // Label and suffix are translated separately, so the suffix need not be part of each
        // label's text.
        std::string text = Loc::t(label);
        if (closed) text += Loc::t(CLOSED_SUFFIX);
        if (locked) text += Loc::t(LOCKED_SUFFIX);
        // Tests the label, not the text: with a suffix the text is never empty, and a nameless
        // shop would get a plate with the suffix alone.
        if (!label.empty()) plate(text);
    } else if (kind == "lantern") {
        p.rect({{-4, -120}, {8, 120}}, POST);
        p.rect({{-14, -150}, {28, 32}}, POST_DARK);
        // Lies between housing and glass in paint order, so it tints the housing while the lit
        // glass stays clear on top.
        if (used) p.circle({0, -134}, 40 + 3 * std::sin(5 * t), LANTERN_GLOW);
        p.rect({{-10, -146}, {20, 24}}, used ? GLASS_LIT : GLASS_DARK);
    } else if (kind == "garland") {
        p.rect({{-3, -110}, {6, 110}}, POLE);
        p.circle({0, -114}, 8, used ? KNOB_HUNG : KNOB_BARE);
        // InteractionSystem::usable() also asks for stage 1 before it offers a garland. Keep the
        // two tests in step, or the ring points at something that cannot be used.
        if (!used && s.festival_stage == 1) p.ring({0, -114}, 22 + 3 * std::sin(4 * t), 3, GOLD);
    } else if (kind == "home") {
        float y = -70 + 5 * std::sin(2.5f * t);
        p.circle({0, y}, 26, HOME_GLOW);
        p.circle({0, y}, 10, HOME_CORE);
        // Tied to y so the plate bobs with the light. Its lower edge is at y - 28 and the glow
        // reaches y - 26 - 2 px of space remain between them.
        plate_at(Loc::t(label), y - 56);
    } else if (kind == "qitem") {
        float y = -30 + 4 * std::sin(3 * t);
        std::string what = base_id(id);
        bool floats = what == "berry" || what == "tool" || what == "marble" || what == "glasses";
        // For the four named items the glow bobs along; for the rest it stays at -30 while the
        // item moves inside it.
        p.circle({0, floats ? y : -30.0f}, 30 + 3 * std::sin(4 * t), QITEM_GLOW);
        // A picture wins over the drawn shapes. It is centred on y, as the shapes are, not stood
        // on the base point.
        if (tex)
            p.picture(tex, {{-w / 2, y - h / 2}, {w, h}}, tint);
        else
            draw_item(p, what, {0, y}, t);
    } else if (kind == "mailbox") {
        p.rect({{-4, -60}, {8, 60}}, POST);
        outlined_box(p, {{-26, -96}, {52, 40}}, used ? MAIL_GREEN : MAIL_YELLOW);
        p.rect({{-14, -84}, {28, 5}}, INK);
        // The envelope appears at the stage for which InteractionSystem::prompt_for() offers to
        // post a letter, and goes once the box is used.
        if (!used && s.post_stage == 1) {
            Vec2 at{0, -122 + 4 * std::sin(4 * t)};
            p.circle(at, 14, MARK_TAKE);
            centred_text(p, "✉", at, 20, MARK_INK);
        }
    } else if (kind == "viewpoint") {
        p.rect({{-4, -70}, {8, 70}}, POST);
        outlined_box(p, {{-24, -92}, {48, 26}}, VIEWER);
        p.circle({18, -79}, 12, used ? LENS_GREEN : LENS_BLUE);
        if (!used) p.ring({0, -79}, 46 + 6 * std::sin(3 * t), 3, LENS_BLUE);
    } else if (kind == "garage") {
        outlined_box(p, {{-150, -230}, {300, 230}}, WALL);
        outlined_box(p, {{-160, -256}, {320, 26}}, ROOF);
        // Either condition shows the door rolled up, with one thicker slat left at the top of the
        // opening.
        if (s.scooter || used) {
            p.rect({{-120, -200}, {240, 200}}, OPENING);
            outlined_box(p, {{-120, -200}, {240, 30}}, SLAT);
        } else {
            // Slats 20 px high at steps of 24 leave 4 px of wall between them. The last one starts
            // at -32 and ends at -12.
            for (int i = 0; i < 8; ++i)
                outlined_box(p, {{-120, -200.0f + 24 * i}, {240, 20}}, SLAT);
        }
        p.text(Loc::t("GARAGE"), {-60, -258}, 24, GARAGE_TEXT);
    } else if (kind == "fix_terminal") {
        picture(used ? FIXED : (blink_on(t) ? BLINK_A : BLINK_B));
    } else if (kind == "core") {
        p.circle({0, -0.6f * h}, 90 + 8 * std::sin(3 * t), CORE_GLOW);
        picture(tint);
    } else if (kind == "item") {
        p.circle({0, -24}, 30 + 3 * std::sin(4 * t), ITEM_GLOW);
        if (id == "bread") {
            // If the basket picture is missing, the glow alone is drawn; tex is not used as a
            // substitute.
            if (auto basket = pic(BREAD_BASKET)) {
                // Keeps the proportions: an 80 x 50 picture is drawn 64 x 40. The lower bound of 1
                // prevents a division by zero.
                float bw = basket->width() * BREAD_H / std::max(1, basket->height());
                p.picture(basket, {{-bw / 2, -BREAD_H}, {bw, BREAD_H}}, tint);
            }
        } else if (id == "hat") {
            draw_item(p, "cap", {0, -24}, t);
        } else {
            picture(tint);
        }
    } else if (kind == "crane") {
        auto crane = pic(CRANE), hook = pic(HOOK), box = pic(CONTROL_BOX);
        // Scale from picture pixels to drawn px. It falls back to 1 without a picture, so cable
        // and hook still get a position.
        float k = crane ? CRANE_H / std::max(1, crane->height()) : 1.0f;
        // Puts the tower's column at x = 0. For a picture 1120 px high k is 0.5, so the left edge
        // is at -211 and the trolley at (-187.5, -506.5).
        Vec2 top_left{-CRANE_TOWER_X * k, -CRANE_H};
        if (crane) p.picture(crane, {top_left, {crane->width() * k, CRANE_H}}, tint);
        Vec2 trolley = top_left + CRANE_TROLLEY * k;
        // The hook moves up and down between -308 and -292. The cables end at the same value, so
        // they stretch with it and stay attached.
        float hook_top = HOOK_TOP + HOOK_SWAY * std::sin(t);
        for (float dx : {-CABLE_GAP / 2, CABLE_GAP / 2})
            p.line({trolley.x + dx, trolley.y}, {trolley.x + dx, hook_top}, INK, CABLE_W);
        if (hook) {
            float hw = hook->width() * HOOK_H / std::max(1, hook->height());
            p.picture(hook, {{trolley.x - hw / 2, hook_top}, {hw, HOOK_H}}, tint);
        }
        float kb = box ? BOX_H / std::max(1, box->height()) : 1.0f;
        if (box) p.picture(box, {BOX_AT, {box->width() * kb, BOX_H}}, tint);
        Vec2 at = BOX_AT + BOX_LAMP * kb;
        // The lamp is drawn even when the box picture is missing; kb is then 1 and the lamp sits
        // at (55, -66).
        if (s.step >= CRANE_FIXED_STEP) {
            p.circle(at, 16, CRANE_GREEN.with_alpha(0.35f));
            p.circle(at, 8, CRANE_GREEN);
        } else {
            // Reaches 0 at the low point, so the red lamp goes out completely between flashes,
            // while the green one is steady.
            float a = 0.5f + 0.5f * std::sin(5 * t);
            p.circle(at, 16, CRANE_RED.with_alpha(0.35f * a));
            p.circle(at, 8, CRANE_RED.with_alpha(a));
        }
    } else if (kind == "palace_gate") {
        if (json_bool(data, "open", false))
            p.circle({0, -0.4f * h}, 0.45f * w + 6 * std::sin(3 * t), PALACE_GLOW);
        picture(tint);
    } else if (kind == "terminal") {
        // Once used it returns to its own tint, whereas a fix_terminal turns to FIXED.
        picture(used ? tint : (blink_on(t) ? BLINK_A : BLINK_B));
    } else if (kind == "coolant") {
        picture(used ? COOLANT_USED : COOLANT_ARMED);
    } else if (kind == "lever") {
        picture(used ? LEVER_USED : tint);
        lamp(used);
    } else if (kind == "coupling") {
        picture(used ? COUPLING_CUT : COUPLING_LIVE);
        // The reverse of the lever: green while the coupling is still live, red once it is cut.
        lamp(!used);
    } else if (kind == "broken_gate") {
        picture(used ? GATE_GHOST : GATE_BROKEN);
    } else if (kind == "small_switch") {
        picture(used ? SWITCH_USED : tint);
    } else if (kind == "npc") {
        picture(tint, id == "fisher" || id == "opa");
        quest_mark();
    } else if (kind == "villager" || kind == "resident" || kind == "board") {
        picture(tint);
        quest_mark();
    } else if (kind == "clone_machine") {
        picture(tint);
        if (!used) {
            // The bubble hangs 17 to 27 px above the machine. Its three discs are painted from
            // largest to smallest, since the other order would hide the inner ones.
            Vec2 at{0, -h - 22 + 5 * std::sin(3 * t)};
            p.circle(at, 18 + 2 * std::sin(6 * t), BUBBLE_OUT);
            p.circle(at, 11, BUBBLE_MID);
            p.circle(at, 5, {1, 1, 1});
        }
    } else if (kind == "machine") {
        picture(tint);
        p.line({0, -h}, {0, -h - 28}, INK, 4);
        // Overlaps the end of the rod, which stops at -h - 28, so no gap shows between rod and
        // bulb.
        p.circle({0, -h - 32}, 9, used ? BULB_OFF : BULB_ON);
    } else if (kind == "warp" || kind == "shop") {
        picture(tint);
        if (!label.empty()) plate(Loc::t(label));
    } else {
        picture(tint);
    }
}

} // namespace pexo
