#pragma once
// The opening film: slow camera moves over still pictures, subtitles with optional voice-over,
// short effects, a chapter card and the title, all driven by one timeline of timed events built
// from the scene table. At its end, or when skipped, it goes on to the game or back to the menu.
// The scene table and the effects are in intro_film_scenes.cpp.

#include "core/input_manager.h"
#include "engine/handle.h"
#include "engine/ui/control.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pexo {

class AudioPlayer;
class AudioServer;
class ColorRect;
class Label;
class PanelContainer;
class TapButton;
class TextureRect;
class Texture;

struct FilmLine {
    const char* id;
    const char* speaker;
    const char* text; // German source text
    std::array<const char*, 2> fx{};
};

struct FilmScene {
    enum class Form { Picture, Card, Title, Handover };
    Form form = Form::Picture;
    std::array<const char*, 4> imgs{};
    const char* move = "";
    const char* music = "";
    std::array<const char*, 2> fx{};
    std::span<const FilmLine> lines;
    const char* card = "";
    const char* sub = "";
    float dur = 0.0f;
};

class IntroFilm : public Control, public BackHandler {
public:
    static constexpr float CHARS_PER_S = 14.0f;
    static constexpr const char* VO_DIR = "assets/vo/intro/%s.ogg";
    static constexpr const char* PICTURE = "assets/intro/%s.jpg";
    static constexpr const char* LOGO = "assets/intro/logo.png";
    static constexpr float SKIP_AFTER = 0.3f;
    static constexpr const char* NARRATOR = "Erzählerin";
    static constexpr const char* SKIP_TEXT = "Überspringen  »";

    // The rows of the film in playing order.
    static std::span<const FilmScene> SCENES();
    static Color speaker_col(std::string_view speaker);
    // A line with a voice file lasts the file and a breath; otherwise its German text sets the time.
    static float line_duration(std::string_view id, std::string_view text);
    // The film's length as the timeline builds it.
    static float total_length();

    struct Event {
        enum class Kind {
            Music,
            Clear,
            Picture,
            SceneFx,
            Line,
            LineFx,
            HideSubs,
            Card,
            Title,
            Handover,
            End
        };
        float time = 0.0f;
        Kind kind = Kind::End;
        int scene = 0; // index into SCENES
        int item = 0;  // picture, effect or line index
        int sub = 0;   // the effect's index within its line
    };
    static std::vector<Event> build_timeline();

    IntroFilm();
    ~IntroFilm() override;

    std::vector<Event> timeline;
    float clock = 0.0f;
    bool finished = false;
    float shake_amp = 0.0f;
    float flicker = 0.0f;
    // The row of the picture scene, card or title on screen now (-1 before the first).
    int scene = -1;

    void handle_back() override { skip_film(); }
    // Ends the film at once, unless it has finished or has barely begun.
    void skip_film();

    // ---- what the timeline runs (the effects live in intro_film_scenes.cpp) ----
    void _fx(std::string_view name);
    void _clear_fx();
    void _card(const char* title, const char* sub, float dur);
    void _title(float dur);
    void _attach_warning(Control* layer);
    void _show_picture(std::string_view key, std::string_view move, float dur);
    void _show_line(const FilmLine& line);
    void _hide_subs();

    // The picture layer shown last.
    Control* current_layer() const { return layers_[cur_]; }
    Control* layer(int i) const { return layers_[i & 1]; }
    Control* effects() const { return fx_layer_; }
    PanelContainer* subtitles() const { return subs_; }
    Label* speaker_label() const { return name_; }
    Label* text_label() const { return text_; }
    TapButton* skip_button() const { return skip_; }
    ColorRect* flash() const { return flash_; }
    ColorRect* cover() const { return cover_; }
    Control* chapter_card() const { return card_.get(); }
    const std::vector<Handle<Node>>& particles() const { return particles_; }

    void ready() override;
    void process(float dt) override;
    void exit_tree() override;

private:
    void _drop_voice();
    void _run(const Event& e);
    void _end();
    void _layout_subs();
    Node* _emitter(Color c, int count, float life, Vec2 vel, Vec2 grav, float size, Rect2 r, bool one_shot,
                   float spread = 50.0f);
    Vec2 _view() const;

    Control* cam_ = nullptr;
    std::array<Control*, 2> layers_{};
    int cur_ = 1;
    Control* fx_layer_ = nullptr;
    ColorRect* flash_ = nullptr;
    ColorRect* cover_ = nullptr;
    PanelContainer* subs_ = nullptr;
    Label* name_ = nullptr;
    Label* text_ = nullptr;
    Label* id_label_ = nullptr;
    TapButton* skip_ = nullptr;
    Handle<Control> card_;
    size_t next_ = 0;
    std::vector<Handle<Node>> particles_;
    std::unique_ptr<AudioPlayer> voice_;
    AudioServer* voice_server_ = nullptr;
    std::shared_ptr<Texture> dot_;
};

} // namespace pexo
