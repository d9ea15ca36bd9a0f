// The menu stand-in keeps the start of the game walkable: it offers what the save allows, and
// new-game over a save asks first.

#include "engine/ui/button.h"
#include "flow_fixture.h"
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

} // namespace
} // namespace pexo::test
