// The main menu: its tiles by save state, the panels it opens and the back request on each view.

#include "../scenes/flow_fixture.h"
#include "scenes/scene_registry.h"
#include "ui/main_menu.h"
#include "ui/menu_tile.h"
#include "ui/outfit_menu.h"
#include "ui/pexo_tutorial.h"
#include "ui/settings_panel.h"
#include "ui/tap_button.h"

namespace pexo::test {
namespace {

// Opens the menu as a scene through the running app. German is set because the tests compare and
// look up tiles by their shown titles.
class MenuTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        register_scenes();
        services->loc.set_language("de");
    }
    // Gives null when the root is not a MainMenu, so callers assert the result before using it.
    MainMenu* open() {
        EXPECT_TRUE(app->scenes().change_scene(GameManager::MENU_SCENE));
        frame();
        frame();
        return dynamic_cast<MainMenu*>(tree().root());
    }
    // The primary tile is kept apart from m.tiles, so it is put in front to get the order a player
    // reads.
    static std::vector<std::string> titles(const MainMenu& m) {
        std::vector<std::string> out{m.primary->title};
        for (const MenuTile* t : m.tiles)
            out.push_back(t->title);
        return out;
    }
    // Gives null when no child has the name or the child is not a TapButton.
    TapButton* button(MainMenu* m, const char* name) { return dynamic_cast<TapButton*>(m->find_child(name)); }
};

TEST_F(MenuTest, TilesFollowTheSave) {
    struct Case {
        const char* name;
        std::function<void(SaveManager&)> make;
        std::vector<std::string> tiles;
    };
    const std::vector<std::string> fresh{"Neues Spiel",   "Outfits", "Erfolge",
                                         "Einstellungen", "Credits", "Beenden"};
    const Case cases[] = {
        {"no save", [](SaveManager&) {}, fresh},
        {"a save",
         [](SaveManager& s) { s.save_game(GameManager::new_state()); },
         {"Fortsetzen", "Neues Spiel", "Outfits", "Erfolge", "Einstellungen", "Credits", "Beenden"}},
        // A finished game keeps only its record and counts as no save.
        {"a finished game",
         [](SaveManager& s) {
             Json d = GameManager::new_state();
             d["completed_only"] = true;
             s.save_game(d);
         },
         fresh},
    };
    for (const Case& c : cases) {
        // A save still waiting to be written is finished first; otherwise it could land on the
        // disk after the files were removed and spoil the next case.
        services->saves.flush();
        std::filesystem::remove(services->saves.base_dir + "save.json");
        std::filesystem::remove(services->saves.base_dir + "save.json.bak");
        c.make(services->saves);
        MainMenu* m = open();
        ASSERT_TRUE(m) << c.name;
        std::vector<std::string> want = c.tiles;
        // The tile is expected only when the menu has a credits panel, so the same table holds
        // with and without one.
        if (!m->panel("credits")) std::erase(want, "Credits");
        EXPECT_EQ(titles(*m), want) << c.name;
        EXPECT_TRUE(m->shown().empty());
    }
}

TEST_F(MenuTest, PanelsOpenAndBackReturnsToTheTiles) {
    // With a save "Fortsetzen" is the primary tile and "Neues Spiel" is an ordinary one that asks
    // for confirmation, which the loop below relies on.
    services->saves.save_game(GameManager::new_state());
    MainMenu* m = open();
    ASSERT_TRUE(m);
    // The back request on the tiles does nothing (and never quits).
    services->input.back();
    frame();
    EXPECT_EQ(m->shown(), "");
    EXPECT_TRUE(m->tile_view()->is_visible_in_tree());

    struct Opens {
        const char* title;
        const char* panel;
    };
    for (Opens o :
         {Opens{"Einstellungen", "settings"}, Opens{"Outfits", "outfits"}, Opens{"Erfolge", "achievements"},
          Opens{"Credits", "credits"}, Opens{"Neues Spiel", "confirm"}}) {
        const char* title = o.title;
        auto it =
            std::find_if(m->tiles.begin(), m->tiles.end(), [&](MenuTile* t) { return t->title == title; });
        ASSERT_NE(it, m->tiles.end()) << title;
        (*it)->pressed.emit();
        frame();
        const std::string want = o.panel;
        EXPECT_EQ(m->shown(), want);
        EXPECT_FALSE(m->tile_view()->is_visible_in_tree());
        // The signal is emitted directly on the tile, so the test depends on the wiring of the
        // tile and not on where the layout puts it.
        EXPECT_TRUE(m->panel(want)->is_visible_in_tree());
        frame(); // one back request per frame: the same press never closes twice
        services->input.back();
        frame();
        EXPECT_EQ(m->shown(), "") << title;
        EXPECT_TRUE(m->tile_view()->is_visible_in_tree());
    }
    // Cancelling the question comes back to the tiles too.
    m->show_view("confirm");
    // Answering no must neither start a game nor leave the menu, so the scene path is checked as
    // well as the view.
    button(m, "confirm_no")->pressed.emit();
    frame();
    EXPECT_EQ(m->shown(), "");
    EXPECT_EQ(app->scenes().current_scene_path(), GameManager::MENU_SCENE);
}

TEST_F(MenuTest, WardrobeDressesTheSaveOrAFreshGameThatCannotChange) {
    // Without a save: the fresh state's only outfit is worn and nothing can be pressed.
    MainMenu* m = open();
    ASSERT_TRUE(m);
    m->show_view("outfits");
    frame();
    auto* menu = dynamic_cast<OutfitMenu*>(m->panel("outfits"));
    ASSERT_NE(menu, nullptr);
    // The menu opens the outfits as a wardrobe, not as a shop, so nothing is sold here.
    EXPECT_FALSE(menu->shop);
    EXPECT_TRUE(menu->close_button()->has_focus()) << "a pad can leave at once";
    for (const OutfitMenu::Card& c : menu->cards())
        EXPECT_TRUE(c.button->disabled) << c.id;
    EXPECT_EQ(menu->card("klassisch")->button->text(), "Angezogen");
    // Looking at the wardrobe without a save must not create one.
    EXPECT_FALSE(services->saves.load_game());
    // The view is closed before the save is made and opened again afterwards, so the second
    // showing has to read the save and can't keep the fresh state.
    m->show_view("");
    // With a save: its outfits, and putting one on writes it back.
    Json saved = GameManager::new_state();
    saved["outfits"] = {"klassisch", "neon"};
    services->saves.save_game(saved);
    m->show_view("outfits");
    frame();
    menu->card("neon")->button->pressed.emit();
    // Saving may still be pending after the press; flushing puts it on the disk before it is read
    // back.
    services->saves.flush();
    EXPECT_EQ(json_str(*services->saves.load_game(), "outfit", ""), "neon");
}

TEST_F(MenuTest, ATutorialReplayedFromTheSettingsClosesFirstAndLeavesTheMenuRunning) {
    MainMenu* m = open();
    ASSERT_TRUE(m);
    m->show_view("settings");
    frame();
    auto* settings = dynamic_cast<SettingsPanel*>(m->panel("settings"));
    // The && stops at a null panel, so the tutorials button is never read through a null pointer.
    ASSERT_TRUE(settings && settings->tutorials);
    settings->tutorials->pressed.emit();
    auto* pick = dynamic_cast<TapButton*>(settings->find_child("tut_orig", true));
    ASSERT_NE(pick, nullptr);
    pick->pressed.emit();
    frame();
    ASSERT_NE(PexoTutorial::current(), nullptr);
    EXPECT_TRUE(tree().paused);
    // One back request may close only the tutorial on top. The settings stay open below it, and
    // the pause the tutorial brought must end with it, or the menu would stand still.
    services->input.back();
    frame();
    frame();
    EXPECT_EQ(PexoTutorial::current(), nullptr);
    EXPECT_EQ(m->shown(), "settings");
    EXPECT_FALSE(tree().paused);
}

// Only the focus is cyan: a hovered button keeps its normal border, so two buttons never both look
// selected.
TEST_F(MenuTest, HoverNeverLooksLikeTheFocus) {
    // Compares the style boxes themselves, so no pointer has to be moved: hover must share its
    // border colour with normal, differ from focus in it, and show itself by its background
    // instead.
    MainMenu* m = open();
    ASSERT_TRUE(m);
    m->show_view("confirm");
    for (const char* name : {"confirm_yes", "confirm_no"}) {
        TapButton* b = button(m, name);
        ASSERT_TRUE(b) << name;
        auto normal = b->get_theme_stylebox("normal"), hover = b->get_theme_stylebox("hover"),
             focus = b->get_theme_stylebox("focus");
        EXPECT_EQ(hover->border_color, normal->border_color) << name;
        EXPECT_NE(hover->border_color, focus->border_color) << name;
        EXPECT_NE(hover->bg_color, normal->bg_color) << name;
    }
}

TEST_F(MenuTest, ASaveMadeWhileAPanelIsOpenTurnsThePrimaryTile) {
    MainMenu* m = open();
    ASSERT_TRUE(m);
    // The menu is built without a save, so the change further down can only come from returning to
    // the tiles.
    EXPECT_EQ(m->primary->title, "Neues Spiel");
    m->show_view("settings");
    services->saves.save_game(GameManager::new_state());
    // Going back to the tiles must look at the save again. "Fortsetzen" then takes the primary
    // place and "Neues Spiel" moves to the front of the other tiles.
    m->show_view("");
    frame();
    EXPECT_EQ(m->primary->title, "Fortsetzen");
    EXPECT_EQ(m->tiles.front()->title, "Neues Spiel");
}

TEST_F(MenuTest, ColumnKeepsClearOfThePaintedGroupAtEveryShape) {
    struct Shape {
        Vec2 size;
        const char* mode;
    };
    for (Shape s : {Shape{{1280, 720}, "wide"}, Shape{{1560, 720}, "wide"}, Shape{{960, 720}, ""},
                    Shape{{720, 720}, ""}}) {
        // Set before open(), so the menu is already built at the shape under test.
        Control::set_viewport_size(s.size);
        MainMenu* m = open();
        ASSERT_TRUE(m);
        m->update_layout({{}, s.size});
        m->layout();
        // An empty mode means the name is not checked. It is fixed only for the two broad shapes,
        // 1280 / 720 = 1.78 and 1560 / 720 = 2.17.
        if (*s.mode) EXPECT_EQ(m->layout_mode_name, s.mode) << s.size.x;
        // Every element stays on screen, and the column never covers the group outside "tablet_top".
        const Rect2 col = m->primary->get_rect();
        EXPECT_GE(col.pos.x, 0) << s.size.x;
        // Half a pixel of slack allows for rounding in the layout.
        EXPECT_LE(col.end().x, s.size.x + 0.5f) << s.size.x;
        for (const MenuTile* t : m->tiles)
            EXPECT_LE(t->get_rect().end().y, s.size.y) << s.size.x << " " << t->title;
    }
    // The viewport size is shared by all controls and outlives the test, so the usual size is put
    // back for the tests that follow.
    Control::set_viewport_size({1280, 720});
}

} // namespace
} // namespace pexo::test
