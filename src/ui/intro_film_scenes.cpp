// What the opening film shows: its scene table, the named effects, the chapter card, the title and
// the warning plate on the prototype picture.

#include "core/audio_manager.h"
#include "engine/gfx/particles.h"
#include "engine/gfx/texture.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/center_container.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "ui/intro_film.h"
#include "ui/ui_theme.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {

// These must equal the names in the speaker colour table of intro_film.cpp and, for the narrator,
// IntroFilm::NARRATOR. Another spelling would show the name in white and put the narrator's lines
// in quotation marks.
constexpr const char* N = "Erzählerin";
constexpr const char* P = "Pexo";
constexpr const char* T = "Technik-Pexo";

// A line's id is also the file name of its voice recording, and its German text sets the line's
// time when there is no recording. The last field names up to two effects that start together with
// the line.
constexpr FilmLine S01[] = {
    {"INT_01_01", N, "Willkommen in Pexo City."},
    {"INT_01_02", N,
     "Eine bunte Stadt voller Dächer, Brücken und Geschichten, in der jeden Morgen überall ein Lied "
     "beginnt."},
};
constexpr FilmLine S02[] = {
    {"INT_02_01", N,
     "Am Hafen schaukeln die Boote, im Park spielen Kinder, und auf dem Markt duftet es nach Kuchen."},
    {"INT_02_02",
     N,
     "Nur die alte Fabrik am Stadtrand steht still. Man sagt, dort brummt nachts noch etwas.",
     {"dark"}},
};
constexpr FilmLine S03[] = {
    {"INT_03_01", N, "Und über allem ragt der hohe Palast."},
    {"INT_03_02", N,
     "Von dort oben hält ein kluges System die Stadt in Gang: Ampeln, Kräne, Laternen und selbst die "
     "Straßenbahn."},
    {"INT_03_03", N, "Meistens jedenfalls. Meistens klappt es."},
};
constexpr FilmLine S04[] = {
    {"INT_04_01", N,
     "Die Leute hier sind freundlich, aber sie haben kleine Sorgen: Der Bäcker verschläft, und die Fähre "
     "kommt "
     "zu spät."},
    {"INT_04_02",
     N,
     "Und wer einmal seinen Schlüssel sucht, sucht ihn in Pexo City meist gleich den ganzen Tag.",
     {"pling"}},
};
constexpr FilmLine S05[] = {
    {"INT_05_01", N, "Und dann gibt es Pexo."},
    {"INT_05_02", N,
     "Pexo ist Erfinderin. Sie baut Dinge, die helfen sollen: Schirme, Besen, Roboter, sogar Toaster."},
    {"INT_05_03", N,
     "Ihr Regenschirm regnet von innen, ihr Besen fegt nur rückwärts, und ihr Toaster wirft das Brot gern "
     "bis "
     "hoch aufs Dach."},
    {"INT_05_04", N, "Manchmal geht dabei etwas schief. Na gut, ganz ehrlich: beinahe immer.", {"puff"}},
    {"INT_05_05", N, "Aber Pexo gibt niemals, wirklich nie, auf."},
};
constexpr FilmLine S06[] = {
    {"INT_06_01", N, "Denn Pexo hat einen Traum."},
    {"INT_06_02", N, "Eine Erfindung, die wirklich hilft. Eine, über die sich die ganze Stadt so freut."},
};
constexpr FilmLine S07[] = {
    {"INT_07_01", N, "Es ist spät in der Nacht."},
    {"INT_07_02", N, "Die Stadt schläft längst, nur in Pexos Werkstatt brennt noch immer das Licht."},
};
constexpr FilmLine S08[] = {
    {"INT_08_01", N,
     "Unter einer alten Plane wartet ihr größtes Projekt: eine Maschine, die allen Leuten in der Stadt bei "
     "der "
     "Arbeit helfen soll."},
    {"INT_08_02", N, "Sie hat Monate dran geschraubt. Getestet hat sie sie bis heute noch nicht."},
    {"INT_08_03", P, "Heute Nacht ist es so weit. Du wirst die ganze Stadt retten, meine kleine Schraubine!"},
};
constexpr FilmLine S09[] = {
    {"INT_09_01", N,
     "Auf dem Pult blinkt ein großer roter Knopf. Daneben klebt ein Zettel, den Pexo selbst geschrieben hat. "
     "Sie "
     "liest ihn nicht mehr."},
    {"INT_09_02", P, "Ach, Warnungen sind für Feiglinge!!", {"click"}},
};
constexpr FilmLine S10[] = {
    {"INT_10_01", N, "Sie drückt den Knopf. Und dann passiert: nichts."},
    {"INT_10_02", P, "Hm. Vielleicht braucht sie nur einen Augenblick?"},
};
constexpr FilmLine S11[] = {
    {"INT_11_01", N,
     "Plötzlich ruckelt die Maschine. Funken sprühen, Räder quietschen, alle Lampen flackern ganz wild im "
     "Takt."},
    {"INT_11_02", P, "Oh nein, oh nein, oh!"},
    {"INT_11_03", N, "Ein Blitz, so hell wie tausend Sonnen!", {"flash"}},
};
// The fifth line starts two effects at once: the picture punches in while the camera shakes.
constexpr FilmLine S12[] = {
    {"INT_12_01", N,
     "Als Pexo die Augen wieder öffnet, ist die Werkstatt voller Rauch. Und mitten darin steht jemand, der "
     "genau "
     "so aussieht wie sie. Nur mit Schutzbrille, Werkzeuggürtel und einem total ernsten Gesichtsausdruck."},
    {"INT_12_02", T, "Hallo.", {"pling"}},
    {"INT_12_03", P, "Wer bist du? Bin ich das da?"},
    {"INT_12_04", T, "Ich bin Technik-Pexo. Die Kopie."},
    {"INT_12_05", P, "Hä?!?", {"zoom", "shake_s"}},
    {"INT_12_06", T, "Deine Maschine hat dich kopiert. Und jetzt hat sie beschlossen, dass sie weggeht."},
    {"INT_12_07", P, "Sie geht? Maschinen laufen nicht!"},
};
constexpr FilmLine S13[] = {
    {"INT_13_01", N,
     "Doch, genau diese schon. Mit einem Quietschen wachsen der Maschine lange Blechbeine. Sie stapft einmal "
     "im "
     "Kreis, springt durchs Fenster und verschwindet in der dunklen Stadt."},
    {"INT_13_02", P, "Halt! Komm sofort zurück, du Blechkiste!!"},
    {"INT_13_03", T, "Tja. Also ich schätze, wir haben ein kleines Missgeschick.", {"shake_s"}},
};

using F = FilmScene::Form;
// Event::scene is an index into these rows, so their order is the playing order. A picture row
// takes its length from its lines and leaves dur at 0; the card, title and handover rows have no
// lines and need dur. An empty music name queues no Music event. Where a row has several pictures,
// as with P11a and P11b, they share its time equally.
constexpr FilmScene TABLE[] = {
    {F::Picture, {"P01"}, "pan_r", "city", {"dust"}, S01},
    {F::Picture, {"P02a", "P02b", "P02c", "P02d"}, "push", "", {}, S02},
    {F::Picture, {"P03"}, "tilt_up", "", {}, S03},
    {F::Picture, {"P04a", "P04b"}, "push", "", {}, S04},
    {F::Picture, {"P05"}, "push", "", {"name_pexo"}, S05},
    {F::Picture, {"P06"}, "pull", "", {"fireflies"}, S06},
    {F::Card, {}, "", "night", {}, {}, "Kapitel 1", "Ein kleines Missgeschick", 3.0f},
    {F::Picture, {"P07"}, "push", "", {}, S07},
    {F::Picture, {"P08"}, "pan_r", "", {"embers"}, S08},
    {F::Picture, {"P09"}, "macro", "", {"warning", "blink"}, S09},
    {F::Picture, {"P10"}, "static", "", {}, S10},
    {F::Picture, {"P11a", "P11b"}, "shake", "", {"sparks", "flicker"}, S11},
    {F::Picture, {"P12"}, "push", "", {"smoke"}, S12},
    {F::Picture, {"P13"}, "whip", "", {"robot"}, S13},
    {F::Title, {}, "", "", {}, {}, "", "", 7.0f},
    {F::Handover, {}, "", "", {}, {}, "", "", 1.6f},
};

// Emitters: colour, count, seconds per particle, velocity, gravity, size, and the rectangle in
// fractions of the film's size.
struct Emit {
    const char* name;
    Color col;
    int count;
    float life;
    Vec2 vel, grav;
    float size;
    Rect2 area;
    bool one_shot;
    float spread;
};
// Negative y is upward. A spark thrown straight up at the full 520 rises for 520 / 900 = 0.58 s,
// about 150 units, and is falling again when its 0.9 s are over. Entries that are not one-shot run
// until _clear_fx() stops them.
constexpr Emit EMITS[] = {
    {"dust", {1, 1, 0.9f, 0.5f}, 40, 6.0f, {30, -8}, {}, 3, {{0, 0}, {1, 1}}, false, 50},
    {"fireflies", {1, 0.9f, 0.4f, 0.9f}, 50, 4.0f, {0, -20}, {0, -4}, 5, {{0, 0.3f}, {1, 0.7f}}, false, 50},
    {"embers", {1, 0.7f, 0.3f, 0.8f}, 30, 3.0f, {0, -40}, {}, 3, {{0.2f, 0.5f}, {0.6f, 0.4f}}, false, 50},
    {"sparks",
     {0.5f, 0.85f, 1, 1},
     140,
     0.9f,
     {0, -520},
     {0, 900},
     4,
     {{0.35f, 0.4f}, {0.3f, 0.2f}},
     false,
     80},
    {"smoke",
     {0.75f, 0.75f, 0.8f, 0.45f},
     40,
     5.0f,
     {10, -40},
     {0, -10},
     30,
     {{0, 0.55f}, {1, 0.45f}},
     false,
     50},
    {"pling", {1, 1, 1, 1}, 18, 0.6f, {0, -160}, {}, 4, {{0.45f, 0.3f}, {0.1f, 0.1f}}, true, 180},
    {"puff", {0.6f, 0.6f, 0.6f, 0.7f}, 20, 1.4f, {0, -60}, {}, 14, {{0.5f, 0.15f}, {0.1f, 0.05f}}, true, 50},
};

// Sounds of the effects, played without pitch variation unless said.
struct FxSound {
    const char* name;
    const char* sound;
    float pitch_var;
};
// An effect can have a sound here, an emitter in EMITS and a branch in _fx() at the same time:
// sparks has all three, pling a sound and an emitter, click only its sound.
constexpr FxSound FX_SOUNDS[] = {
    {"sparks", "steam", 0.05f}, {"flash", "clone", 0.0f}, {"pling", "coin", 0.0f},
    {"puff", "error", 0.0f},    {"click", "menu", 0.0f},  {"robot", "robot", 0.0f},
};

// A kept shake of 9 dies away in 9 / 18 = 0.5 s, so a refresh every 0.6 s makes the rattling come
// in waves, for 8 x 0.6 = 4.8 s.
constexpr float SPARK_SHAKE = 10, SPARK_KEEP = 9, SPARK_EVERY = 0.6f;
constexpr int SPARK_TIMES = 8;
// The white is full after 0.12 s, holds for 0.6 s and is gone 2.12 s after the start.
constexpr float FLASH_SHAKE = 26, FLASH_IN = 0.12f, FLASH_HOLD = 0.6f, FLASH_OUT = 1.4f;
constexpr float SMALL_SHAKE = 12;
constexpr float ZOOM_FACTOR = 1.12f, ZOOM_TIME = 0.18f;
constexpr Color DARK_TINT{0.62f, 0.6f, 0.72f};
constexpr float DARK_TIME = 1.5f;
constexpr Color BLINK_RED{1, 0.15f, 0.1f};
// Ten rounds of up and down take 10 x 0.7 = 7 s, with the red at 12 % opacity at most.
constexpr float BLINK_PEAK = 0.12f, BLINK_HALF = 0.35f;
constexpr int BLINK_TIMES = 10;
constexpr float EFFECT_LINGER = 2.5f;

struct NameLook {
    int size;
    Color col;
    int outline;
    Color outline_col;
};
constexpr NameLook PEXO_NAME{96, {1, 0.5f, 0.85f}, 14, {0.15f, 0.02f, 0.15f}};
constexpr Vec2 PEXO_NAME_AT{0.07f, 0.12f}, PEXO_NAME_PIVOT{120, 60};
constexpr float PEXO_GROW = 0.45f, PEXO_STAY = 3.0f, PEXO_FADE = 0.6f;

constexpr Color CARD_FILL{0.03f, 0.02f, 0.06f};
constexpr NameLook CARD_TITLE{40, {1, 0.82f, 0.4f}, 0, {}};
constexpr NameLook CARD_SUB{64, {1, 0.6f, 0.9f}, 0, {}};
constexpr float CARD_IN = 0.5f, CARD_OUT = 0.6f;

constexpr const char* TITLE_PICTURE = "P14";
constexpr float TITLE_MOVE_EXTRA = 1.0f;
constexpr float LOGO_MAX_W = 820, LOGO_W_SHARE = 0.5f, LOGO_Y_SHARE = 0.08f;
constexpr float LOGO_WAIT = 0.5f, LOGO_GROW = 0.7f, LOGO_SHINE = 0.25f, LOGO_BACK = 0.5f;
// Parts above 1 make the logo brighter than its own picture for a moment.
constexpr Color LOGO_BRIGHT{1.5f, 1.3f, 1.5f};
constexpr const char* MOTTO =
    "Ein kleines Missgeschick. Sieben verrückte Pexos. Und eine ganze Stadt voller Abenteuer.";
constexpr NameLook MOTTO_LOOK{30, {1, 1, 1, 1}, 8, {0.1f, 0.02f, 0.2f}};
constexpr float MOTTO_W_SHARE = 0.8f, MOTTO_H = 90, MOTTO_GAP = 30, MOTTO_WAIT = 1.8f, MOTTO_FADE = 0.8f;

constexpr const char* WARNING_TEXT = "WARNUNG –\nPROTOTYP\nNICHT GETESTET";
constexpr float WARNING_DESIGN_W = 1280;
constexpr Vec2 WARNING_AT{690, 300}, WARNING_SIZE{170, 160};
constexpr float WARNING_FONT = 21, WARNING_OUTLINE = 3, WARNING_TURN_DEG = -4;
constexpr Color WARNING_COL{1.0f, 0.25f, 0.15f};
constexpr Color WARNING_OUTLINE_COL{0.12f, 0.08f, 0.06f, 0.8f};

void play(std::string_view id, float pitch_var) {
    if (AudioManager* a = AudioManager::get()) a->play(id, pitch_var);
}

// The parent takes ownership of the label, and the returned pointer is only for further setting
// up. A look without an outline leaves its outline colour empty, so that colour is applied only
// when there is one.
Label* add_label(Node* parent, const char* text, const NameLook& look) {
    auto l = UITheme::label(text, look.size, look.col, look.outline);
    if (look.outline > 0) l->add_color_override("font_outline_color", look.outline_col);
    l->mouse_filter = Control::MouseFilter::Ignore;
    return static_cast<Label*>(parent->add_child(std::move(l)));
}

} // namespace

// The table has static storage, so the span and the row pointers taken from it stay valid after
// the call.
std::span<const FilmScene> IntroFilm::SCENES() {
    return TABLE;
}

// Starts a named effect in up to three steps: its sound, its emitter and its own branch. A name
// found in none of them does nothing. The branches set shake_amp outright instead of adding to it,
// so a new shake replaces the one still dying away.
void IntroFilm::_fx(std::string_view name) {
    const Vec2 wh = _view();
    for (const FxSound& s : FX_SOUNDS)
        if (name == s.name) play(s.sound, s.pitch_var);
    for (const Emit& e : EMITS) {
        if (name != e.name) continue;
        // On a 1280 x 720 view the pling area becomes 128 x 72 at (576, 216).
        Rect2 r{{e.area.pos.x * wh.x, e.area.pos.y * wh.y}, {e.area.size.x * wh.x, e.area.size.y * wh.y}};
        _emitter(e.col, e.count, e.life, e.vel, e.grav, e.size, r, e.one_shot, e.spread);
    }
    if (name == "sparks") {
        shake_amp = SPARK_SHAKE;
        // The machine keeps rattling for a while.
        Tween& tw = fx_layer_->create_tween();
        tw.set_loops(SPARK_TIMES);
        tw.tween_interval(SPARK_EVERY);
        // max() keeps a stronger shake, such as the flash's 26, from being cut down to 9.
        tw.tween_callback([this] { shake_amp = std::max(shake_amp, SPARK_KEEP); });
    } else if (name == "flicker") {
        // Stays on until a flash or _clear_fx() sets it back to 0.
        flicker = 1.0f;
    } else if (name == "flash") {
        flicker = 0.0f;
        shake_amp = FLASH_SHAKE;
        // An earlier flash still fading would pull the same opacity the other way.
        flash()->kill_tweens();
        Tween& tw = flash()->create_tween();
        tw.tween_opacity(flash(), 1.0f, FLASH_IN);
        tw.tween_interval(FLASH_HOLD);
        tw.tween_opacity(flash(), 0.0f, FLASH_OUT);
    } else if (name == "shake_s") {
        shake_amp = SMALL_SHAKE;
    } else if (name == "zoom") {
        // The picture inside the current layer punches in while the layer's own move goes on.
        Control* l = current_layer();
        for (const auto& c : l->children()) {
            auto* pic = dynamic_cast<TextureRect*>(c.get());
            // _show_picture() only queues the layer's earlier picture for deletion, so it can
            // still be found here beside the new one.
            if (!pic || pic->is_queued_for_deletion()) continue;
            pic->pivot_offset = pic->get_size() * 0.5f;
            const Vec2 from = pic->scale;
            Tween& tw = pic->create_tween();
            tw.tween_scale(pic, from * ZOOM_FACTOR, ZOOM_TIME).set_trans(Trans::Back).set_ease(Ease::Out);
            // After 0.18 s the scale returns in a single step to the value read before the
            // punch-in, not to an assumed 1.
            tw.tween_callback([pic, from] { pic->scale = from; });
        }
    } else if (name == "dark") {
        Control* l = current_layer();
        // The tint goes on the picture itself, so the layer's opacity, which the cross-fade
        // drives, is not touched. It is not undone: the tint lasts as long as this picture does.
        for (const auto& c : l->children())
            if (auto* pic = dynamic_cast<TextureRect*>(c.get()))
                pic->create_tween().tween_self_modulate(pic, DARK_TINT, DARK_TIME);
    } else if (name == "blink") {
        auto* red = fx_layer_->add<ColorRect>(BLINK_RED);
        red->set_name("Blink");
        red->set_anchors_preset(LayoutPreset::FullRect);
        red->mouse_filter = MouseFilter::Ignore;
        red->modulate.a = 0.0f;
        red->update_layout({{}, wh});
        Tween& tw = red->create_tween();
        tw.set_loops(BLINK_TIMES);
        tw.tween_opacity(red, BLINK_PEAK, BLINK_HALF);
        tw.tween_opacity(red, 0.0f, BLINK_HALF);
        // Listed with the emitters so that _clear_fx() removes it: that method finds labels and
        // texture rects by their type, and a ColorRect is neither.
        particles_.push_back(red->handle());
    } else if (name == "name_pexo") {
        Label* l = add_label(fx_layer_, "PEXO", PEXO_NAME);
        l->set_name("NamePexo");
        l->auto_translate = false;
        l->set_position({PEXO_NAME_AT.x * wh.x, PEXO_NAME_AT.y * wh.y});
        l->update_layout({{}, wh});
        l->pivot_offset = PEXO_NAME_PIVOT;
        l->scale = {0, 0};
        // The name is gone after 0.45 + 3.0 + 0.6 = 4.05 s; the transparent label stays on the
        // layer until _clear_fx() frees it.
        Tween& tw = l->create_tween();
        tw.tween_scale(l, {1, 1}, PEXO_GROW).set_trans(Trans::Back).set_ease(Ease::Out);
        tw.tween_interval(PEXO_STAY);
        tw.tween_opacity(l, 0.0f, PEXO_FADE);
    }
    // "warning" comes with its picture.
}

// Runs at the start of each picture row, card and title, and once more in _end(). Emitters stop
// emitting but keep their node for 2.5 s, so particles in flight are not cut off at once, while
// labels and texture rects are freed without that wait. shake_amp and the flash are left alone and
// run on across the change of rows.
void IntroFilm::_clear_fx() {
    flicker = 0.0f;
    for (const Handle<Node>& h : particles_) {
        Node* n = h.get();
        if (!n) continue;
        if (auto* p = dynamic_cast<Particles*>(n)) p->emitting = false;
        // Left to die out, then gone.
        Handle<Node> keep = h;
        Tween& tw = fx_layer_->create_tween();
        tw.tween_interval(EFFECT_LINGER);
        // The timer hangs on the effects layer, not on the node it frees. The handle is asked
        // again when the time is up, because the node may be gone by then.
        tw.tween_callback([keep] {
            if (Node* m = keep.get()) m->queue_free();
        });
    }
    // Emptied right away, so the next call does not set a second timer for the same nodes.
    particles_.clear();
    for (const auto& c : fx_layer_->children())
        if (dynamic_cast<Label*>(c.get()) || dynamic_cast<TextureRect*>(c.get())) c->queue_free();
}

// Shows a full-screen card that fades in, holds, fades out and then frees itself. Of the 3 s row
// the fades take 0.5 and 0.6 s, which leaves 1.9 s of hold. A dur below 1.1 s gives no hold, and
// the fades then last longer than the row.
void IntroFilm::_card(const char* title, const char* sub, float dur) {
    _clear_fx();
    _hide_subs();
    auto* card = add<ColorRect>(CARD_FILL);
    card->set_name("ChapterCard");
    card->set_anchors_preset(LayoutPreset::FullRect);
    card->mouse_filter = MouseFilter::Ignore;
    // Above the pictures and effects, below the flash.
    move_child(card, flash()->index_in_parent());
    auto* centre = card->add<CenterContainer>();
    centre->set_anchors_preset(LayoutPreset::FullRect);
    centre->mouse_filter = MouseFilter::Ignore;
    auto* col = centre->add<VBoxContainer>();
    col->mouse_filter = MouseFilter::Ignore;
    add_label(col, title, CARD_TITLE)->horizontal_alignment = HAlign::Center;
    add_label(col, sub, CARD_SUB)->horizontal_alignment = HAlign::Center;
    card->update_layout({{}, _view()});
    card->modulate.a = 0.0f;
    Tween& tw = card->create_tween();
    tw.tween_opacity(card, 1.0f, CARD_IN);
    tw.tween_interval(std::max(0.0f, dur - CARD_IN - CARD_OUT));
    tw.tween_opacity(card, 0.0f, CARD_OUT);
    tw.tween_callback([card] { card->queue_free(); });
    // As a handle, it lets chapter_card() give null once the card has freed itself.
    card_ = card->handle_as<Control>();
}

// _clear_fx() has to come first, because it frees the labels and texture rects of the effects
// layer, and the logo and motto added below are just that. The picture's move lasts 1 s longer
// than the row, so it is still going when the handover begins to darken the screen.
void IntroFilm::_title(float dur) {
    _clear_fx();
    _hide_subs();
    _show_picture(TITLE_PICTURE, "pull", dur + TITLE_MOVE_EXTRA);
    _fx("fireflies");
    const Vec2 wh = _view();
    if (auto tex = Texture::load(LOGO)) {
        auto* logo = fx_layer_->add<TextureRect>();
        logo->set_name("Logo");
        logo->texture = tex;
        logo->stretch_mode = TextureRect::Stretch::Scale;
        // A view 1280 wide gives a logo of min(640, 820) = 640; the cap takes hold above a width
        // of 1640. The height follows the texture's proportions.
        const float w = std::min(LOGO_W_SHARE * wh.x, LOGO_MAX_W);
        const float h = w * static_cast<float>(tex->height()) / static_cast<float>(tex->width());
        logo->set_rect({{(wh.x - w) * 0.5f, LOGO_Y_SHARE * wh.y}, {w, h}});
        logo->update_layout({{}, wh});
        logo->pivot_offset = {w * 0.5f, h * 0.5f};
        logo->scale = {0, 0};
        // The steps run one after the other and end at 0.5 + 0.7 + 0.25 + 0.5 = 1.95 s; the motto
        // starts to fade in at 1.8 s, as the logo settles.
        Tween& tw = logo->create_tween();
        tw.tween_interval(LOGO_WAIT);
        tw.tween_scale(logo, {1, 1}, LOGO_GROW).set_trans(Trans::Back).set_ease(Ease::Out);
        tw.tween_modulate(logo, LOGO_BRIGHT, LOGO_SHINE);
        tw.tween_modulate(logo, {1, 1, 1, 1}, LOGO_BACK);

        // Belongs to this branch because its position is reckoned from the logo's height h.
        Label* motto = add_label(fx_layer_, MOTTO, MOTTO_LOOK);
        motto->set_name("Motto");
        motto->autowrap = true;
        motto->horizontal_alignment = HAlign::Center;
        motto->set_rect(
            {{0.1f * wh.x, LOGO_Y_SHARE * wh.y + h + MOTTO_GAP}, {MOTTO_W_SHARE * wh.x, MOTTO_H}});
        motto->update_layout({{}, wh});
        motto->modulate.a = 0.0f;
        motto->create_tween().tween_opacity(motto, 1.0f, MOTTO_FADE).set_delay(MOTTO_WAIT);
    } else {
        log_warning("film: %s missing, the title shows without it", LOGO);
    }
    play("cheer", 0.0f);
}

// Position, size and font are given for a layer 1280 wide and scaled by f. A layer of 1600 has f =
// 1.25: the plate sits at (862.5, 375), the font size 26.25 rounds to 26 and the outline 3.75 to
// 4. As a child of the layer, the plate moves, scales and fades with the picture. The layer must
// have its size before the call.
void IntroFilm::_attach_warning(Control* layer) {
    const float f = layer->get_size().x / WARNING_DESIGN_W;
    NameLook look{static_cast<int>(std::lround(WARNING_FONT * f)), WARNING_COL,
                  static_cast<int>(std::lround(WARNING_OUTLINE * f)), WARNING_OUTLINE_COL};
    Label* l = add_label(layer, WARNING_TEXT, look);
    l->set_name("Warning");
    l->horizontal_alignment = HAlign::Center;
    l->vertical_alignment = VAlign::Center;
    l->set_rect({WARNING_AT * f, WARNING_SIZE * f});
    l->update_layout({{}, layer->get_size()});
    l->pivot_offset = WARNING_SIZE * f * 0.5f;
    // Rotation is in radians: -4 degrees become about -0.07.
    l->rotation = WARNING_TURN_DEG * 3.14159265f / 180.0f;
}

} // namespace pexo
