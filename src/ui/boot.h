#pragma once
// The first scene of every run: the maker's logo video over a blurred copy of itself, skippable
// after a moment, then a fade to black and the menu. On the very first start the language picker
// comes between the fade and the menu.

#include "engine/node.h"
#include "engine/task.h"

#include <memory>
#include <string>

namespace pexo {

class ColorRect;
class Control;
class Input;
class Label;
class LanguagePicker;
class PictureReadAhead;
class ScreenLayer;
class Tween;
class VideoPlayer;

class Boot : public Node {
public:
    static constexpr float FADE = 0.3f;
    static constexpr float HINT_DELAY = 1.0f;
    static constexpr float HINT_FADE = 0.3f;
    static constexpr float DEFAULT_MAX_LEN = 20.0f;
    // Past the video's own length before the scene leaves on its own.
    static constexpr float LENGTH_MARGIN = 1.0f;
    static constexpr float LEAVE_VOLUME_DB = -40.0f;
    static constexpr float COVER_ENLARGE = 1.08f;
    static constexpr const char* VIDEO = "assets/video/kro_intro.ogv";
    static constexpr const char* HINT_TEXT = "Tippen zum Überspringen";

    explicit Boot(std::string video_path = VIDEO);
    ~Boot() override;

    float t = 0.0f;
    float max_len = DEFAULT_MAX_LEN;
    bool done = false;

    // A press from any device: leaves once HINT_DELAY has passed, else nothing.
    void press();

    VideoPlayer* video() const { return video_; }
    Control* cover() const { return cover_; }
    Label* hint() const { return hint_; }
    ColorRect* fade() const { return fade_; }
    // Null until the leaving fade ended on a first start.
    LanguagePicker* picker() const { return picker_; }

    void ready() override;
    void process(float dt) override;

private:
    void _layout();
    void _leave();
    Task _leave_run();
    void _listen(Input& input);
    void _adopt_picker_pictures();

    std::string video_path_;
    ScreenLayer* layer_ = nullptr;
    Control* clip_ = nullptr;
    Control* cover_ = nullptr;
    VideoPlayer* video_ = nullptr;
    Label* hint_ = nullptr;
    ColorRect* fade_ = nullptr;
    LanguagePicker* picker_ = nullptr;
    std::unique_ptr<PictureReadAhead> picker_pictures_;
    Handle<Tween> fade_in_;
    bool hint_shown_ = false;
    Vec2 laid_view_, laid_pic_{-1, -1};
};

} // namespace pexo
