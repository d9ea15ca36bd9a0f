/*
 * Creates the controls of a speech box and arranges them for each line. build hands out the
 * controls and their style boxes in DlgParts; paint then recolours those same style boxes in
 * place, and layout measures the current texts, lets place work out the rectangles and applies
 * them. place touches no control, so it can be called for a bare string. animate starts from the
 * position the frame has at that moment, so layout has to run before it. Speaker names are looked
 * up in the constant tables by exact match.
 */
#include "game/dialogue_layout.h"

#include <algorithm>

#include "core/loc.h"
#include "engine/app.h"
#include "engine/gfx/font.h"
#include "engine/gfx/texture.h"
#include "engine/os.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/tap_button.h"
#include "engine/ui/texture_rect.h"
#include "engine/window.h"

namespace pexo {

namespace {
constexpr const char* FONT = "assets/fonts/LilitaOne-Regular.ttf";
constexpr const char* P116_DIR = "assets/ui/p116_";
constexpr const char* OLD_DIR = "assets/ui/portrait_";
constexpr Color BOX_BG{0.1f, 0.05f, 0.18f, 0.9f};
constexpr Color TEXT_COLOR{0.97f, 0.96f, 1.0f};
constexpr Color DARK_NAME{0.06f, 0.03f, 0.1f};
constexpr Color HINT_COLOR{1, 1, 1, 0.75f};
constexpr Color CHOICE_BG{0.16f, 0.1f, 0.24f, 0.95f};
constexpr float BRIGHT_ABOVE = 0.45f;
// Layout: margins from the safe area, the portrait's size and the box's inner room.
constexpr float MIN_SIDE = 16, MIN_TOPBOTTOM = 10;
constexpr float EDGE = 22, BOTTOM = 14, GAP = 16;
constexpr float P_SHARE = 0.27f, P_MIN = 170, P_MAX = 215;
// TEXT_INSET equals the side margins of 26 + 26 that build gives the box; change both together, or
// place counts lines for a different width than the label has.
constexpr float BOX_MAX_W = 1020, TEXT_INSET = 52, BOX_PAD = 30 + 24;
constexpr float LINE_GAP = 2;
constexpr float HINT = 28, HINT_RIGHT = 44, HINT_UP = 38;
constexpr float SKIP_H = 52, SKIP_MIN_W = 200, SKIP_UP = 14;
constexpr float TAG_LEFT = 22;
// The per-line animation.
constexpr float TEXT_FADE = 0.18f, FRAME_RISE = 14, FRAME_TIME = 0.22f, TAG_TIME = 0.2f;

// The first exact match wins. The pointer leads into a constant table, so it stays valid; null
// means the name is not listed.
template <class Row, size_t N> const Row* find_row(const std::array<Row, N>& rows, std::string_view who) {
    for (const Row& r : rows)
        if (r.who == who) return &r;
    return nullptr;
}

// Moves each channel towards black by the share a and keeps alpha: 0.5 darkened by 0.62 becomes
// 0.19.
Color darken(Color c, float a) {
    return {c.r * (1 - a), c.g * (1 - a), c.b * (1 - a), c.a};
}
Color lighten(Color c, float a) {
    return {c.r + (1 - c.r) * a, c.g + (1 - c.g) * a, c.b + (1 - c.b) * a, c.a};
}

// Each call makes a new style box, so recolouring one part never changes another.
StyleBoxRef box_style(Color bg, float radius, float border, Color border_color) {
    auto s = std::make_shared<UiStyleBox>();
    s->bg_color = bg;
    s->corner_radius = radius;
    s->border_width = border;
    s->border_color = border_color;
    return s;
}

// Width of the screen in points; 0 when there is no window.
float screen_width(Vec2 viewport, Vec2& screen) {
    // Without an open window the viewport stands in for the screen, which makes the scale in
    // insets 1.
    screen = viewport;
    if (App* app = App::current(); app && app->window().is_open()) screen = app->window().size();
    return screen.x;
}
} // namespace

void DlgBox::gui_input(UiEvent& e) {
    // Anything but a tap is left unaccepted here.
    if (!e.is_tap()) return;
    accept_event();
    tapped.emit();
}

Color DlgLayout::color_for(std::string_view who) {
    const SpeakerColor* r = find_row(COLORS, who);
    return r ? r->color : DEFAULT_COLOR;
}

std::string_view DlgLayout::actor_for(std::string_view who) {
    const SpeakerKey* r = find_row(ACTOR, who);
    return r ? r->key : std::string_view{};
}

bool DlgLayout::is_party(std::string_view who) {
    return std::find(LEFT.begin(), LEFT.end(), who) != LEFT.end();
}

// Only the two speakers tested first have pictures per emotion; for everyone else emo is ignored.
// The path is not checked against the disk.
std::string DlgLayout::portrait_for(std::string_view who, std::string_view emo) {
    // Lets through only listed emotions, so "Pexo" with "smug" or an empty emotion gets the happy
    // picture.
    auto one_of = [&](std::initializer_list<std::string_view> list, std::string_view fallback) {
        return std::string(std::find(list.begin(), list.end(), emo) != list.end() ? emo : fallback);
    };
    if (who == "Pexo")
        return "assets/ui/p116_pexo_" + one_of({"happy", "angry", "sad", "surprised"}, "happy") + ".png";
    if (who == "Schatten-Pexo" || who == "???")
        return "assets/ui/p116_shadow_" + one_of({"smug", "angry", "sad", "surprised"}, "smug") + ".png";
    if (const SpeakerKey* r = find_row(P116, who)) return P116_DIR + std::string(r->key) + ".png";
    // The tables share keys, so the prefix tells the pictures apart: "Bäcker Bruno" gives
    // portrait_r_baker.png, "Bäckerin Berta" p116_baker.png.
    if (const SpeakerKey* r = find_row(RESIDENT_PIC, who))
        return "assets/ui/portrait_r_" + std::string(r->key) + ".png";
    if (const SpeakerKey* r = find_row(NPC116, who)) return P116_DIR + std::string(r->key) + ".png";
    return "";
}

std::shared_ptr<Texture> DlgLayout::load_portrait(std::string_view who, std::string_view emo) {
    std::string path = portrait_for(who, emo);
    // Only names in NPC116 have a second choice: "Bea" tries p116_baker.png, then
    // portrait_baker.png. The check below covers whichever path is left.
    if (const SpeakerKey* r = find_row(NPC116, who); r && !Texture::exists(path))
        path = OLD_DIR + std::string(r->key) + ".png";
    if (path.empty() || !Texture::exists(path)) return nullptr;
    return Texture::load(path);
}

int DlgLayout::side_for(std::string_view who, bool has_picture) {
    // Comes before the party test, so a party member whose picture is missing also gets the layout
    // without a portrait.
    if (!has_picture) return 0;
    return is_party(who) ? -1 : 1;
}

Sides DlgLayout::insets(Vec2 viewport) {
    Sides m;
    Vec2 screen;
    if (Os::has_feature("mobile") && screen_width(viewport, screen) > 0) {
        // Turns screen units into viewport units by the width ratio, used for all four sides: a
        // viewport 1280 wide on a screen 640 wide gives 2, so a 40 wide notch becomes 80. The
        // width test above prevents a division by zero.
        float k = viewport.x / screen.x;
        SafeArea a = Os::safe_area();
        m = {a.left * k, a.right * k, a.top * k, a.bottom * k};
    }
    // The minimum replaces a smaller inset and is not added to it: 5 becomes 16, 80 stays 80.
    m.left = std::max(m.left, MIN_SIDE);
    m.right = std::max(m.right, MIN_SIDE);
    m.top = std::max(m.top, MIN_TOPBOTTOM);
    m.bottom = std::max(m.bottom, MIN_TOPBOTTOM);
    return m;
}

DlgParts DlgLayout::build(Control& root) {
    DlgParts p;
    root.mouse_filter = Control::MouseFilter::Ignore;
    // The box with its text column.
    p.panel = root.add<DlgBox>();
    p.panel->set_name("Box");
    // Kept in DlgParts, like the other style boxes of the tag, frame and ring, because paint
    // changes their colours for each speaker.
    p.sb = box_style(BOX_BG, 22, 3, DEFAULT_COLOR);
    p.sb->shadow_size = 10;
    p.sb->shadow_color = {0, 0, 0, 0.45f};
    p.sb->set_content_margins(26, 26, 30, 14);
    p.panel->add_stylebox_override("panel", p.sb);
    p.vbox = p.panel->add<VBoxContainer>();
    p.vbox->add_constant_override("separation", 6);
    p.vbox->mouse_filter = Control::MouseFilter::Pass;
    p.text_l = p.vbox->add<Label>();
    p.text_l->autowrap = true;
    p.text_l->mouse_filter = Control::MouseFilter::Ignore;
    p.text_l->size_flags_vertical = Control::SIZE_EXPAND_FILL;
    p.text_l->add_font_size_override("font_size", TEXT_FS);
    p.text_l->add_constant_override("line_spacing", LINE_GAP);
    p.text_l->add_color_override("font_color", TEXT_COLOR);
    // The "more" hint.
    p.hint = root.add<Label>("▶");
    // The hint is a symbol, not a text to look up in a translation.
    p.hint->auto_translate = false;
    p.hint->mouse_filter = Control::MouseFilter::Ignore;
    p.hint->horizontal_alignment = HAlign::Right;
    p.hint->add_font_size_override("font_size", 22);
    p.hint->add_color_override("font_color", HINT_COLOR);
    // The name tag.
    p.tag = root.add<PanelContainer>();
    p.tag->set_name("Tag");
    p.tag->mouse_filter = Control::MouseFilter::Ignore;
    p.tsb = box_style(DEFAULT_COLOR, 18, 0, DEFAULT_COLOR);
    p.tsb->shadow_size = 4;
    p.tsb->shadow_color = {0, 0, 0, 0.35f};
    p.tsb->set_content_margins(18, 18, 2, 4);
    p.tag->add_stylebox_override("panel", p.tsb);
    p.name_l = p.tag->add<Label>();
    p.name_l->mouse_filter = Control::MouseFilter::Ignore;
    p.name_l->add_font_size_override("font_size", NAME_FS);
    // The portrait frame, its picture and the ring over it.
    p.frame = root.add<Panel>();
    p.frame->set_name("Frame");
    p.frame->mouse_filter = Control::MouseFilter::Ignore;
    p.frame->clip_contents = true;
    p.fsb = box_style(darken(DEFAULT_COLOR, 0.62f), 26, 4, DEFAULT_COLOR);
    p.frame->add_stylebox_override("panel", p.fsb);
    p.pic = p.frame->add<TextureRect>();
    // The picture fills the whole square whatever its shape; clip_contents on the frame cuts off
    // what sticks out.
    p.pic->stretch_mode = TextureRect::Stretch::KeepAspectCovered;
    p.ring = p.frame->add<Panel>();
    p.ring->mouse_filter = Control::MouseFilter::Ignore;
    p.rsb = box_style({0, 0, 0, 0}, 26, 4, DEFAULT_COLOR);
    // Only the border is drawn, so the picture shows through; radius and border width match the
    // frame's.
    p.rsb->draw_center = false;
    p.ring->add_stylebox_override("panel", p.rsb);
    // Stays hidden until layout finds both a side and a texture.
    p.frame->hide();
    // The skip button.
    p.skip = root.add<TapButton>(SKIP_TEXT);
    p.skip->set_name("Skip");
    // A tap target only: its focus shows no ring, so an arrow key that landed on it would make the
    // next Enter skip the whole conversation unseen. The arrows go to the choices instead.
    p.skip->focus_mode = Control::FocusMode::None;
    p.skip->add_font_size_override("font_size", SKIP_FS);
    auto pill = [](Color bg, float border) {
        auto s = box_style(bg, 26, border, {1, 1, 1, 0.45f});
        s->set_content_margins(18, 18, 6, 6);
        return s;
    };
    p.skip->add_stylebox_override("normal", pill({0.05f, 0.03f, 0.1f, 0.6f}, 1.5f));
    p.skip->add_stylebox_override("hover", pill({0.12f, 0.08f, 0.2f, 0.7f}, 1.5f));
    p.skip->add_stylebox_override("pressed", pill({0.05f, 0.03f, 0.1f, 0.85f}, 1.5f));
    p.skip->add_stylebox_override("focus", pill({0.05f, 0.03f, 0.1f, 0.6f}, 0));
    return p;
}

void DlgLayout::paint(DlgParts& p, std::string_view who) {
    Color c = color_for(who);
    p.tsb->bg_color = c;
    p.sb->border_color = lighten(c, 0.15f);
    p.fsb->border_color = c;
    p.rsb->border_color = c;
    p.fsb->bg_color = darken(c, 0.62f);
    // Weighted by how bright the eye sees each channel. The default colour gives about 0.76 and so
    // a dark name; the red of "Schatten-Pexo" gives about 0.30 and a white one.
    float brightness = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
    p.name_l->add_color_override("font_color", brightness > BRIGHT_ABOVE ? DARK_NAME : Color{1, 1, 1, 1});
}

void DlgLayout::style_choice(Button& b, std::string_view who) {
    Color c = color_for(who);
    // The normal state keeps the common dark fill; the other three use the speaker's colour
    // darkened by 45 %, and focus alone swaps the coloured border for a white one.
    for (const char* state : {"normal", "hover", "pressed", "focus"}) {
        bool normal = std::string_view(state) == "normal";
        bool focus = std::string_view(state) == "focus";
        auto s = box_style(normal ? CHOICE_BG : darken(c, 0.45f), 14, 2, focus ? Color{1, 1, 1, 1} : c);
        s->set_content_margins(16, 16, 6, 6);
        b.add_stylebox_override(state, s);
    }
    for (const char* col : {"font_color", "font_hover_color", "font_pressed_color", "font_focus_color"})
        b.add_color_override(col, {1, 1, 1, 1});
}

// For a 1280 x 720 viewport with the minimum margins, left is 38, right 1242 and bottom 696. The
// portrait is 194.4 wide, so with side -1 it sits at x = 38 and the box at 248.4, 993.6 wide. With
// side 0 the box reaches its limit of 1020 and starts at 130.
DlgPlacement DlgLayout::place(const std::string& shown, Vec2 vs, int side, float extra_h, Vec2 tag_size,
                              float skip_w) {
    DlgPlacement out;
    Sides m = insets(vs);
    float left = m.left + EDGE, right = vs.x - m.right - EDGE, bottom = vs.y - m.bottom - BOTTOM;
    // 27 % of the height within limits: a height of 600 would give 162 and is raised to 170, 900
    // would give 243 and is cut to 215.
    float P = std::clamp(vs.y * P_SHARE, P_MIN, P_MAX);
    float avail = right - left;
    float with_pic = side != 0 ? P + GAP : 0;
    float bw = std::min(avail - with_pic, BOX_MAX_W);
    // Box and portrait are centred as one group, so a wide screen leaves equal room on both sides.
    float x0 = left + (avail - (bw + with_pic)) / 2;
    float box_x = side == -1 ? x0 + P + GAP : x0;
    float pic_x = side == -1 ? x0 : x0 + bw + GAP;
    // Room for two to four lines of text, whatever the text needs.
    std::shared_ptr<Font> font = Font::get(FONT, TEXT_FS);
    // Without the font the size stands in for the line height and the line count is 0, which still
    // gives a box two lines high.
    float fh = font ? font->height() : TEXT_FS;
    out.line_h = fh + LINE_GAP;
    out.text_lines = shown.empty() || !font ? 0 : static_cast<int>(font->wrap(shown, bw - TEXT_INSET).size());
    float th = out.text_lines * out.line_h;
    float bh = std::clamp(th, 2 * out.line_h, 4 * out.line_h) + BOX_PAD + extra_h;
    out.portrait = P;
    // The lower edge is fixed and the box grows upwards; tag and skip button hang on its top edge
    // and move with it, while the portrait and the hint stay at the bottom.
    out.box = {{box_x, bottom - bh}, {bw, bh}};
    out.hint = {{box_x + bw - HINT_RIGHT, bottom - HINT_UP}, {HINT, HINT}};
    // Half the tag's height is taken off, so its middle lies on the box's top edge.
    out.tag = {{box_x + TAG_LEFT, bottom - bh - tag_size.y / 2}, tag_size};
    out.frame = {{pic_x, bottom - P}, {P, P}};
    float sw = std::max(SKIP_MIN_W, skip_w);
    out.skip = {{box_x + bw - sw, bottom - bh - SKIP_H - SKIP_UP}, {sw, SKIP_H}};
    return out;
}

DlgPlacement DlgLayout::layout(DlgParts& p, Vec2 vs, int side, float extra_h) {
    // Measured from the current contents, so name, text and picture must be set before this call.
    Vec2 tag = p.tag->get_combined_minimum_size();
    DlgPlacement out =
        place(p.text_l->shown_text(), vs, side, extra_h, tag, p.skip->get_combined_minimum_size().x);
    p.panel->set_rect(out.box);
    p.hint->set_rect(out.hint);
    p.tag->set_rect(out.tag);
    p.frame->set_rect(out.frame);
    p.frame->set_visible(side != 0 && p.pic->texture);
    // Picture and ring are children of the frame, so their rectangles start at its own origin.
    p.pic->set_rect({{}, out.frame.size});
    p.ring->set_rect({{}, out.frame.size});
    p.pic->flip_h = side == 1;
    p.skip->set_rect(out.skip);
    return out;
}

void DlgLayout::fade_in(DlgParts& p, Node& host) {
    Tween& tw = host.create_tween().set_parallel(true);
    for (Control* c : {static_cast<Control*>(p.panel), static_cast<Control*>(p.tag),
                       static_cast<Control*>(p.frame), static_cast<Control*>(p.skip)}) {
        // Made transparent at once, not at the tween's first step, so the parts don't flash at
        // full strength.
        c->modulate.a = 0;
        tw.tween_opacity(c, 1.0f, FADE_IN);
    }
}

void DlgLayout::animate(DlgParts& p, bool new_speaker, Node& host) {
    p.text_l->modulate.a = 0;
    Tween& tw = host.create_tween().set_parallel(true);
    tw.tween_opacity(p.text_l, 1.0f, TEXT_FADE);
    // While the same speaker goes on, only the text fades; frame and tag stay still.
    if (!new_speaker) return;
    p.frame->modulate.a = 0;
    p.tag->modulate.a = 0;
    // The callback runs after this function has returned, so it captures the control's pointer and
    // not the reference p; the frame must live as long as the tween.
    Control* frame = p.frame;
    // The resting place set by layout. The frame starts 14 below it and ends exactly on it when dy
    // reaches 0.
    float top = frame->offset_top;
    tw.tween_method<float>(
          [frame, top](float dy) {
              frame->set_position({frame->offset_left, top + dy});
          },
          FRAME_RISE, 0.0f, FRAME_TIME)
        .set_trans(Trans::Cubic)
        .set_ease(Ease::Out);
    tw.tween_opacity(frame, 1.0f, FRAME_TIME).set_trans(Trans::Cubic).set_ease(Ease::Out);
    tw.tween_opacity(p.tag, 1.0f, TAG_TIME).set_trans(Trans::Cubic).set_ease(Ease::Out);
}

} // namespace pexo
