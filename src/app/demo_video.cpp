// The video demo scene ("demo/video"): the logo video (or the .ogv named after "--") contained in the
// window over a blurred cover copy, with its progress, its format and its sound on the Master bus.
// It starts over when it ends, so a screenshot at any frame shows a picture.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/audio_server.h"
#include "engine/gfx/blur.h"
#include "engine/gfx/canvas.h"
#include "engine/gfx/font.h"
#include "engine/node.h"
#include "engine/os.h"
#include "engine/scenes.h"
#include "engine/video/video_player.h"

namespace pexo {
namespace {

constexpr const char* SCENE_PATH = "demo/video";
constexpr const char* LOGO_VIDEO = "assets/video/kro_intro.ogv";
constexpr const char* BODY_FONT = "assets/fonts/DejaVuSans.ttf";
constexpr float COVER_ENLARGE = 1.08f;
constexpr float MARGIN = 80.0f;

const char* format_name(TheoraDecoder::PixelFormat f) {
    switch (f) {
    case TheoraDecoder::PixelFormat::yuv422:
        return "4:2:2";
    case TheoraDecoder::PixelFormat::yuv444:
        return "4:4:4";
    default:
        return "4:2:0";
    }
}

std::string file_name(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string video_path() {
    for (const std::string& a : Os::user_args())
        if (a.size() > 4 && a.compare(a.size() - 4, 4, ".ogv") == 0) return a;
    return LOGO_VIDEO;
}

class VideoDemo : public Node {
public:
    VideoDemo() : Node("VideoDemo") {
        if (!AudioServer::current()) _own_audio = std::make_unique<AudioServer>();
        _font = Font::get(BODY_FONT, 22);
        _video = add<VideoPlayer>();
        _video->open(video_path());
        _video->finished.connect(handle(), [this] {
            ++_plays;
            _video->play();
        });
        _video->play();
    }

    void process(float) override { _layout(); }

    void draw(Canvas& c) override {
        Vec2 view = c.view_size();
        _view = view;
        c.draw_rect({{0, 0}, view}, {0.05f, 0.04f, 0.08f, 1.0f});
        Vec2 pic = _video->picture_size();
        if (auto tex = _video->texture()) {
            // The cover copy: the same frame covering the window, enlarged and blurred.
            float s = std::max(view.x / pic.x, view.y / pic.y) * COVER_ENLARGE;
            Vec2 cover = pic * s;
            _blur.draw(c, tex, {(view - cover) * 0.5f, cover});
        }
        // Progress along the bottom.
        double len = _video->length();
        float frac = len > 0.0 ? float(std::min(1.0, _video->play_time() / len)) : 0.0f;
        Rect2 bar{MARGIN, view.y - 40.0f, view.x - 2 * MARGIN, 8.0f};
        c.draw_rect(bar, {1, 1, 1, 0.2f});
        c.draw_rect({bar.pos, {bar.size.x * frac, bar.size.y}}, {0.45f, 0.95f, 1.0f, 1.0f});
        if (_font) {
            char line[256];
            if (_video->has_video())
                std::snprintf(line, sizeof line,
                              "%s  ·  %d × %d  ·  %.0f fps  ·  %s  ·  %.2f / %.2f s  ·  Bild %lld  ·  %s  ·  "
                              "Durchlauf %d",
                              file_name(_video->path()).c_str(), int(pic.x), int(pic.y), _video->fps(),
                              format_name(_video->pixel_format()), _video->play_time(), len,
                              (long long)_video->frame_index(),
                              _video->audio_stream() ? "Ton auf Master" : "ohne Ton", _plays + 1);
            else
                std::snprintf(line, sizeof line, "%s: kein Video", _video->path().c_str());
            c.draw_string(*_font, {MARGIN, view.y - 76.0f}, line, {1, 1, 1, 0.85f});
        }
    }

private:
    void _layout() {
        Vec2 view = _view;
        Vec2 pic = _video->picture_size();
        if (pic.x <= 0 || pic.y <= 0) return;
        // Contained inside the window above the progress line.
        Vec2 room{view.x - 2 * MARGIN, view.y - 2 * MARGIN - 40.0f};
        float s = std::min(room.x / pic.x, room.y / pic.y);
        _video->size = pic * s;
        _video->position = Vec2{(view.x - _video->size.x) * 0.5f, MARGIN};
    }

    std::unique_ptr<AudioServer> _own_audio;
    Blur _blur;
    std::shared_ptr<Font> _font;
    VideoPlayer* _video = nullptr;
    Vec2 _view{1280.0f, Canvas::VIEW_HEIGHT}; // the last drawn view; layout only
    int _plays = 0;
};

const bool registered = [] {
    Scenes::register_scene(SCENE_PATH, [] { return std::make_unique<VideoDemo>(); });
    return true;
}();

} // namespace
} // namespace pexo
