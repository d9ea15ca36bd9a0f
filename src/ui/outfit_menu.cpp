/*
 * Shows the outfits as a grid of cards beside a large animated preview, and lets the player try
 * on, wear or buy them. One panel serves as wardrobe and as shop; the shop flag decides whether an
 * unowned outfit can be bought. Everything is read from the JSON state that _state() selects, and
 * refresh() rebuilds the cards from it. A purchase changes that state and goes on through
 * put_on(), which tells the listeners, saves and refreshes. Tapping a picture or stepping through
 * the kinds changes only the preview, not the state.
 */
#include "ui/outfit_menu.h"

#include <algorithm>
#include <cmath>

#include "core/audio_manager.h"
#include "core/loc.h"
#include "core/services.h"
#include "core/text_format.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/material.h"
#include "engine/gfx/shader.h"
#include "engine/gfx/texture.h"
#include "engine/ui/box_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/style_box.h"
#include "engine/ui/texture_rect.h"
#include "engine/ui/ui_event.h"
#include "game/game.h"
#include "game/outfits.h"
#include "game/pexo.h"
#include "ui/tap_button.h"
#include "ui/ui_manager.h"
#include "ui/ui_theme.h"

namespace pexo {

namespace {

constexpr Color TITLE_COLOR{1, 0.82f, 0.4f};
constexpr Color INFO_COLOR{1, 1, 1, 0.75f};
constexpr Color PV_NAME_COLOR{1, 0.9f, 0.6f};
constexpr Color NOT_OWNED{0.35f, 0.35f, 0.4f};
constexpr Color PREVIEW_BG{1, 1, 1, 0.06f};
constexpr Color SHADOW{0, 0, 0, 0.25f};
constexpr Vec2 CLOSE_SIZE{230, 64};
constexpr Vec2 PICK_SIZE{70, 56};
constexpr Vec2 THUMB_SIZE{210, 110};
constexpr float CARD_W = 210, CARD_BUTTON_H = 50, GAP = 12, PREVIEW_W = 330, PREVIEW_MIN_H = 300;
constexpr float BACK_H = 64;
// The panel keeps this much of the screen free around it.
constexpr float EDGE_X = 40, EDGE_Y = 20;
// FEET_SINK counts pixels of the character frame and is multiplied by the zoom; the other lengths
// are in the preview's own units.
constexpr float FEET_UP = 14, ZOOM_ROOM = 40, FEET_SINK = 4, BOB = 1.5f, BOB_RATE = 2;
// The shadow's half axes: the first is a share of the preview's width, the second a fixed length.
// At a width of 330 the ellipse is about 145 wide and 18 high.
constexpr float SHADOW_W = 0.22f, SHADOW_H = 9;
constexpr int SHADOW_POINTS = 24;
constexpr const char* ORIG_FRAME = "assets/chars/orig/idle0.png";
constexpr const char* POWER_FRAME = "assets/chars/power/idle0.png";
constexpr const char* SHADER = "assets/shaders/outfit";
// Marks around translated names, never translated themselves.
constexpr const char* STAR = "  ★";
constexpr const char* LOCK = "🔒";
constexpr const char* NAME_LINE = "%s – %s%s";

struct KindName {
    std::string_view kind, name;
};
constexpr std::array<KindName, 6> KIND_NAMES{{{"orig", "Pexo"},
                                              {"tech", "Technik-Pexo"},
                                              {"sport", "Sport-Pexo"},
                                              {"power", "Power-Pexo"},
                                              {"mini", "Mini-Pexo"},
                                              {"chaos", "Chaos-Pexo"}}};

std::string kind_name(std::string_view kind) {
    for (const KindName& k : KIND_NAMES)
        if (k.kind == kind) return std::string(k.name);
    // A kind that is not in the table is shown under the plain name.
    return "Pexo";
}

void play(const char* id) {
    if (AudioManager* am = AudioManager::get()) am->play(id);
}

Label* text(Node* parent, const std::string& s, int size, Color c, int outline = 4) {
    auto l = UITheme::label(s, size, c, outline);
    // Labels ignore the pointer so that a tap reaches the control beneath them.
    l->mouse_filter = Control::MouseFilter::Ignore;
    return static_cast<Label*>(parent->add_child(std::move(l)));
}

TapButton* button(Node* parent, const std::string& s, Vec2 size, int font) {
    auto* b = parent->add<TapButton>(s);
    b->custom_minimum_size = size;
    b->add_font_size_override("font_size", font);
    b->focus_mode = Control::FocusMode::All;
    return b;
}

std::shared_ptr<Material> outfit_material(std::string_view kind, std::string_view id) {
    auto m = std::make_shared<Material>(Shader::load(SHADER));
    // Without the shader there is no material, and the picture is drawn in its own colours.
    if (!m->shader()) return nullptr;
    Outfits::dress(*m, kind, id);
    return m;
}

// Returns a copy, so changing it leaves the state alone until it is written back. A missing or
// malformed entry counts as owning just "klassisch".
Json owned_list(const Json& st) {
    const Json* o = json_find(st, "outfits");
    return o && o->is_array() ? *o : Json::array({"klassisch"});
}

// The orig kind's standing frame in one outfit; a tap shows the outfit in the large preview.
class OutfitThumb : public Control {
public:
    OutfitThumb(const std::string& id, bool owned) : Control("Thumb"), owned_(owned) {
        custom_minimum_size = THUMB_SIZE;
        mouse_filter = MouseFilter::Stop;
        tex_ = Texture::load(ORIG_FRAME);
        mat_ = outfit_material("orig", id);
    }
    std::function<void()> tapped;

    void gui_input(UiEvent& e) override {
        if (!UITheme::is_tap(e)) return;
        // The event is marked as handled before the callback runs.
        accept_event();
        if (tapped) tapped();
    }

protected:
    void _draw(Canvas& c) override {
        if (!tex_) return;
        Rect2 dst, src;
        TextureRect::fit(TextureRect::Stretch::KeepAspectCentered, get_size(), tex_->size(), dst, src);
        c.set_material(mat_.get());
        c.draw_texture_region(tex_, dst, src, owned_ ? Color{1, 1, 1, 1} : NOT_OWNED);
        // The material is taken off again so that later drawing on this canvas is not recoloured.
        c.set_material(nullptr);
    }

private:
    bool owned_;
    std::shared_ptr<Texture> tex_;
    std::shared_ptr<Material> mat_;
};

} // namespace

// ---- the preview ----

OutfitPreview::OutfitPreview() : Control("OutfitPreview") {
    clip_contents = true;
    mouse_filter = MouseFilter::Ignore;
    custom_minimum_size = {PREVIEW_W, PREVIEW_MIN_H};
}

void OutfitPreview::ready() {
    Control::ready();
    mat_ = std::make_shared<Material>(Shader::load(SHADER));
    // An empty mat_ is the sign for "no shader"; show_outfit() and _draw() both cope with it.
    if (!mat_->shader()) mat_.reset();
    // Repeats the current choice, because a show_outfit() call before this point had no material
    // to dress.
    show_outfit(kind, outfit);
}

// Switches the figure to a kind and an outfit. An unknown id resolves to the default row, and
// outfit stores the id of the row really shown. The layout must follow the texture load, since the
// body's size comes from the new frame.
void OutfitPreview::show_outfit(const std::string& k, const std::string& id) {
    const OutfitRow& row = Outfits::row_or_default(id);
    kind = k;
    outfit = std::string(row.id);
    // The tech kind under a hat stands in frames without her own headgear.
    tex = Texture::load(Pexo::char_dir(kind, row.acc) + "idle0.png");
    if (mat_) Outfits::dress(*mat_, kind, row.id);
    _layout();
}

float OutfitPreview::_zoom0() const {
    // The power kind is the reference: every kind keeps its size beside the others.
    static std::shared_ptr<Texture> power = Texture::load(POWER_FRAME);
    float h = power ? static_cast<float>(power->height()) * Pexo::SCALE : 0.0f;
    // Gives 0 when the reference frame is missing. The body then has no size and _draw() stops
    // after the background and the shadow.
    return h > 0 ? (get_size().y - ZOOM_ROOM) / h : 0.0f;
}

Vec2 OutfitPreview::_feet() const {
    return {get_size().x / 2, get_size().y - FEET_UP};
}

void OutfitPreview::_layout() {
    // Pexo::SCALE cancels out against the one in _zoom0(), so the zoom is (height - ZOOM_ROOM) /
    // frame height, times the kind's scale. With a preview 300 high and a reference frame of 130
    // pixels that is 260 / 130 = 2 for a scale of 1.
    zoom = _zoom0() * Pexo::SCALE * PartyKinds::kind_scale(kind);
    Vec2 size = tex ? tex->size() * zoom : Vec2{};
    Vec2 feet = _feet();
    // Centres the body on the feet point and lets the frame reach a little below it. At a height
    // of 300 the feet are at 286, and with a zoom of 2 the frame ends at 294.
    body = {{feet.x - size.x / 2, feet.y - size.y + FEET_SINK * zoom}, size};
}

void OutfitPreview::_resized() {
    _layout();
}

void OutfitPreview::process(float dt) {
    Control::process(dt);
    t += dt;
    // Worked out afresh from the feet each frame, so the bobbing cannot drift. It must keep the
    // same formula as _layout(), plus a swing of 1.5 up and down that takes about 3.1 seconds. The
    // shadow uses _feet() directly and stays still.
    body.pos.y = _feet().y - body.size.y + FEET_SINK * zoom + BOB * std::sin(BOB_RATE * t);
}

void OutfitPreview::_draw(Canvas& c) {
    UiStyleBox bg;
    bg.bg_color = PREVIEW_BG;
    bg.corner_radius = 18;
    bg.draw(c, {{}, get_size()});
    Vec2 feet = _feet();
    std::vector<Vec2> ellipse;
    for (int i = 0; i < SHADOW_POINTS; ++i) {
        float a = 2.0f * static_cast<float>(M_PI) * static_cast<float>(i) / SHADOW_POINTS;
        ellipse.push_back(feet + Vec2{std::cos(a) * SHADOW_W * get_size().x, std::sin(a) * SHADOW_H});
    }
    c.draw_polygon(ellipse, SHADOW);
    if (!tex || body.size.x <= 0) return;
    const OutfitRow& row = Outfits::row_or_default(outfit);
    Transform2D to_body;
    // Maps frame pixels to the body on screen. As the origin is body.pos, the accessory bobs along
    // with the figure.
    float k = body.size.x / static_cast<float>(tex->width());
    to_body.x = {k, 0};
    to_body.y = {0, k};
    to_body.origin = body.pos;
    Color tint = Outfits::acc_tint(row.id);
    // The accessory is drawn in two passes, one before the body and one after it, so that parts of
    // it can lie behind the figure and parts in front. The outfit's material covers the body
    // alone; the accessory gets its own tint.
    Pexo::draw_accessory_layer(c, kind, "idle0", row.acc, tint, false, 0, true, to_body);
    c.set_material(mat_.get());
    c.draw_texture_rect(tex, body);
    c.set_material(nullptr);
    Pexo::draw_accessory_layer(c, kind, "idle0", row.acc, tint, false, 0, false, to_body);
}

// ---- the menu ----

OutfitMenu::OutfitMenu() : ScreenPanel("OutfitMenu") {}

// Registers the maker under "outfits"; it must run before the UI manager is asked for that panel.
// With a game present the panel works on the game's own state through a plain pointer, so the game
// has to outlive the panel.
void OutfitMenu::install() {
    UIManager::panel_makers()["outfits"] = [](UIManager& hud) -> std::unique_ptr<ScreenPanel> {
        auto m = std::make_unique<OutfitMenu>();
        if (Game* g = hud.game.get()) {
            m->state = &g->state();
            Handle<Game> gh = hud.game;
            Handle<UIManager> hh = hud.handle_as<UIManager>();
            // The coin counter follows a purchase too.
            m->equipped.connect(g->handle(), [gh, hh](const std::string& id) {
                // The callback holds handles and checks them, so it does nothing for a game or UI
                // manager that is already gone. The outfit is applied before the UI is refreshed.
                if (Game* gg = gh.get()) gg->apply_outfit(id);
                if (UIManager* h = hh.get()) h->refresh_all();
            });
        }
        return m;
    };
}

// Picks the state to work on: the one handed in, else the one in the services, else an own one.
// Always go through this function, because _save() compares its address to decide whether to
// write.
Json& OutfitMenu::_state() {
    if (state) return *state;
    if (Services* sv = Services::get()) return sv->game.state;
    return own_;
}

// Builds the fixed frame only. The cards, the info line and the preview's name stay empty until
// refresh() runs.
void OutfitMenu::ready() {
    ScreenPanel::ready();
    set_anchors_preset(LayoutPreset::FullRect);
    offset_left = EDGE_X, offset_right = -EDGE_X, offset_top = EDGE_Y, offset_bottom = -EDGE_Y;
    add_stylebox_override("panel", UITheme::glass_panel());
    auto* col = add<VBoxContainer>();
    col->add_constant_override("separation", 8);
    // the head row
    auto* head = col->add<HBoxContainer>();
    head->add_constant_override("separation", 16);
    Label* title = text(head, "Outfits", 40, TITLE_COLOR);
    title->size_flags_horizontal = SIZE_EXPAND_FILL;
    TapButton* close = close_ = button(head, "Schließen ✕", CLOSE_SIZE, 24);
    close->set_name("close");
    UITheme::hover_apart(*close);
    info_ = text(col, "", 20, INFO_COLOR, 0);
    // This text is translated and filled in by refresh() already, so the label must not translate
    // it again.
    info_->auto_translate = false;
    // the preview column and the cards
    auto* row = col->add<HBoxContainer>();
    row->add_constant_override("separation", 20);
    row->size_flags_vertical = SIZE_EXPAND_FILL;
    auto* pv = row->add<VBoxContainer>();
    pv->add_constant_override("separation", 8);
    preview_ = pv->add<OutfitPreview>();
    preview_->size_flags_vertical = SIZE_EXPAND_FILL;
    pv_name_ = text(pv, "", 22, PV_NAME_COLOR);
    pv_name_->auto_translate = false;
    pv_name_->horizontal_alignment = HAlign::Center;
    pv_name_->autowrap = true;
    pv_name_->custom_minimum_size = {PREVIEW_W, 0};
    auto* pick = pv->add<HBoxContainer>();
    pick->add_constant_override("separation", 8);
    TapButton* prev = button(pick, "◀", PICK_SIZE, 26);
    prev->set_name("kind_prev");
    Label* pick_l = text(pick, "Pexo wechseln", 18, {1, 1, 1, 1}, 0);
    pick_l->horizontal_alignment = HAlign::Center;
    pick_l->vertical_alignment = VAlign::Center;
    pick_l->size_flags_horizontal = SIZE_EXPAND_FILL;
    pick_l->size_flags_vertical = SIZE_EXPAND_FILL;
    TapButton* next = button(pick, "▶", PICK_SIZE, 26);
    next->set_name("kind_next");
    scroll_ = row->add<ScrollContainer>();
    scroll_->horizontal = false;
    scroll_->size_flags_horizontal = SIZE_EXPAND_FILL;
    scroll_->size_flags_vertical = SIZE_EXPAND_FILL;
    grid_ = scroll_->add<GridContainer>(3);
    grid_->add_constant_override("h_separation", GAP);
    grid_->add_constant_override("v_separation", GAP);
    TapButton* back = button(col, "Zurück", {0, BACK_H}, 24);
    back->set_name("back");
    for (TapButton* b : {close, back})
        b->pressed.connect(b->handle(), [this] {
            play("menu");
            closed.emit();
        });
    prev->pressed.connect(prev->handle(), [this] { step_kind(-1); });
    next->pressed.connect(next->handle(), [this] { step_kind(1); });
}

// Any mode other than "shop" means the wardrobe. The cards are rebuilt only when the mode changes;
// opening in the same mode leaves them as they are.
void OutfitMenu::open(std::string_view mode) {
    bool want = mode == "shop";
    if (want != shop) {
        shop = want;
        refresh();
    }
}

OutfitMenu::Offer OutfitMenu::offer_for(std::string_view id, const Json& owned, std::string_view current,
                                        bool shop) {
    // The order of the tests decides. The worn outfit counts as worn even if the owned list lacks
    // it, and an owned one is never offered for sale. What remains can be bought only in the shop
    // and at a price above 0; all else, unknown ids included, is locked.
    if (id == current) return Offer::Worn;
    if (json_list_has(owned, id)) return Offer::PutOn;
    const OutfitRow* row = Outfits::find(id);
    if (shop && row && row->price > 0) return Offer::Buy;
    return Offer::Locked;
}

std::vector<std::string> OutfitMenu::preview_kinds(const Json& st) {
    const Json* u = json_find(st, "unlocked");
    Json unlocked = u && u->is_array() ? *u : Json::array({"orig"});
    std::vector<std::string> out;
    // The result follows PREVIEW_ORDER, not the order of unlocking.
    for (std::string_view k : PREVIEW_ORDER)
        if (json_list_has(unlocked, k)) out.emplace_back(k);
    // The list is never empty, which step_kind() relies on when it divides by its length.
    if (out.empty()) out.emplace_back("orig");
    return out;
}

void OutfitMenu::refresh() {
    Json& st = _state();
    Json owned = owned_list(st);
    std::string current = json_str(st, "outfit", "klassisch");
    int money = Game::coin_wallet(st);
    if (!grid_) return;
    for (const auto& c : grid_->children()) {
        // The old cards are hidden at once and freed later. refresh() can be running inside the
        // press of one of their buttons, so that button and the id its callback holds must survive
        // until the call returns.
        if (auto* ctl = dynamic_cast<Control*>(c.get())) ctl->hide();
        c->queue_free();
    }
    // The entries point to the labels and buttons just given up, so they have to go too.
    cards_.clear();
    info_->set_text(shop ? TextFormat::fill(Loc::t(SHOP_INFO), {money}) : Loc::t(WARDROBE_INFO));
    for (std::string_view id : Outfits::ORDER)
        _card(std::string(id), owned, current, money);
    // The preview starts with the worn outfit; after that a refresh keeps whatever the player was
    // looking at.
    if (pv_outfit.empty()) pv_outfit = current;
    preview(pv_outfit);
    update_layout_from_top();
}

void OutfitMenu::_card(const std::string& id, const Json& owned, const std::string& current, int money) {
    const OutfitRow& row = Outfits::row_or_default(id);
    bool is_owned = json_list_has(owned, id);
    Card card{id, offer_for(id, owned, current, shop)};
    auto* box = grid_->add<VBoxContainer>();
    box->set_name(id);
    box->custom_minimum_size = {CARD_W, 0};
    box->add_constant_override("separation", 4);
    auto* thumb = box->add<OutfitThumb>(id, is_owned);
    // The id is captured by value, as the string passed in is gone once refresh() ends.
    thumb->tapped = [this, id] {
        play("menu");
        preview(id);
    };
    // The star marks outfits that come with an accessory.
    std::string name = Loc::t(row.name) + (row.acc.empty() ? std::string() : STAR);
    card.name = text(box, name, 22, {1, 1, 1, 1});
    card.name->auto_translate = false;
    card.name->horizontal_alignment = HAlign::Center;
    TapButton* b = button(box, "", {CARD_W, CARD_BUTTON_H}, 18);
    b->set_name("button");
    switch (card.offer) {
    case Offer::Worn:
        b->set_text("Angezogen");
        b->disabled = true;
        break;
    case Offer::PutOn:
        b->set_text("Anziehen");
        b->pressed.connect(b->handle(), [this, id] { put_on(id); });
        break;
    case Offer::Buy:
        b->set_text(TextFormat::fill(Loc::t(BUY), {row.price}));
        b->auto_translate = false;
        // With 100 coins a price of 100 can be paid and a price of 101 cannot. buy() checks again,
        // so this only sets the button's state.
        b->disabled = money < row.price;
        b->pressed.connect(b->handle(), [this, id] { buy(id); });
        break;
    case Offer::Locked: {
        // Buttons never wrap: the hint is a wrapped label over a disabled, empty button.
        b->disabled = true;
        Label* hint = text(b, std::string(LOCK) + ' ' + Loc::t(row.how), 16, {1, 1, 1, 0.7f}, 0);
        hint->set_name("hint");
        hint->auto_translate = false;
        hint->autowrap = true;
        hint->horizontal_alignment = HAlign::Center;
        hint->vertical_alignment = VAlign::Center;
        hint->set_anchors_and_offsets_preset(LayoutPreset::FullRect, 4);
        break;
    }
    }
    card.button = b;
    cards_.push_back(card);
}

// Returns null for an id without a card. The pointer is good only until the next refresh(), which
// clears the list.
const OutfitMenu::Card* OutfitMenu::card(std::string_view id) const {
    for (const Card& c : cards_)
        if (c.id == id) return &c;
    return nullptr;
}

void OutfitMenu::preview(const std::string& id) {
    pv_outfit = id;
    std::vector<std::string> kinds = preview_kinds(_state());
    // A kind that is not among the unlocked ones falls back to "orig".
    if (std::find(kinds.begin(), kinds.end(), pv_kind) == kinds.end()) pv_kind = "orig";
    if (preview_) preview_->show_outfit(pv_kind, id);
    const OutfitRow& row = Outfits::row_or_default(id);
    bool owned = json_list_has(owned_list(_state()), std::string(row.id));
    // Yields the kind, a dash and the outfit's name, with PREVIEW_MARK added if the outfit is not
    // owned.
    std::string line = TextFormat::fill(
        NAME_LINE, {Loc::t(kind_name(pv_kind)), Loc::t(row.name), owned ? "" : Loc::t(PREVIEW_MARK)});
    if (pv_name_) pv_name_->set_text(line);
}

void OutfitMenu::step_kind(int d) {
    std::vector<std::string> kinds = preview_kinds(_state());
    int n = static_cast<int>(kinds.size());
    auto it = std::find(kinds.begin(), kinds.end(), pv_kind);
    int i = it == kinds.end() ? -1 : static_cast<int>(it - kinds.begin());
    // Wraps round at both ends; adding n is needed because % keeps the minus sign in C++. With
    // three kinds, one step back from index 0 gives (-1 % 3 + 3) % 3 = 2. A kind not found starts
    // at -1, so a step forward lands on the first.
    pv_kind = kinds[static_cast<size_t>(((i + d) % n + n) % n)];
    play("menu");
    preview(pv_outfit);
}

// Does not check ownership; the callers offer it only for owned or just bought outfits. The state
// is changed before the signal, so listeners read the new outfit, and it is saved before the cards
// are rebuilt.
void OutfitMenu::put_on(const std::string& id) {
    pv_outfit = id;
    _state()["outfit"] = id;
    play("coin");
    equipped.emit(id);
    _save();
    refresh();
}

bool OutfitMenu::buy(const std::string& id) {
    Json& st = _state();
    const OutfitRow* row = Outfits::find(id);
    Json owned = owned_list(st);
    // These cases return without a sound; only a lack of coins plays the error.
    if (!shop || !row || row->price <= 0 || json_list_has(owned, id)) return false;
    if (Game::coin_wallet(st) < row->price) {
        play("error");
        return false;
    }
    // Paid, given and worn in the state before the one save, so no crash can charge without giving.
    st["spent"] = json_int(st, "spent", 0) + row->price;
    owned.push_back(id);
    st["outfits"] = owned;
    play("cheer");
    // put_on() does the saving and the rebuilding for the purchase as well.
    put_on(id);
    return true;
}

void OutfitMenu::_save() {
    Services* sv = Services::get();
    // Writes only when the panel works on the very object the services save, compared by address.
    // Changes to another state are left to its owner.
    if (!sv || &_state() != &sv->game.state) return;
    // A state is written only if a save can be loaded already or the story has passed 0, so trying
    // outfits in a fresh game creates no save.
    if (sv->saves.load_game() || json_int(sv->game.state, "story", 0) > 0) sv->game.save();
}

} // namespace pexo
