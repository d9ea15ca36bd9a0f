// Interactable kinds, their state and their blockers; the looks are in interactable_look.cpp.

#include "game/interactable.h"

#include <array>

#include "core/party_kinds.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/texture.h"
#include "engine/physics/world.h"
#include "engine/tree.h"
#include "game/game.h"
#include "game/look_painter.h"
#include "game/quest_manager.h"

namespace pexo {

namespace {

// Marks a kind that blocks nobody: setup builds a body only for a width above zero.
constexpr Vec2 NONE{0, 0};

// clang-format off
const std::vector<Interactable::KindRow> KINDS{
    // kind            picture                scale height reach reusable blocker       sparks
    {"machine",       "props/terminal",      0.62f, 0,   110, false, NONE,         false},
    {"clone_machine", "props/terminal",      0.95f, 0,   110, false, NONE,         true},
    {"terminal",      "props/terminal",      0.6f,  0,   110, false, NONE,         true},
    {"lever",         "props/switch",        0.55f, 0,   110, false, NONE,         false},
    {"warp",          "props/door",          0.9f,  0,   120, true,  NONE,         false},
    {"shop",          "props/door_city",     1.05f, 0,   100, true,  NONE,         false},
    {"npc",           "props/npc_",          0.62f, 0,   110, true,  NONE,         false},
    {"item",          "props/crate_w",       0.35f, 0,   110, false, NONE,         false},
    {"signpost",      "props/signpost",      0.8f,  0,   110, true,  NONE,         false},
    {"coupling",      "props/switch",        0.55f, 0,   110, false, NONE,         true},
    {"coolant",       "props/terminal",      0.6f,  0,   110, false, NONE,         false},
    {"broken_gate",   "props/door",          0.9f,  0,   110, false, {56, 192},    true},
    {"recruit",       "chars/",              0.5f,  0,   140, false, NONE,         false},
    {"cracked_wall",  "props/cracked_wall",  1.0f,  0,   120, false, {64, 192},    false},
    {"small_switch",  "props/switch",        0.3f,  0,   70,  false, NONE,         true},
    {"crane",         "",                    0.5f,  0,   170, true,  NONE,         false},
    {"minigame",      "props/coffee_counter",0.5f,  0,   130, true,  NONE,         false},
    {"villager",      "npc/",                0.36f, 0,   120, true,  NONE,         false},
    {"mailbox",       "",                    0.5f,  0,   110, false, NONE,         false},
    {"qitem",         "",                    0.5f,  0,   90,  false, NONE,         false},
    {"viewpoint",     "",                    0.5f,  0,   110, false, NONE,         false},
    {"garage",        "",                    0.5f,  0,   110, true,  NONE,         false},
    {"labdoor",       "props4/door_closed",  0.62f, 0,   120, true,  {64, 192},    false},
    {"fix_terminal",  "props/terminal",      0.6f,  0,   110, false, NONE,         false},
    {"core",          "props4/neon_sign",    0.62f, 0,   140, true,  NONE,         false},
    {"palace_gate",   "props6/palace_gate",  1.2f,  0,   170, true,  {150, 260},   false},
    {"resident",      "npc7/",               0.52f, 0,   120, true,  NONE,         false},
    {"board",         "props7/board",        0.5f,  150, 130, true,  NONE,         false},
    {"shop7",         "props7/",             0.5f,  290, 120, true,  NONE,         false},
    {"portal",        "props7/",             0.5f,  230, 120, true,  NONE,         false},
    {"lantern",       "",                    0.5f,  0,   100, false, NONE,         false},
    {"garland",       "",                    0.5f,  0,   100, false, NONE,         false},
    {"home",          "",                    0.5f,  0,   110, true,  NONE,         false},
    // Made in code by their owners, who set the reach after setup.
    {"carry",         "",                    0.5f,  0,   95,  false, NONE,         false},
    {"turret",        "",                    0.5f,  0,   130, false, NONE,         false},
    {"hatch",         "",                    0.5f,  0,   240, false, NONE,         false},
    {"trail",         "",                    0.5f,  0,   150, false, NONE,         false},
    {"race_start",    "",                    0.5f,  0,   120, false, NONE,         false},
};
// clang-format on

struct IdPicture {
    std::string_view kind, id, picture;
    float scale;
};
// Pictures and scales that depend on the id; the kind's row covers every other id.
constexpr std::array<IdPicture, 20> BY_ID{{
    {"npc", "hannes", "props/npc_fisher", 0.62f},  {"npc", "opa", "props/npc_fisher", 0.62f},
    {"npc", "bea", "props/npc_baker", 0.62f},      {"npc", "kid", "props/npc_kid", 0.6f},
    {"minigame", "basket", "props/hoop", 0.45f},   {"minigame", "sled", "props6/sled", 0.62f},
    {"minigame", "raft", "props6/raft", 0.62f},    {"villager", "gerda", "npc/gardener", 0.36f},
    {"villager", "paul", "npc/postman", 0.36f},    {"villager", "ben", "npc/kiteboy", 0.36f},
    {"villager", "nova", "npc/dj", 0.36f},         {"villager", "ning", "npc/noodle", 0.36f},
    {"villager", "rocco", "npc/lifeguard", 0.36f}, {"villager", "lotte", "npc/sandgirl", 0.36f},
    {"villager", "funke", "npc/scientist", 0.36f}, {"resident", "bruno", "npc7/baker", 0.52f},
    {"resident", "max", "npc7/mechanic", 0.52f},   {"resident", "finn", "npc7/kid", 0.42f},
    {"resident", "hilde", "npc7/granny", 0.48f},   {"resident", "greta", "npc7/shop", 0.52f},
}};
// Sits outside BY_ID, so picture_for and all_pictures each handle it by name. A change to how
// BY_ID is searched has to be repeated for it.
constexpr IdPicture MAYOR{"resident", "albrecht", "npc7/mayor", 0.52f};
// The villager and resident rows hold just a folder, so an id that BY_ID does not know needs a
// complete path from here.
constexpr std::string_view VILLAGER_DEFAULT = "npc/gardener";
constexpr std::string_view RESIDENT_DEFAULT = "npc7/baker";
constexpr std::string_view KEYCARD = "props4/keycard";
constexpr float KEYCARD_SCALE = 0.38f;
constexpr std::string_view LAB_DOOR_OPEN = "props4/door_open";
constexpr std::string_view GATE_OPEN = "icons7/gate_open";
// Multiplies the recruit row's scale: 0.5 * 0.55 draws a mini at 0.275.
constexpr float MINI_RECRUIT = 0.55f;

struct IdTint {
    std::string_view id;
    Color tint;
};
constexpr std::array<IdTint, 3> NPC_TINTS{{
    {"hannes", {0.8f, 0.9f, 1.0f}},
    {"bea", {1.0f, 0.85f, 0.95f}},
    {"opa", {0.85f, 0.85f, 0.8f}},
}};
constexpr Color CITY_WARP_TINT{0.8f, 1.0f, 0.85f};

// The gold sparks.
constexpr int SPARK_AMOUNT = 16;
constexpr float SPARK_LIFE = 0.5f;
constexpr float SPARK_SPREAD = 40.0f; // either side of straight up
constexpr float SPARK_V_MIN = 60.0f, SPARK_V_MAX = 160.0f;
constexpr float SPARK_GRAVITY = 400.0f;
constexpr float SPARK_SIZE_MIN = 2.0f, SPARK_SIZE_MAX = 3.5f;
constexpr float SPARK_DOT = 16.0f; // the default particle dot's size in px
constexpr Color SPARK_COLOR{1.0f, 0.85f, 0.3f};
// A picture drawn 200 px high has its sparks start 150 px above the base.
constexpr float SPARK_AT = 0.75f; // of the drawn height above the base point
// Height in px used when there is no picture to measure.
constexpr float SPARK_NO_PICTURE = 30.0f;

// Kinds whose sparks stop for good once used.
constexpr std::array<std::string_view, 7> SPARKS_STOP{
    "terminal", "clone_machine", "machine", "broken_gate", "coupling", "item", "small_switch"};

// A level id that names a file stays a plain name.
bool safe_name(std::string_view id) {
    // The id becomes part of a file path, and one like "../x" would lead out of the picture
    // folder. An empty id fails too, since it would leave nothing but the family's prefix.
    return !id.empty() && id.find('/') == std::string_view::npos && id.find('\\') == std::string_view::npos &&
           id.find("..") == std::string_view::npos;
}

// Turns a path without a file into an empty one, which _set_picture takes as no picture. The
// folder and the ending are added for the lookup alone; the result keeps the short form used in
// the tables.
std::string probed(std::string path) {
    if (path.empty() || !Texture::exists("assets/" + path + ".png")) return "";
    return path;
}

} // namespace

const std::vector<Interactable::KindRow>& Interactable::kinds() {
    return KINDS;
}

// The pointer leads into KINDS, which is constant, so it may be kept. Null for an unknown kind.
const Interactable::KindRow* Interactable::row(std::string_view kind) {
    for (const KindRow& r : KINDS)
        if (r.kind == kind) return &r;
    return nullptr;
}

// An unknown kind counts as usable once.
bool Interactable::reusable(std::string_view kind) {
    const KindRow* r = row(kind);
    return r && r->reusable;
}

// Goes from the special to the general: an exact match in BY_ID or the mayor returns at once, then
// defaults by kind and paths completed from the id or the record replace the row's picture. The
// early results carry height 0, so their scale is used as it stands and the row's height is
// ignored. An unknown kind gives a default Picture.
Interactable::Picture Interactable::picture_for(std::string_view kind, const std::string& id,
                                                const Json& record) {
    const KindRow* r = row(kind);
    if (!r) return {};
    Picture pic{std::string(r->picture), r->scale, r->height};
    for (const IdPicture& b : BY_ID)
        if (b.kind == kind && b.id == id) return {probed(std::string(b.picture)), b.scale, 0};
    if (kind == "resident" && id == MAYOR.id) return {probed(std::string(MAYOR.picture)), MAYOR.scale, 0};
    // Replaces the path alone; the scale stays that of the row.
    if (kind == "villager") pic.path = VILLAGER_DEFAULT;
    if (kind == "resident") pic.path = RESIDENT_DEFAULT;
    if (kind == "qitem" && id == "keycard") pic = {std::string(KEYCARD), KEYCARD_SCALE, 0};
    if (kind == "recruit") {
        std::string who = json_str(record, "pexo", "mini");
        // Has to come before the path is built, so that a name which is no party kind falls back
        // to "chars/mini/idle0" instead of naming a folder that may not exist.
        if (!PartyKinds::is_kind(who)) who = "mini";
        pic.path = "chars/" + who + "/idle0";
        if (who == "mini") pic.scale *= MINI_RECRUIT;
    }
    // The families completed from the id: the harbour's other people, the city's shops and portals.
    if (kind == "npc" || kind == "shop7" || kind == "portal")
        pic.path = safe_name(id) ? pic.path + id : std::string();
    if (kind == "labdoor" && json_bool(record, "open", false)) pic.path = LAB_DOOR_OPEN;
    // Checked last because completed paths are a guess until now: an npc with the id "baker2" asks
    // for props/npc_baker2 and ends without a picture if there is no such file.
    pic.path = probed(pic.path);
    return pic;
}

// Collects the paths picture_for can choose plus the opened looks, each once and in the short
// form. The files are not checked here, so a caller must expect a path without a file.
std::vector<std::string> Interactable::all_pictures() {
    std::vector<std::string> out;
    auto add = [&out](std::string_view p) {
        std::string s(p);
        if (s.empty() || s.back() == '/' || s.back() == '_') return; // completed from an id
        // Several rows share a picture, such as "props/terminal", and only its first mention is
        // kept.
        for (const auto& o : out)
            if (o == s) return;
        out.push_back(s);
    };
    for (const KindRow& r : KINDS)
        add(r.picture);
    for (const IdPicture& b : BY_ID)
        add(b.picture);
    // The open gate is listed although picture_for never returns it, because open_door loads it
    // later.
    for (auto p : {MAYOR.picture, VILLAGER_DEFAULT, RESIDENT_DEFAULT, KEYCARD, LAB_DOOR_OPEN, GATE_OPEN})
        add(p);
    for (const auto& k : PartyKinds::ROWS)
        add("chars/" + std::string(k.kind) + "/idle0");
    for (auto id : {"baker", "kid"})
        add(std::string("props/npc_") + id);
    // Pictures completed from an id cannot be read off the kind table, so a new shop or portal has
    // to be added here by hand.
    for (auto id :
         {"icecream", "gadget", "boutique", "portal_strand", "portal_falls", "portal_snow", "portal_palace"})
        add(std::string("props7/") + id);
    return out;
}

// A text id is taken as it stands and a whole number becomes text, 7 giving "7". Without a usable
// id a warp is named by its target, so "city" and "left" give "warp_city_left", and other kinds
// use the kind itself. Two such records of one kind therefore share a key.
std::string Interactable::key_of(const std::string& kind, const Json& record) {
    if (const Json* v = json_find(record, "id")) {
        if (v->is_string()) return v->get<std::string>();
        if (std::optional<int> n = json_exact_int(*v)) return std::to_string(*n);
    }
    if (kind == "warp") return "warp_" + json_str(record, "to", "") + "_" + json_str(record, "spawn", "");
    return kind;
}

// The steps build on each other: the key comes from the record, the picture from the key, the
// sparks' place from the picture, and an open door can drop its blocker only after that was made.
void Interactable::setup(const std::string& kind_, const Json& record, Game* g) {
    kind = kind_;
    // Anything but an object is swapped for an empty one, since open_door writes a key into it.
    data = record.is_object() ? record : Json::object();
    id = key_of(kind, data);
    label = json_str(data, "label", "");
    set_name(id);
    add_to_group("interactable");
    if (g) game = g->handle_as<Game>();

    const KindRow* r = row(kind);
    // An unknown kind keeps the reach it had.
    reach = r ? r->reach : reach;
    Picture pic = picture_for(kind, id, data);
    _set_picture(pic.path, pic.scale, pic.height);
    if (kind == "npc")
        for (const IdTint& it : NPC_TINTS)
            if (it.id == id) tint = it.tint;
    if (kind == "warp" && json_str(data, "to", "") == "city") tint = CITY_WARP_TINT;

    // Must follow _set_picture, because the sparks' height is taken from the drawn size.
    _make_sparks(r && r->sparks);

    // Blockers: a closed lab door, the palace gate, a broken gate and a cracked wall.
    blocker_size_ = r ? r->blocker : NONE;
    // Without a game or its physics world the object still works as a picture but blocks nothing.
    if (blocker_size_.x > 0 && g && g->space) {
        space_ = g->space.get();
        blocker_at_ = position;
        blocker_ = space_->add_static_body(position, LAYER_WORLD);
        // The rectangle stands on the base point: {64, 192} covers x from -32 to 32 and y from
        // -192 up to 0.
        space_->add_shape(blocker_, physics::Shape::make_rect({-blocker_size_.x / 2, -blocker_size_.y,
                                                               blocker_size_.x, blocker_size_.y}));
    }
    // picture_for has already picked the open picture for such a record; this call is needed to
    // remove the blocker made just above.
    if (kind == "labdoor" && json_bool(data, "open", false)) open_door();
}

void Interactable::_set_picture(const std::string& path, float scale, float height) {
    tex = path.empty() ? nullptr : Texture::load("assets/" + path + ".png");
    scale_f = scale;
    // A height above zero overrides the scale: 150 for a picture 300 px high gives 0.5. The lower
    // limit of 1 keeps a picture reporting no height from causing a division by zero.
    if (tex && height > 0) scale_f = height / static_cast<float>(std::max(1, tex->height()));
}

// Each object gets the node, and the flag only decides whether it emits.
void Interactable::_make_sparks(bool on) {
    auto* p = add<Particles>("Sparks");
    p->amount = SPARK_AMOUNT;
    p->lifetime = SPARK_LIFE;
    p->direction = {0, -1};
    p->spread = SPARK_SPREAD;
    p->initial_velocity_min = SPARK_V_MIN;
    p->initial_velocity_max = SPARK_V_MAX;
    p->gravity = {0, SPARK_GRAVITY};
    // From px to a factor of the emitter's dot: 2 / 16 = 0.125.
    p->scale_amount_min = SPARK_SIZE_MIN / SPARK_DOT;
    p->scale_amount_max = SPARK_SIZE_MAX / SPARK_DOT;
    p->color = SPARK_COLOR;
    Vec2 size = drawn_size();
    p->position = {0, -(size.y > 0 ? size.y * SPARK_AT : SPARK_NO_PICTURE)};
    p->emitting = on;
    fx = p;
}

Vec2 Interactable::drawn_size() const {
    // Callers rely on the zero size: _make_sparks then uses its fixed height, and open_door passes
    // a height of 0, which leaves the scale alone.
    if (!tex) return {};
    return {tex->width() * scale_f, tex->height() * scale_f};
}

// Turns false as soon as _drop_blocker has run, even though the body itself may stay in the world
// until the deferred call.
bool Interactable::has_blocker() const {
    return space_ && blocker_ && space_->is_valid(blocker_);
}

void Interactable::_drop_blocker() {
    // Freed at the end of the frame, once: later calls find the handle already cleared.
    physics::BodyId b = blocker_;
    blocker_ = {};
    if (!b || !space_) return;
    physics::World* space = space_;
    // Outside a tree there is nobody to run a deferred call, so the body is freed at once.
    Tree* tr = tree();
    if (!tr) {
        if (space->is_valid(b)) space->free_body(b);
        return;
    }
    // The world outlives the scene's nodes; the call is dropped with this object.
    tr->call_deferred(handle(), [space, b] {
        // Tested again because the body may have gone between the request and this call. The
        // handle is a copy, as blocker_ is empty by now.
        if (space->is_valid(b)) space->free_body(b);
    });
}

void Interactable::set_used(bool v) {
    used = v;
    for (auto k : SPARKS_STOP)
        if (k == kind && fx) fx->emitting = false;
    // A used broken gate stays in view and just stops blocking, while a cracked wall loses both
    // its picture and its body.
    if (v && (kind == "cracked_wall" || kind == "item")) visible = false;
    if (v && (kind == "broken_gate" || kind == "cracked_wall")) _drop_blocker();
}

void Interactable::open_door() {
    // Measured before _set_picture swaps the texture, since the drawn size depends on it. The
    // opened gate then keeps the closed one's height: drawn 360 px high, it stays so whatever the
    // new file measures.
    float drawn_h = drawn_size().y;
    // Kept in the record, so picture_for chooses the open lab door when it is given this record
    // again.
    data["open"] = true;
    if (kind == "palace_gate") {
        tint = {1, 1, 1, 1};
        _set_picture(std::string(GATE_OPEN), scale_f, drawn_h);
    } else {
        _set_picture(std::string(LAB_DOOR_OPEN), scale_f);
    }
    _drop_blocker();
}

// Gathered anew for each draw, so nothing has to notify the object when a quest moves on. Without
// a game, or where a section of the state is absent, the defaults of LookState stand.
Interactable::LookState Interactable::look_state() const {
    LookState s;
    Game* g = game.get();
    if (!g) return s;
    s.scooter = g->flag("scooter");
    if (g->quest) s.step = g->quest->step;
    const Json& st = g->state();
    if (const Json* side = json_find(st, "side")) s.post_stage = json_int(*side, "post", 0);
    if (const Json* cq = json_find(st, "cq")) s.festival_stage = json_int(*cq, "c_festival", 0);
    return s;
}

void Interactable::physics_process(float) {
    // A blocker made before its creator placed the object follows it there.
    if (blocker_ && space_ && position != blocker_at_ && space_->is_valid(blocker_)) {
        // Covers an object set up first and placed afterwards: a body built at (0, 0) moves to
        // (300, 500) in the next physics step. Remembering the place saves the call while nothing
        // moves.
        space_->set_position(blocker_, position);
        blocker_at_ = position;
    }
}

void Interactable::process(float dt) {
    t += dt;
}

void Interactable::exit_tree() {
    // A blocker that was dropped earlier has left an empty handle, so it is not freed a second
    // time here.
    if (space_ && blocker_ && space_->is_valid(blocker_)) space_->free_body(blocker_);
    blocker_ = {};
}

void Interactable::draw(Canvas& canvas) {
    CanvasPainter painter(canvas);
    draw_look(painter, look_state());
}

} // namespace pexo
