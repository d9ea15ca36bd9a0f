/*
 * Runs a café round in which guests walk in with random orders and the player fills them by
 * tapping or dragging before their patience runs out. A guest goes through the states walk, wait
 * and leave: step() moves guests and drains patience, while serve() and give_item() answer a
 * waiting guest and end in _served() or _mistake(). Pointer input is kept in drag_ between press
 * and release, and _release() turns it into one of those calls. The panel paints the background,
 * then two child layers paint the barista and everything in front of her. A round ends through
 * _end(), which hands over result_record().
 */
#include "minigames/cafe_game.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/ui/label.h"
#include "game/outfits.h"
#include "ui/tap_button.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

// Layout.
constexpr float COUNTER_LINE = 0.6f, FLOOR_LINE = 0.97f;
// Widths and the foot line are shares of the panel size, while COUNTER_ABOVE is in pixels. The
// stretch limits bound how far counter_rect() may lengthen the picture downwards.
constexpr float COUNTER_W = 0.6f, COUNTER_ABOVE = 10, COUNTER_FOOT = 0.955f, STRETCH_MIN = 1.0f,
                STRETCH_MAX = 1.35f;
// The station windows in pixels of the counter picture, so they have to follow that picture if it
// changes. The index is the item's index in ITEMS, as it is for ICONS.
constexpr Rect2 PANES[4] = {
    {177, 127, 441, 217},
    {680, 136, 459, 208},
    {1166, 134, 463, 209},
    {1687, 128, 445, 215},
};
// The x position and the width are shares of the panel width; the rise above the counter line and
// the height are pixels.
constexpr float TRAY_X = 0.42f, TRAY_UP = 52, TRAY_W = 0.14f, TRAY_H = 58;
constexpr float PLACE_X0 = 0.62f, PLACE_STEP = 0.135f;
constexpr Vec2 HIT_BOX{150, 300};
// The menu board in pixels of the background picture; _draw() scales it along with the picture.
constexpr Rect2 BG_BOARD{1230, 270, 600, 380};
constexpr const char* GUESTS[CafeGame::GUEST_PICTURES] = {
    "assets/props/npc_kid.png", "assets/props/npc_fisher.png", "assets/props/npc_baker.png",
    "assets/npc/dj.png",        "assets/npc/gardener.png",     "assets/npc/kiteboy.png",
    "assets/npc/postman.png",   "assets/npc/sandgirl.png",     "assets/npc/scientist.png",
    "assets/npc/lifeguard.png", "assets/npc/noodle.png",
};
constexpr const char *BG_PIC = "assets/bg/cafe_bg.png", *COUNTER_PIC = "assets/props/cafe/cafe_counter.png",
                     *MACHINE_PIC = "assets/props/coffee_counter.png";
constexpr const char* IDLE_PICS[2] = {"assets/chars/orig/idle0.png", "assets/chars/orig/idle1.png"};
constexpr const char* ICONS[4] = {
    "assets/props/cafe/icon_kaffee.png",
    "assets/props/cafe/icon_kakao.png",
    "assets/props/cafe/icon_croissant.png",
    "assets/props/cafe/icon_muffin.png",
};

// Guests.
constexpr float SPAWN_FIRST = 2.5f, SPAWN_EARLY = 5.0f, SPAWN_LATE = 2.4f, SPAWN_SOON = 1.0f;
// Compared with the guests already spawned, so the fourth guest of a round is the first who can be
// a VIP.
constexpr int VIP_FROM = 3;
constexpr float VIP_CHANCE = 0.18f, VIP_PATIENCE = 0.8f;
constexpr float TWO_ITEMS_UNTIL = 0.3f;
// Seconds. The base slides from early to late with the round's progress, and a bigger order earns
// extra time.
constexpr float PATIENCE_EARLY = 22, PATIENCE_LATE = 14, PATIENCE_PER_ITEM = 3;
constexpr float ENTER_X = 120, ENTER_STEP = 40;
constexpr float WALK_IN = 300, WALK_OUT = 340, ARRIVED = 1, DROP_BEYOND = 200;
// The cost is in seconds. The floor is above zero, so a mistake alone does not send the guest off;
// step() has to run the rest down.
constexpr float MISTAKE_COST = 4, PATIENCE_FLOOR = 0.5f;
constexpr float QUICK_SHARE = 0.6f;
constexpr int VIP_CONFETTI = 50;
constexpr float VIP_CONFETTI_SPEED = 600, VIP_CONFETTI_UP = 300;
// Pixels per second, with y pointing down. A start speed of -420 against a fall of 900 lifts a
// coin by about 98 px, one of -260 by about 38 px.
constexpr float COIN_UP = 260, COIN_SPREAD = 30, COIN_VX = 120, COIN_VY0 = -420, COIN_VY1 = -260,
                COIN_FALL = 900;
constexpr float COIN_LIFE = 1.1f, COIN_LIFE_STEP = 0.06f;
constexpr float THANKS_UP = 340, TICK_UP = 330;
constexpr float POP_LIFE = 1.1f, POP_RISE = 40, MESSAGE_TIME = 1.3f;
constexpr Color TICK{0.5f, 1, 0.5f};
constexpr Color CROSS{1, 0.4f, 0.4f};
constexpr Color RED{1, 0.35f, 0.3f};
constexpr float RED_BELOW = 15;

// Dragging.
constexpr float STATION_GROW = 8, TRAY_GROW = 10, QUIT_SLOP = 10, MOVED = 24, GUEST_GROW = 20,
                TRAY_DROP_GROW = 40;

// Barista.
constexpr float BARISTA_X = 0.2f, BARISTA_SPEED = 520, BARISTA_NEAR = 4, WALK_FPS = 14, IDLE_FPS = 2.4f;
constexpr float BARISTA_H = 0.36f, BARISTA_SUNK = 0.22f;

// Drawing.
constexpr Color BOARD_TITLE{1, 0.97f, 0.92f};
constexpr Color BOARD_LINE{1, 0.75f, 0.85f};
constexpr Color WINDOW_FILL{0.3f, 0.17f, 0.12f, 0.88f};
// x is a share of the panel width, y an offset in pixels from the counter line.
constexpr Vec2 MACHINE_AT{0.27f, -132};
constexpr Vec2 MACHINE_SIZE{118, 126};
constexpr float ICON_SHARE = 0.95f, NAME_BELOW = 16;
constexpr int NAME_SIZE = 17;
constexpr Color TRAY_FILL{0.85f, 0.85f, 0.9f};
constexpr Color TRAY_EDGE{0.6f, 0.6f, 0.7f};
constexpr Color TRAY_TEXT{0.4f, 0.4f, 0.5f};
constexpr float TRAY_ICON = 52, TRAY_ICON_UP = 22;
constexpr float GUEST_H = 270;
constexpr Color VIP_TINT{1, 0.95f, 0.75f};
constexpr float ORDER_ICON = 52, ORDER_STEP = 62, ORDER_LEFT = 46, ORDER_H = 78, ORDER_TOP = 128,
                ORDER_TIP = 22;
constexpr Color ORDER_FILL{1, 1, 1, 0.97f};
constexpr float GAUGE_UP = 30, HEART_R = 13, HEART_DX = -70;
constexpr Color HEART_OK{1, 0.25f, 0.45f};
constexpr Color HEART_LOW{1, 0.2f, 0.2f};
constexpr float LOW_SHARE = 0.3f;
constexpr Vec2 BAR_SIZE{110, 12};
constexpr float BAR_X = -52;
constexpr Color ANGRY{1, 0.5f, 0.5f};
constexpr Color LOVE{1, 0.4f, 0.6f};
constexpr float DRAG_ICON = 70, COIN_R = 11;
constexpr Color COIN_FILL{1, 0.8f, 0.2f};
constexpr Color COIN_RIM{0.8f, 0.5f, 0.1f};
constexpr int POP_SIZE = 34, MESSAGE_SIZE = 34, HINT_SIZE = 24;
constexpr Color MESSAGE_COL{1, 0.85f, 0.4f};
constexpr const char* HINT = "Sachen aufs Tablett ziehen – Tablett zum Gast!";
constexpr float HINT_TIME = 4, HINT_DOWN = 0.27f;

void play(const char* sound) {
    if (AudioManager* am = AudioManager::get()) am->play(sound);
}

std::string walk_picture(size_t i) {
    return "assets/chars/orig/walk" + std::to_string(i) + ".png";
}

// The format is translated before it is filled, so a translation has to keep placeholders that fit
// the arguments.
std::string fill(const char* format, std::initializer_list<FormatArg> args) {
    return TextFormat::fill(Loc::t(format), args);
}

// Returns -1 for a name that is no item. The drag names "tray" and "guest" also pass through
// strings of this kind, so callers test for it before they index.
int item_index(const std::string& item) {
    for (size_t i = 0; i < CafeGame::ITEMS.size(); ++i)
        if (item == CafeGame::ITEMS[i]) return static_cast<int>(i);
    return -1;
}

// Two circles and a triangle whose corners reach just past them. With r = 13 the circles have
// radius 7.15 at 6.5 px left and right of c, and the tip lies 14.95 px below it.
void heart(Canvas& canvas, Vec2 c, float r, Color col) {
    canvas.draw_circle(c + Vec2{-0.5f * r, 0}, 0.55f * r, col);
    canvas.draw_circle(c + Vec2{0.5f * r, 0}, 0.55f * r, col);
    canvas.draw_polygon(
        {c + Vec2{-1.02f * r, 0.15f * r}, c + Vec2{1.02f * r, 0.15f * r}, c + Vec2{0, 1.15f * r}}, col);
}

void draw_icon(Canvas& canvas, const std::shared_ptr<Texture>& tex, Vec2 centre, float size) {
    if (tex) canvas.draw_texture_rect(tex, {centre - Vec2{size / 2, size / 2}, {size, size}});
}

// The barista and the front layer are their own controls so the counter draws over her.
class Layer : public Control {
public:
    Layer(CafeGame& game, bool front) : Control(front ? "Front" : "Barista"), game_(game), front_(front) {
        // Both layers cover the whole panel, so without this they would stand between the pointer
        // and the panel's gui_input().
        mouse_filter = MouseFilter::Ignore;
    }
    // Filling the panel gives the layer the same coordinates as the game, which the draw calls
    // rely on.
    void ready() override { set_anchors_preset(LayoutPreset::FullRect); }

protected:
    void _draw(Canvas& canvas) override { front_ ? game_.draw_front(canvas) : game_.draw_barista(canvas); }

private:
    CafeGame& game_;
    bool front_;
};

} // namespace

// Takes the given items out of the order one for one, so duplicates count separately: an order
// with the same item twice and one of them given still has one left.
std::vector<std::string> CafeGame::Guest::remaining() const {
    std::vector<std::string> left = order;
    for (const std::string& g : got) {
        auto it = std::find(left.begin(), left.end(), g);
        if (it != left.end()) left.erase(it);
    }
    return left;
}

CafeGame::CafeGame() : MinigamePanel(ID), rng(DEFAULT_SEED) {}

CafeGame::~CafeGame() = default;

// Has to name the same pictures as ready() loads; a picture added there belongs here too, or it is
// not read ahead.
std::vector<std::string> CafeGame::pictures() {
    std::vector<std::string> out{BG_PIC, COUNTER_PIC, MACHINE_PIC};
    out.insert(out.end(), std::begin(ICONS), std::end(ICONS));
    out.insert(out.end(), std::begin(GUESTS), std::end(GUESTS));
    out.insert(out.end(), std::begin(IDLE_PICS), std::end(IDLE_PICS));
    for (size_t i = 0; i < std::tuple_size_v<decltype(walk_)>; ++i)
        out.push_back(walk_picture(i));
    return out;
}

void CafeGame::ready() {
    MinigamePanel::ready();
    theme = UITheme::make();
    bg_ = Texture::load(BG_PIC);
    counter_ = Texture::load(COUNTER_PIC);
    machine_ = Texture::load(MACHINE_PIC);
    for (size_t i = 0; i < icons_.size(); ++i)
        icons_[i] = Texture::load(ICONS[i]);
    for (size_t i = 0; i < guest_tex_.size(); ++i)
        guest_tex_[i] = Texture::load(GUESTS[i]);
    idle_ = {Texture::load(IDLE_PICS[0]), Texture::load(IDLE_PICS[1])};
    for (size_t i = 0; i < walk_.size(); ++i)
        walk_[i] = Texture::load(walk_picture(i));
    _dress();
    // The barista is added before the front layer so that the counter covers her. The pills and
    // the quit button come after both and therefore lie on top.
    figure_ = add<Layer>(*this, false);
    add<Layer>(*this, true);
    pills_ = MgKit::top_bar(*this, 4);
    quit_ = MgKit::quit_button(*this, [this] { abort(); });
    _pills();
}

// An owned barista outfit wins over the one currently worn, and a save without either falls back
// to "klassisch". If the shader does not load, the material is dropped and draw_barista() draws
// her undyed.
void CafeGame::_dress() {
    const Json* owned = json_find(game_state, "outfits");
    std::string id =
        owned && json_list_has(*owned, "barista") ? "barista" : json_str(game_state, "outfit", "klassisch");
    const OutfitRow& row = Outfits::row_or_default(id);
    outfit = std::string(row.id);
    outfit_mat_ = std::make_shared<Material>(Shader::load("assets/shaders/outfit"));
    if (!outfit_mat_->shader()) {
        outfit_mat_.reset();
        return;
    }
    Outfits::dress(*outfit_mat_, "orig", row.id);
}

// ---- layout ----

float CafeGame::counter_y() const {
    return COUNTER_LINE * get_size().y;
}

float CafeGame::floor_y() const {
    return FLOOR_LINE * get_size().y;
}

// Keeps the picture's aspect ratio and then stretches the height towards the foot line. On a panel
// 1000 px high the top is at 590 and the foot at 955; an aspect height of 300 is stretched by 365
// / 300, about 1.22, and ends exactly there. Outside the limits the counter stops short or runs
// past. Without a picture the height is taken as 0.3 of the width.
Rect2 CafeGame::counter_rect() const {
    Vec2 s = get_size();
    float w = COUNTER_W * s.x;
    float top = counter_y() - COUNTER_ABOVE;
    float aspect_h = counter_ && counter_->width() > 0
                         ? w * static_cast<float>(counter_->height()) / static_cast<float>(counter_->width())
                         : 0.3f * w;
    float stretch =
        aspect_h > 0 ? std::clamp((COUNTER_FOOT * s.y - top) / aspect_h, STRETCH_MIN, STRETCH_MAX) : 1;
    return {0, top, w, aspect_h * stretch};
}

// Scales x and y separately because counter_rect() may stretch only the height. The fallback size
// keeps the stations usable when the picture did not load. item must be a valid index into PANES.
Rect2 CafeGame::station(size_t item) const {
    Rect2 c = counter_rect();
    float pw = counter_ ? static_cast<float>(counter_->width()) : 2300;
    float ph = counter_ ? static_cast<float>(counter_->height()) : 660;
    Vec2 k{c.size.x / pw, c.size.y / ph};
    const Rect2& p = PANES[item];
    return {c.pos.x + p.pos.x * k.x, c.pos.y + p.pos.y * k.y, p.size.x * k.x, p.size.y * k.y};
}

Rect2 CafeGame::tray_rect() const {
    Vec2 s = get_size();
    return {TRAY_X * s.x, counter_y() - TRAY_UP, TRAY_W * s.x, TRAY_H};
}

// Slot 0 stands at 0.62 of the panel width, slot 1 at 0.755.
float CafeGame::place_x(int slot) const {
    return get_size().x * (PLACE_X0 + PLACE_STEP * static_cast<float>(slot));
}

Rect2 CafeGame::hit_box(const Guest& g) const {
    return {g.x - HIT_BOX.x / 2, floor_y() - HIT_BOX.y, HIT_BOX.x, HIT_BOX.y};
}

// 0 at the start and 1 when the time is up; spawn() and step() use it to make orders larger,
// patience shorter and guests more frequent.
float CafeGame::progress() const {
    return std::clamp(1 - time_left / TIME, 0.0f, 1.0f);
}

// ---- the round ----

void CafeGame::start(int goal_v, int seed_v) {
    goal = goal_v;
    served = mistakes = tips = vips = 0;
    guests.clear();
    tray.clear();
    time_left = TIME;
    t = 0;
    // Seeded before the two spawns below, since they already draw from this generator.
    rng.set_seed(static_cast<uint64_t>(seed_v));
    spawn_timer = SPAWN_FIRST;
    spawned = 0;
    message.clear();
    message_t = 0;
    drag_ = {};
    _begin_round();
    spawn();
    spawn();
    _pills();
}

// Does nothing outside a round, so a late tap on quit cannot report a second result. A round that
// is stopped early still reports its counts.
void CafeGame::abort() {
    if (running()) _end();
}

void CafeGame::_end() {
    _end_round(result_record());
}

Json CafeGame::result_record() const {
    Json r = Json::object();
    r["served"] = served;
    r["won"] = served >= goal;
    r["mistakes"] = mistakes;
    r["tips"] = tips;
    r["vips"] = vips;
    return r;
}

// Puts a guest into the lowest free slot and returns false when there is none. A leaving guest no
// longer holds a slot, so a new one may walk in while the old one walks out.
bool CafeGame::spawn() {
    int place = -1;
    for (int s = 0; s < SLOTS && place < 0; ++s) {
        bool held = std::any_of(guests.begin(), guests.end(),
                                [s](const Guest& g) { return g.slot == s && g.state != "leave"; });
        if (!held) place = s;
    }
    if (place < 0) return false;
    float p = progress();
    Guest g;
    g.slot = place;
    // The guests' own generator, always in this order, so a seed repeats the round.
    if (spawned >= VIP_FROM) g.vip = rng.randf() < VIP_CHANCE;
    int n = p < TWO_ITEMS_UNTIL ? rng.randi_range(1, 2) : rng.randi_range(1, 3);
    for (int i = 0; i < n; ++i)
        g.order.emplace_back(ITEMS[static_cast<size_t>(rng.randi_range(0, 3))]);
    // Sorting puts equal items side by side in the order bubble; it draws nothing from the
    // generator.
    std::sort(g.order.begin(), g.order.end());
    g.tex = rng.randi_range(0, GUEST_PICTURES - 1);
    g.bob = rng.randf_range(0, 2 * PI);
    // At the start of a round an order of two gives 22 + 2 * 3 = 28 s, and a VIP gets 0.8 of that,
    // 22.4 s.
    g.patience = lerpf(PATIENCE_EARLY, PATIENCE_LATE, p) + PATIENCE_PER_ITEM * static_cast<float>(n);
    if (g.vip) g.patience *= VIP_PATIENCE;
    // Kept as the full value for the patience bar and for the quick-service tip, so it has to be
    // taken after the VIP cut.
    g.max = g.patience;
    g.x = get_size().x + ENTER_X + ENTER_STEP * static_cast<float>(place);
    // May move the guests in memory, so no Guest pointer or reference may be held across a
    // spawn().
    guests.push_back(std::move(g));
    ++spawned;
    return true;
}

void CafeGame::_walk_to(const std::string& item) {
    int i = item_index(item);
    if (i >= 0) barista_target = station(static_cast<size_t>(i)).center().x;
}

// A full tray or an unknown item is ignored without a sound and without counting as a mistake.
void CafeGame::add_item(const std::string& item) {
    if (!running() || tray.size() >= TRAY_MAX || item_index(item) < 0) return;
    tray.push_back(item);
    play("menu");
    _walk_to(item);
}

// Hands over one item without using the tray. It must still be open in the order; a second piece
// of something ordered once is a mistake. The last open item serves the guest.
void CafeGame::give_item(Guest& g, const std::string& item) {
    if (!running() || g.state != "wait") return;
    std::vector<std::string> left = g.remaining();
    if (std::find(left.begin(), left.end(), item) == left.end()) {
        _mistake(g);
        return;
    }
    g.got.push_back(item);
    play("menu");
    pops.push_back({{g.x, floor_y() - TICK_UP}, "✓", TICK, POP_LIFE});
    if (g.remaining().empty()) _served(g);
}

// The tray must match the open items exactly, in any order and with equal counts. A guest who
// ordered two things and was already handed one needs just the other on the tray. Too much, too
// little or an empty tray is a mistake.
void CafeGame::serve(Guest& g) {
    if (!running() || g.state != "wait") return;
    std::vector<std::string> left = g.remaining();
    std::vector<std::string> on_tray = tray;
    std::sort(left.begin(), left.end());
    std::sort(on_tray.begin(), on_tray.end());
    // The tray is emptied whether it matched or not, so a wrong delivery also costs what was on
    // it.
    tray.clear();
    if (!on_tray.empty() && on_tray == left) {
        g.got.insert(g.got.end(), on_tray.begin(), on_tray.end());
        _served(g);
    } else {
        _mistake(g);
    }
}

// May end the round, so callers do nothing with the guest afterwards.
void CafeGame::_served(Guest& g) {
    ++served;
    g.state = "leave";
    g.mood = "happy";
    // One coin, or two while more than 60 % of the patience is left, doubled for a VIP. With a
    // full patience of 28 s the second coin needs more than 16.8 s left, and a quick VIP gives 4.
    int tip = 1 + (g.patience > QUICK_SHARE * g.max ? 1 : 0);
    float fl = floor_y();
    if (g.vip) {
        tip *= 2;
        ++vips;
        MgKit::confetti_burst(confetti, {g.x, fl - VIP_CONFETTI_UP}, VIP_CONFETTI, VIP_CONFETTI_SPEED);
    }
    tips += tip;
    // The coins use the shared generator because draws from rng would change the later guests of a
    // seeded round.
    Rng& shared = Rng::shared();
    for (int i = 0; i < tip; ++i) {
        Coin c;
        c.p = {g.x + shared.randf_range(-COIN_SPREAD, COIN_SPREAD), fl - COIN_UP};
        c.v = {shared.randf_range(-COIN_VX, COIN_VX), shared.randf_range(COIN_VY0, COIN_VY1)};
        // Each further coin lives a little longer, so they vanish one after another.
        c.life = COIN_LIFE + COIN_LIFE_STEP * static_cast<float>(i);
        coins.push_back(c);
    }
    pops.push_back({{g.x, fl - THANKS_UP}, fill("Danke! +%d", {tip}), MgKit::GOLD, POP_LIFE});
    play("coin");
    if (served >= goal) _end();
}

void CafeGame::_mistake(Guest& g) {
    ++mistakes;
    g.patience = std::max(PATIENCE_FLOOR, g.patience - MISTAKE_COST);
    g.mood = "wrong";
    message = "Das hab ich nicht bestellt!";
    message_t = MESSAGE_TIME;
    play("error");
    pops.push_back({{g.x, floor_y() - TICK_UP}, "✗", CROSS, POP_LIFE});
    if (mistakes >= MAX_MISTAKES) _end();
}

void CafeGame::process(float dt) {
    MinigamePanel::process(dt);
    step(dt);
}

void CafeGame::step(float dt_in) {
    // Caps a long frame so that the clock, patience and movement do not jump by the whole delay.
    float dt = std::min(dt_in, MAX_STEP);
    Vec2 s = get_size();
    // Effects and the barista move before the running() check, so they play out after the round
    // has ended.
    for (Pop& p : pops) {
        p.life -= dt;
        p.p.y -= POP_RISE * dt;
    }
    std::erase_if(pops, [](const Pop& p) { return p.life <= 0; });
    for (Coin& c : coins) {
        c.v.y += COIN_FALL * dt;
        c.p = c.p + c.v * dt;
        c.life -= dt;
    }
    std::erase_if(coins, [](const Coin& c) { return c.life <= 0; });
    MgKit::confetti_step(confetti, dt);
    // barista
    if (barista_x < 0 && s.x > 0) barista_x = barista_target = BARISTA_X * s.x;
    // A negative barista_x means not placed yet; the line above places her once the panel has a
    // width.
    if (barista_x >= 0) barista_x = move_toward(barista_x, barista_target, BARISTA_SPEED * dt);
    if (!running()) return;

    t += dt;
    time_left -= dt;
    spawn_timer -= dt;
    message_t = std::max(0.0f, message_t - dt);

    if (spawn_timer <= 0) {
        // Runs before the guest loop, because a push into guests during the loop would break its
        // references. The timer restarts even when no slot was free; halfway through the round it
        // is set to 3.7 s.
        spawn();
        spawn_timer = lerpf(SPAWN_EARLY, SPAWN_LATE, progress());
    }

    bool someone_waits = false;
    for (Guest& g : guests) {
        if (!running()) break;
        if (g.state == "walk") {
            float to = place_x(g.slot);
            g.x = move_toward(g.x, to, WALK_IN * dt);
            if (std::fabs(g.x - to) <= ARRIVED) g.state = "wait";
        } else if (g.state == "wait") {
            someone_waits = true;
            g.patience -= dt;
            if (g.patience <= 0) {
                // Gone angry: a mistake, without a patience cut.
                g.patience = 0;
                g.state = "leave";
                g.mood = "angry";
                // Counted here and checked after the loop, so several guests leaving in the same
                // frame still end the round once.
                ++mistakes;
                message = "Ein Gast ist gegangen...";
                message_t = MESSAGE_TIME;
                play("hurt");
            }
        } else {
            g.x += WALK_OUT * dt;
        }
    }
    // The state check matters because entering guests also start beyond the right edge.
    std::erase_if(guests, [&](const Guest& g) { return g.x > s.x + DROP_BEYOND && g.state == "leave"; });

    // nobody waiting: the next guest comes soon
    bool free_place =
        guests.size() < static_cast<size_t>(SLOTS) ||
        std::any_of(guests.begin(), guests.end(), [](const Guest& g) { return g.state == "leave"; });
    // Only shortens the timer, never extends it. Guests still walking in do not count as waiting,
    // so another can follow them within a second.
    if (!someone_waits && free_place && spawn_timer > SPAWN_SOON) spawn_timer = SPAWN_SOON;

    if (running() && (time_left <= 0 || mistakes >= MAX_MISTAKES)) _end();
    _pills();
}

void CafeGame::_pills() {
    // Nothing to fill until ready() has built the bar.
    if (pills_.size() < 4) return;
    // Rounded up, so 0 appears only once the time is really over; 14.2 s left shows as 15.
    int secs = std::max(0, static_cast<int>(std::ceil(time_left)));
    pills_[0]->set_text(fill("Zeit %d s", {secs}));
    MgKit::pill_color(*pills_[0], time_left < RED_BELOW ? RED : MgKit::PINK);
    pills_[1]->set_text(fill("☕ %d / %d", {served, goal}));
    pills_[2]->set_text(fill("✗ %d / 3", {mistakes}));
    MgKit::pill_color(*pills_[2], mistakes >= 2 ? RED : MgKit::PINK);
    pills_[3]->set_text(fill("● %d", {tips}));
    MgKit::pill_color(*pills_[3], MgKit::GOLD);
}

// ---- dragging ----

CafeGame::Guest* CafeGame::_guest_at(Vec2 p, float grow) {
    for (Guest& g : guests)
        if (g.state == "wait" && hit_box(g).grown(grow).has_point(p)) return &g;
    return nullptr;
}

// Follows a single pointer from press to release. Presses go to _press(); moves and releases count
// only for the finger that holds the drag.
void CafeGame::gui_input(UiEvent& e) {
    if (!running() || !is_visible_in_tree()) return;
    bool touch = e.type == UiEvent::Type::Touch || e.type == UiEvent::Type::TouchDrag;
    bool mouse = (e.type == UiEvent::Type::MouseButton && e.button == UiEvent::LEFT) ||
                 e.type == UiEvent::Type::MouseMotion;
    // Emulated mouse events are dropped, since the touch they stem from is handled itself and
    // would otherwise act twice.
    if ((!touch && !mouse) || (mouse && e.emulated)) return;
    int finger = e.pointer_id();
    bool button = e.type == UiEvent::Type::Touch || e.type == UiEvent::Type::MouseButton;
    if (button && e.pressed) {
        bool taken = false;
        _press(finger, e.pos, taken);
        // Only a press that grabbed something is consumed; others stay available to the rest of
        // the interface.
        if (taken) accept_event();
        return;
    }
    if (finger != drag_.finger) return;
    accept_event();
    drag_.cur = e.pos;
    // Stays set once the pointer has been more than 24 px away, so returning to the start does not
    // turn a drag back into a tap.
    if (drag_.cur.distance_to(drag_.press) > MOVED) drag_.moved = true;
    if (button && !e.pressed) _release(e.pos);
}

// Where areas overlap, a station goes before the tray and the tray before a guest. An empty tray
// cannot be grabbed, and -99 marks that no drag is active, so a second finger is ignored.
void CafeGame::_press(int finger, Vec2 p, bool& taken) {
    if (drag_.finger != -99) return;
    if (quit_ && quit_->get_rect().grown(QUIT_SLOP).has_point(p)) return;
    std::string what;
    for (size_t i = 0; i < ITEMS.size() && what.empty(); ++i)
        if (station(i).grown(STATION_GROW).has_point(p)) what = ITEMS[i];
    if (what.empty() && !tray.empty() && tray_rect().grown(TRAY_GROW).has_point(p)) what = "tray";
    if (what.empty() && _guest_at(p, 0)) what = "guest";
    if (what.empty()) return;
    drag_ = {finger, what, p, p, false};
    taken = true;
}

// A tap on a station fills the tray and a tap on a guest serves the tray. A dragged item goes
// straight to a guest or onto the tray, a dragged tray to a guest. Released anywhere else, nothing
// happens.
void CafeGame::_release(Vec2 p) {
    Drag d = drag_;
    // Cleared before acting, so the drag is over even if the action ends the round.
    drag_ = {};
    if (!d.moved) {
        if (d.what == "tray") return;
        if (d.what == "guest") {
            Guest* g = _guest_at(d.press, 0);
            if (g && !tray.empty()) serve(*g);
            return;
        }
        add_item(d.what);
        return;
    }
    Guest* g = _guest_at(p, GUEST_GROW);
    if (d.what == "tray") {
        if (g) serve(*g);
        return;
    }
    if (d.what == "guest") return;
    if (g) {
        give_item(*g, d.what);
        _walk_to(d.what);
    } else if (tray_rect().grown(TRAY_DROP_GROW).has_point(p)) {
        add_item(d.what);
    }
}

void CafeGame::_drop_pointer() {
    drag_ = {};
}

// ---- drawing ----

std::shared_ptr<Texture> CafeGame::_icon(const std::string& item) const {
    int i = item_index(item);
    return i >= 0 ? icons_[static_cast<size_t>(i)] : nullptr;
}

// _draw() scales the background to cover the whole panel, so the panel hides what lies behind it,
// provided the picture is loaded and has no see-through parts.
bool CafeGame::opaque_rect(Rect2& local) const {
    if (!bg_ || !bg_->opaque() || bg_->width() <= 0 || bg_->height() <= 0) return false;
    local = {{}, get_size()};
    return true;
}

void CafeGame::_draw(Canvas& canvas) {
    Vec2 s = get_size();
    if (s.x <= 0 || !bg_) return;
    float pw = static_cast<float>(bg_->width()), ph = static_cast<float>(bg_->height());
    // The larger factor covers the panel, with the picture held to the right edge and centred
    // vertically. A 2000 x 1000 picture on 1600 x 900 gets k = 0.9 and is 1800 wide, so 200 px are
    // cut off on the left.
    float k = std::max(s.x / pw, s.y / ph);
    Vec2 at{s.x - pw * k, (s.y - ph * k) / 2};
    canvas.draw_texture_rect(bg_, {at, {pw * k, ph * k}});
    Rect2 board{at + BG_BOARD.pos * k, BG_BOARD.size * k};
    int title = static_cast<int>(34 * k * 1.5f);
    int line = static_cast<int>(20 * k * 1.5f);
    MgKit::text_raw(canvas, {board.center().x, board.pos.y + 0.16f * board.size.y}, Loc::t("Café Wolke"),
                    title, BOARD_TITLE, true, {}, false);
    MgKit::text_raw(canvas, {board.center().x, board.pos.y + 0.36f * board.size.y},
                    Loc::t("Heute: Kakao mit Marshmallows!"), line, BOARD_LINE, true, {}, false);
}

void CafeGame::draw_barista(Canvas& canvas) {
    Vec2 s = get_size();
    if (s.y <= 0 || barista_x < 0) return;
    bool walking = std::fabs(barista_target - barista_x) > BARISTA_NEAR;
    std::shared_ptr<Texture> tex = walking ? walk_[static_cast<size_t>(t * WALK_FPS) % walk_.size()]
                                           : idle_[static_cast<size_t>(t * IDLE_FPS) % idle_.size()];
    float h = BARISTA_H * s.y;
    // Mirrored only while the target is more than 4 px to the left, the same margin that ends
    // walking, so she does not flip as she arrives.
    bool mirror = barista_target < barista_x - BARISTA_NEAR;
    if (outfit_mat_) canvas.set_material(outfit_mat_.get());
    MgKit::sprite(canvas, tex, {barista_x, counter_y() + BARISTA_SUNK * h}, h, mirror);
    // Reset so that the outfit shader does not colour what is drawn next.
    canvas.set_material(nullptr);
}

// The order here is the stacking order: counter, tray and guests, then the dragged thing, then
// effects and messages.
void CafeGame::draw_front(Canvas& canvas) {
    Vec2 s = get_size();
    if (s.x <= 0) return;
    // the counter with its stations
    for (size_t i = 0; i < ITEMS.size(); ++i)
        canvas.draw_rect(station(i).grown(-2), WINDOW_FILL);
    if (counter_) canvas.draw_texture_rect(counter_, counter_rect());
    if (machine_)
        canvas.draw_texture_rect(machine_, {{MACHINE_AT.x * s.x, counter_y() + MACHINE_AT.y}, MACHINE_SIZE});
    for (size_t i = 0; i < ITEMS.size(); ++i) {
        Rect2 r = station(i);
        float size = ICON_SHARE * std::min(r.size.x, r.size.y);
        draw_icon(canvas, icons_[i], r.center() - Vec2{0, 2}, size);
        MgKit::text(canvas, {r.center().x, r.end().y + NAME_BELOW}, ITEMS[i], NAME_SIZE, {1, 1, 1, 1});
    }
    // the tray
    _draw_tray(canvas, tray_rect(), !(drag_.finger != -99 && drag_.moved && drag_.what == "tray"));
    for (const Guest& g : guests)
        _draw_guest(canvas, g);
    // what is dragged
    if (drag_.finger != -99 && drag_.moved) {
        if (drag_.what == "tray") {
            Rect2 r = tray_rect();
            _draw_tray(canvas, {drag_.cur - r.size * 0.5f, r.size}, true);
        } else if (drag_.what != "guest") {
            draw_icon(canvas, _icon(drag_.what), drag_.cur, DRAG_ICON);
        }
    }
    for (const Coin& c : coins) {
        canvas.draw_circle(c.p, COIN_R, COIN_RIM);
        canvas.draw_circle(c.p, COIN_R - 3, COIN_FILL);
    }
    MgKit::confetti_draw(canvas, confetti);
    for (const Pop& p : pops) {
        // Full strength until the last 0.3 s, then a fade to nothing; the outline takes the same
        // alpha.
        Color col = p.c.with_alpha(std::clamp(p.life / 0.3f, 0.0f, 1.0f));
        MgKit::text_raw(canvas, p.p, p.text, POP_SIZE, col, true, MgKit::OUTLINE.with_alpha(col.a));
    }
    if (message_t > 0) MgKit::text(canvas, {0.5f * s.x, 0.2f * s.y}, message, MESSAGE_SIZE, MESSAGE_COL);
    if (running() && t < HINT_TIME)
        MgKit::text(canvas, {0.3f * s.x, counter_y() + HINT_DOWN * s.y}, HINT, HINT_SIZE, {1, 1, 1, 0.9f});
}

void CafeGame::_draw_tray(Canvas& canvas, Rect2 r, bool items) {
    StyleBox box;
    box.bg = TRAY_FILL;
    box.border = TRAY_EDGE;
    box.set_border_width_all(4);
    box.set_corner_radius_all(28);
    canvas.draw_style_box(box, r);
    if (tray.empty()) {
        MgKit::text_raw(canvas, r.center(), Loc::t("Tablett"), 20, TRAY_TEXT, true, {}, false);
        return;
    }
    if (!items) return;
    for (size_t i = 0; i < tray.size(); ++i) {
        float x = r.pos.x + 34 + static_cast<float>(i) * (r.size.x - 50) / 4;
        draw_icon(canvas, _icon(tray[i]), {x, r.center().y - TRAY_ICON_UP}, TRAY_ICON);
    }
}

void CafeGame::_draw_guest(Canvas& canvas, const Guest& g) {
    bool waiting = g.state == "wait";
    // Walking guests bob faster and higher than waiting ones; g.bob shifts the phase so they do
    // not move in step.
    float bob = waiting ? std::sin(2 * t + g.bob) * 2 : std::sin(10 * t + g.bob) * 6;
    const auto& tex = guest_tex_[static_cast<size_t>(std::clamp(g.tex, 0, GUEST_PICTURES - 1))];
    Rect2 r = MgKit::sprite(canvas, tex, {g.x, floor_y() + bob}, GUEST_H, g.state == "leave",
                            g.vip ? Color{VIP_TINT.r, VIP_TINT.g, VIP_TINT.b, 1} : Color{1, 1, 1, 1});
    float top = r.pos.y;
    if (g.vip) MgKit::text_raw(canvas, {g.x, top - 8}, "★", 40, MgKit::GOLD);
    if (waiting) {
        std::vector<std::string> left = g.remaining();
        // Fits the icons evenly: one item gives 92 px with the icon at 46, the middle; two give
        // 154 px with icons at 46 and 108. The bubble shrinks as items are handed over.
        float w = 30 + ORDER_STEP * static_cast<float>(left.size());
        Rect2 b{g.x - w / 2, top - ORDER_TOP, w, ORDER_H};
        MgKit::bubble(canvas, b, {g.x, top - ORDER_TIP}, ORDER_FILL, g.vip ? MgKit::GOLD : MgKit::PINK);
        for (size_t i = 0; i < left.size(); ++i)
            draw_icon(canvas, _icon(left[i]),
                      {b.pos.x + ORDER_LEFT + ORDER_STEP * static_cast<float>(i), b.center().y}, ORDER_ICON);
        float f = g.max > 0 ? std::clamp(g.patience / g.max, 0.0f, 1.0f) : 0;
        float gy = top - GAUGE_UP;
        // From 30 % patience down the heart pulses, its alpha swinging between 0.2 and 1.
        Color hc = f > LOW_SHARE ? HEART_OK : HEART_LOW.with_alpha(0.6f + 0.4f * std::sin(12 * t));
        heart(canvas, {g.x + HEART_DX, gy - 4}, HEART_R, hc);
        Rect2 bar{g.x + BAR_X, gy - BAR_SIZE.y / 2, BAR_SIZE.x, BAR_SIZE.y};
        canvas.draw_rect(bar, {0, 0, 0, 0.45f});
        // The fill shrinks to the left inside a 1 px margin and shifts from green at full patience
        // to red at none.
        canvas.draw_rect({bar.pos + Vec2{1, 1}, {(BAR_SIZE.x - 2) * f, BAR_SIZE.y - 2}},
                         {1 - 0.6f * f, 0.35f + 0.55f * f, 0.45f});
    } else if (g.mood == "angry") {
        MgKit::text_raw(canvas, {g.x, top - 20}, Loc::t("Hmpf!"), 26, ANGRY);
    } else if (g.mood == "happy") {
        heart(canvas, {g.x, top - 26 + std::sin(6 * t + g.bob) * 6}, 16, LOVE);
    }
}

} // namespace pexo
