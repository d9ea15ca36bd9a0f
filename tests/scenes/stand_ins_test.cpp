// The menu and film stand-ins keep the start of the game walkable: the menu offers what the save
// allows, new-game over a save asks first, and the film leads on to where the real one would.

#include "engine/ui/button.h"
#include "flow_fixture.h"
#include "scenes/intro_stand_in.h"
#include "scenes/menu_stand_in.h"
#include "scenes/scene_registry.h"
#include "ui/loading_screen.h"

namespace pexo::test {
namespace {

std::vector<std::string> button_texts(Node* n) {
    std::vector<std::string> out;
    if (auto* b = dynamic_cast<Button*>(n); b && b->is_visible_in_tree()) out.push_back(b->text());
    for (const auto& c : n->children()) {
        auto sub = button_texts(c.get());
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

Button* find_button(Node* n, const std::string& text) {
    if (auto* b = dynamic_cast<Button*>(n); b && b->text() == text && b->is_visible_in_tree()) return b;
    for (const auto& c : n->children())
        if (Button* b = find_button(c.get(), text)) return b;
    return nullptr;
}

class StandInTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        register_scenes();
    }
    void open(const char* path) {
        ASSERT_TRUE(app->scenes().change_scene(path));
        frame();
    }
};

TEST_F(StandInTest, MenuOffersContinueOnlyWithASave) {
    open(GameManager::MENU_SCENE);
    EXPECT_EQ(button_texts(tree().root()), (std::vector<std::string>{"Neues Spiel", "Beenden"}));

    services->saves.save_game(GameManager::new_state());
    open(GameManager::MENU_SCENE);
    EXPECT_EQ(button_texts(tree().root()),
              (std::vector<std::string>{"Fortsetzen", "Neues Spiel", "Beenden"}));
    // Over a save, a new game asks first; cancelling comes back to the choices.
    find_button(tree().root(), "Neues Spiel")->pressed.emit();
    frame();
    EXPECT_EQ(button_texts(tree().root()), (std::vector<std::string>{"Ja, neu starten", "Abbrechen"}));
    find_button(tree().root(), "Abbrechen")->pressed.emit();
    frame();
    EXPECT_EQ(button_texts(tree().root()).front(), "Fortsetzen");
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::MENU_SCENE);
}

TEST_F(StandInTest, FilmLeadsToTheGameOrBackToTheMenu) {
    struct Case {
        std::string next;
        const char* target;
    };
    for (const Case& c : {Case{"game", GameManager::GAME_SCENE}, Case{"menu", GameManager::MENU_SCENE}}) {
        game().state = GameManager::new_state();
        game().intro_next = c.next;
        open(GameManager::INTRO_SCENE);
        auto* film = dynamic_cast<IntroStandIn*>(tree().root());
        ASSERT_TRUE(film);
        film->skip_film(); // refused this early
        EXPECT_FALSE(film->finished);
        // The film ends on its own and goes on through the loading scene.
        LoadingScreen* loading = nullptr;
        for (int i = 0; i < IntroStandIn::LENGTH * 60 + 2 && !loading; ++i) {
            frame();
            loading = dynamic_cast<LoadingScreen*>(tree().root());
        }
        ASSERT_TRUE(loading) << c.next;
        EXPECT_EQ(loading->target, c.target);
        EXPECT_EQ(game().intro_next, "game");
    }
}

} // namespace
} // namespace pexo::test
