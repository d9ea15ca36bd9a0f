/*
 * Fills the scene table and the dump at start-up, and prepares the game scene in two stages. Most
 * scenes are plain factories, but the game scene gets a source object: its constructor lists the
 * pictures needed, prepare() decodes them on the loading worker and build() adopts them and makes
 * the Game on the main thread. The dump functions read the running scene's root and add details
 * only for the screens they recognise.
 */
#include "scenes/scene_registry.h"

#include "core/game_manager.h"
#include "core/json_read.h"
#include "core/load_indicator.h"
#include "core/services.h"
#include "engine/app.h"
#include "engine/gfx/texture.h"
#include "engine/runner.h"
#include "engine/scenes.h"
#include "engine/ui/control.h"
#include "engine/ui/gui.h"
#include "game/game.h"
#include "minigames/minigames.h"
#include "scenes/boss_arena.h"
#include "scenes/minigame_launcher.h"
#include "scenes/placeholder_scene.h"
#include "ui/boot.h"
#include "ui/intro_film.h"
#include "ui/loading_screen.h"
#include "ui/main_menu.h"
#include "ui/outfit_menu.h"
#include "ui/pexo_tutorial.h"
#include "ui/ui_manager.h"

#include <nlohmann/json.hpp>

namespace pexo {

namespace {

struct Stand {
    const char* path;
    bool ends_loading;
};
// Scenes whose screens come later; a real scene registered under the same path wins.
constexpr Stand STAND_INS[] = {
    {Scenes::BOOT_SCENE, false},
    {GameManager::MENU_SCENE, true},
    {GameManager::INTRO_SCENE, false},
};

// Names from below the root; a name shared with a sibling gets its index ("TapButton[2]").
std::string node_path(const Node* n) {
    std::string out;
    for (; n && n->parent(); n = n->parent()) {
        std::string seg = n->name();
        // The count includes the node itself, so 1 means the name is unique and needs no index.
        // The walk ends at the root, which has no parent; its name is left out and it is reported
        // as "/" alone.
        int same = 0;
        for (const auto& sib : n->parent()->children())
            same += sib->name() == n->name() ? 1 : 0;
        if (same > 1) seg += "[" + std::to_string(n->index_in_parent()) + "]";
        out = "/" + seg + out;
    }
    return out.empty() ? "/" : out;
}

const char* phase_name(LoadIndicator::Phase p) {
    switch (p) {
    case LoadIndicator::Phase::Showing:
        return "showing";
    case LoadIndicator::Phase::Finishing:
        return "finishing";
    case LoadIndicator::Phase::Hidden:
        // Leaves the switch for the shared return, which also serves as the answer for a value
        // outside the enum.
        break;
    }
    return "hidden";
}

// "focused" and "badge" are present in every dump; "loading", "menu" and "film" appear only while
// such a screen is the root.
nlohmann::json ui_dump() {
    nlohmann::json d;
    Control* f = Gui::focused();
    d["focused"] = f ? nlohmann::json(node_path(f)) : nlohmann::json(nullptr);
    nlohmann::json badge{{"state", "hidden"}, {"active", false}};
    // Peeking can give null, in which case the hidden and inactive defaults above stand.
    if (LoadIndicator* b = LoadIndicator::peek()) {
        badge["state"] = phase_name(b->phase());
        badge["active"] = b->active;
        badge["title"] = b->title();
        badge["text"] = b->text();
        badge["kind"] = b->shown_kind();
    }
    d["badge"] = badge;
    if (App* app = App::current())
        if (auto* ls = dynamic_cast<LoadingScreen*>(app->tree().root()))
            d["loading"] = {{"target", ls->target}, {"percent", ls->percent()}, {"loaded", ls->loaded}};
    if (App* app = App::current())
        if (auto* menu = dynamic_cast<MainMenu*>(app->tree().root())) {
            // Looked up again for the menu's own entry, which gives the bare name and turns null
            // when the focus lies outside the menu.
            Control* f = Gui::focused();
            d["menu"] = {
                {"focused",
                 f && menu->is_ancestor_of(f) ? nlohmann::json(f->name()) : nlohmann::json(nullptr)},
                {"panel", menu->shown().empty() ? nlohmann::json(nullptr) : nlohmann::json(menu->shown())}};
        }
    if (App* app = App::current())
        if (auto* film = dynamic_cast<IntroFilm*>(app->tree().root()))
            d["film"] = {{"time", film->clock}, {"scene", film->scene}, {"finished", film->finished}};
    return d;
}

// The HUD of the game scene: whether the touch controls show and what the pause layer shows.
nlohmann::json hud_dump() {
    App* app = App::current();
    auto* game = app ? dynamic_cast<Game*>(app->tree().root()) : nullptr;
    auto* hud = game ? dynamic_cast<UIManager*>(game->hud) : nullptr;
    // Gives null without a game scene, without this kind of HUD, or before the HUD has been built.
    if (!hud || !hud->is_built()) return nullptr;
    std::string panel = hud->shown_panel();
    PexoTutorial* card = PexoTutorial::current();
    return {{"touch_controls", hud->controls_visible()},
            {"tutorial", card ? nlohmann::json(card->kind) : nlohmann::json(nullptr)},
            {"pause",
             {{"open", hud->pause_shown()},
              {"panel", panel.empty() ? nlohmann::json(nullptr) : nlohmann::json(panel)}}}};
}

// The game scene reads the area's pictures on the loading worker; the build on the main thread then only
// hands them to the GL.
class GameSource : public SceneSource {
public:
    GameSource() {
        // Without the services the path list stays empty, so prepare() has nothing to do and
        // build() still makes a Game.
        Services* sv = Services::get();
        if (!sv) return;
        // A copy: the fallbacks below try the running state, then the save, then a new game, and
        // choosing one of them does not alter the game manager's state.
        Json state = sv->game.state;
        // Started straight into the game scene, the build continues the save.
        if (!state.is_object() || state.empty())
            if (std::optional<Json> saved = sv->saves.load_game()) state = *saved;
        // Without one it starts a new game, as the build will.
        if (!state.is_object() || state.empty()) state = GameManager::new_state();
        // Pictures already made stay for the run: the party's frames are read once.
        for (std::string& p : Game::pictures_for(state, json_int(sv->saves.settings, "quality", 2)))
            if (!Texture::is_cached(p)) paths_.push_back(std::move(p));
    }
    void prepare(SceneProgress& progress) override {
        // Cancelling is checked before each picture, so one already being decoded is completed.
        // Progress is the share done: with four paths the first reports 0.25 and the last 1.
        for (size_t i = 0; i < paths_.size() && !progress.cancelled(); ++i) {
            pictures_.push_back(Texture::decode(paths_[i]));
            progress.set(float(i + 1) / float(paths_.size()));
        }
    }
    std::unique_ptr<Node> build() override {
        // Must come before the Game is made, so that the pictures are in place when it asks for
        // them; the decoded copies are then dropped.
        Texture::adopt(pictures_);
        pictures_.clear();
        auto game = std::make_unique<Game>();
        game->make_hud = UIManager::attach;
        PexoTutorial::bind(*game);
        // The runner's minigame opens over the first game scene only.
        static bool launched = false;
        // The flag is static because each load of the game scene gets a new source; a member would
        // open the minigame again on every return.
        if (std::string id = MinigameLauncher::requested(); !id.empty() && !launched) {
            launched = true;
            game->add<MinigameLauncher>(id);
        }
        return game;
    }

private:
    std::vector<std::string> paths_;
    std::vector<DecodedPicture> pictures_;
};

} // namespace

// The picture list is gathered right here in the constructor, so the state must already be the one
// to be played.
std::unique_ptr<SceneSource> make_game_source() {
    return std::make_unique<GameSource>();
}

void register_scenes() {
    OutfitMenu::install();
    PexoTutorial::install();
    Minigames::install();
    Scenes::register_scene(Scenes::BOOT_SCENE, [] { return std::make_unique<Boot>(); });
    Scenes::register_scene(GameManager::MENU_SCENE, [] { return std::make_unique<MainMenu>(); });
    Scenes::register_scene(GameManager::INTRO_SCENE, [] { return std::make_unique<IntroFilm>(); });
    for (const Stand& s : STAND_INS) {
        if (Scenes::has_scene(s.path)) continue;
        // Copied so that the factory, which runs much later, owns its values.
        std::string path = s.path;
        bool ends = s.ends_loading;
        Scenes::register_scene(path, [path, ends] { return std::make_unique<PlaceholderScene>(path, ends); });
    }
    Scenes::register_scene(GameManager::LOADING_SCENE, [] { return std::make_unique<LoadingScreen>(); });
    // Registered as a source, not a plain factory, so the loading worker can decode pictures
    // before the scene is built.
    Scenes::register_prepared_scene(GameManager::GAME_SCENE, make_game_source);
    add_dump_provider("ui", ui_dump);
    add_dump_provider("hud", hud_dump);
    MinigameLauncher::add_dump();
    BossArena::register_scene();
}

} // namespace pexo
