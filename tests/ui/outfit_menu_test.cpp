// The outfit menu over the running services: what each card offers, buying and putting on (with its
// sounds and the one save), the preview's kind switch, name line and shader values, and an outfit
// bought at the harbour's shop and worn by the party in play.

#include "ui/outfit_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "../game/party_fixture.h"
#include "core/services.h"
#include "engine/gfx/material.h"
#include "engine/gfx/texture.h"
#include "engine/ui/label.h"
#include "game/interactable.h"
#include "game/interaction_system.h"
#include "game/outfits.h"
#include "ui/tap_button.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"
#include "ui_services.h"

using namespace pexo;
using namespace pexo::test;

namespace {

// Runs the menu on real services with a recording sound output. A test sets the state with give(),
// shows the menu with open() and then reads its cards, the state, the played sounds or the save on
// disk.
class OutfitMenuTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        run_svc = std::make_unique<RunningServices>("pexo_outfit_");
        services = run_svc->services.get();
        auto o = std::make_unique<RecordingOut>();
        // The plain pointer is taken before ownership moves to the AudioManager; it is valid until
        // audio is reset.
        out = o.get();
        // Each reading of the clock moves it on by 100 ms, so the first gives 1100 and the next
        // 1200, and time passes for the sounds without waiting.
        audio =
            std::make_unique<AudioManager>(services->saves, std::move(o), [this] { return now_ms += 100; });
        services->game.state = GameManager::new_state();
        services->loc.set_language("de");
    }
    void TearDown() override {
        // The AudioManager was built on the services' SaveManager, so it goes before them.
        audio.reset();
        run_svc.reset();
        // The table of panel makers is static and would otherwise reach into later tests.
        UIManager::panel_makers().clear();
        UiTest::TearDown();
    }
    Json& st() { return services->game.state; }
    // A state with these coins collected, these outfits owned and this one worn.
    void give(int coins, std::vector<std::string> owned = {"klassisch"}, std::string worn = "klassisch") {
        // Coins are stored as a list of ids, not as a number: give(3) writes c0, c1 and c2. The
        // old list is replaced, so calls do not add up.
        Json list = Json::array();
        for (int i = 0; i < coins; ++i)
            list.push_back("c" + std::to_string(i));
        st()["coins"] = list;
        st()["outfits"] = owned;
        st()["outfit"] = worn;
    }
    // The tree owns the new menu and the fixture keeps a plain pointer to the latest one. It is
    // stepped once in the tree before refresh() and open() are called on it.
    OutfitMenu& open(bool shop) {
        auto m = std::make_unique<OutfitMenu>();
        menu = m.get();
        tree.root()->add_child(std::move(m));
        step();
        menu->refresh();
        menu->open(shop ? "shop" : "wardrobe");
        step();
        return *menu;
    }
    const OutfitMenu::Card& card(const char* id) {
        const OutfitMenu::Card* c = menu->card(id);
        EXPECT_NE(c, nullptr) << id;
        return *c;
    }

    std::unique_ptr<RunningServices> run_svc;
    Services* services = nullptr;
    std::unique_ptr<AudioManager> audio;
    RecordingOut* out = nullptr;
    uint64_t now_ms = 1000;
    OutfitMenu* menu = nullptr;
};

} // namespace

TEST_F(OutfitMenuTest, EachCardOffersWhatTheStateAllows) {
    using Offer = OutfitMenu::Offer;
    struct Case {
        const char* name;
        bool shop;
        int coins;
        const char* id;
        Offer offer;
        bool enabled;
        const char* text; // German, before translation; "" to skip
    };
    // The rows for "goldglanz" sit on both sides of its price of 20: 20 coins enable the button,
    // 19 leave the offer at Buy but disable it. In the wardrobe 50 coins do not help, and "neon"
    // stays locked even for 999.
    const Case cases[] = {
        {"worn", true, 50, "mitternacht", Offer::Worn, false, "Angezogen"},
        {"owned", false, 0, "klassisch", Offer::PutOn, true, "Anziehen"},
        {"priced_in_the_wardrobe", false, 50, "goldglanz", Offer::Locked, false, ""},
        {"affordable", true, 20, "goldglanz", Offer::Buy, true, ""},
        {"too_dear", true, 19, "goldglanz", Offer::Buy, false, ""},
        {"not_for_sale", true, 999, "neon", Offer::Locked, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        give(c.coins, {"klassisch", "mitternacht"}, "mitternacht");
        // The comma puts both calls under the if: the old menu is queued for deletion, and the
        // step lets it go before the next one is opened.
        if (menu) menu->queue_free(), step();
        open(c.shop);
        const OutfitMenu::Card& k = card(c.id);
        EXPECT_EQ(k.offer, c.offer);
        EXPECT_EQ(!k.button->disabled, c.enabled);
        if (*c.text) EXPECT_EQ(k.button->text(), c.text);
    }
    // The hint of a priced outfit outside the shop, and the price on its buy button in it.
    give(50);
    menu->queue_free();
    step();
    open(false);
    auto* hint = dynamic_cast<Label*>(card("goldglanz").button->find_child("hint"));
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), "🔒 Kleiderladen: 20 Münzen");
    // The same menu changes from wardrobe to shop without being built again, so open() itself must
    // renew the cards.
    menu->open("shop");
    EXPECT_EQ(card("goldglanz").button->text(), "Kaufen (20)");
    EXPECT_EQ(card("eisprinzessin").button->text(), "Kaufen (25)");
    EXPECT_EQ(menu->info()->text(), "Laden – Münzen: 50");
    EXPECT_EQ(card("corgi").name->text(), "Corgi-Fan  ★") << "an accessory gets its star";
    EXPECT_EQ(card("mitternacht").name->text(), "Mitternacht");
}

TEST_F(OutfitMenuTest, BuyingWithExactlyThePricePaysGivesWearsAndSavesOnce) {
    // Exactly the price, the smallest purse that may buy; the wallet must end at 0.
    give(20);
    st()["story"] = 16;
    OutfitMenu& m = open(true);
    std::vector<std::string> worn;
    m.equipped.connect(m.handle(), [&](const std::string& id) {
        worn.push_back(id);
        EXPECT_EQ(json_str(st(), "outfit", ""), id) << "the state is dressed before the signal";
    });
    m.card("goldglanz")->button->pressed.emit();
    EXPECT_EQ(Game::coin_wallet(st()), 0);
    EXPECT_EQ(json_str(st(), "outfit", ""), "goldglanz");
    EXPECT_TRUE(json_list_has(st()["outfits"], "goldglanz"));
    // Comparing the whole list also proves that the signal came once.
    EXPECT_EQ(worn, std::vector<std::string>{"goldglanz"});
    // The exact list fails on a missing sound, an extra one or another order.
    EXPECT_EQ(out->played, (std::vector<std::string>{"cheer", "coin"}));
    // Charge, outfit and wearing reach the disk together.
    services->saves.flush();
    std::optional<Json> saved = services->saves.load_game();
    ASSERT_TRUE(saved);
    // The purchase is recorded as an amount spent, so wallet and save agree: 20 coins less 20
    // spent leaves 0.
    EXPECT_EQ(json_int(*saved, "spent", 0), 20);
    EXPECT_EQ(json_str(*saved, "outfit", ""), "goldglanz");
    EXPECT_TRUE(json_list_has((*saved)["outfits"], "goldglanz"));
    EXPECT_EQ(m.card("goldglanz")->button->text(), "Angezogen");
    EXPECT_TRUE(m.card("goldglanz")->button->disabled);
    EXPECT_EQ(m.info()->text(), "Laden – Münzen: 0");
}

TEST_F(OutfitMenuTest, RefusedPurchasesChangeNothing) {
    give(19);
    OutfitMenu& m = open(true);
    Json before = st();
    EXPECT_FALSE(m.buy("goldglanz")) << "one coin short";
    EXPECT_FALSE(m.buy("neon")) << "not sold";
    EXPECT_FALSE(m.buy("nichtda")) << "no such outfit";
    st()["bonus"] = 100;
    // The test has just changed the state itself, so the snapshot is taken again before the
    // remaining refusals.
    before = st();
    EXPECT_FALSE(m.buy("klassisch")) << "already owned";
    m.open("wardrobe");
    EXPECT_FALSE(m.buy("goldglanz")) << "only a shop sells";
    EXPECT_EQ(st(), before);
    EXPECT_FALSE(services->saves.load_game());
}

TEST_F(OutfitMenuTest, PuttingOnSavesOnlyAGameThatWasSaved) {
    give(0, {"klassisch", "neon"});
    st()["story"] = 0;
    ASSERT_FALSE(services->saves.load_game());
    OutfitMenu& m = open(false);
    m.card("neon")->button->pressed.emit();
    // Flushing although nothing is expected makes sure that a save still waiting would show up.
    services->saves.flush();
    EXPECT_FALSE(services->saves.load_game()) << "a fresh state at story 0 without a save stays unsaved";
    EXPECT_EQ(json_str(st(), "outfit", ""), "neon");
    // The card that was worn before must offer itself again in the menu that is still open.
    EXPECT_EQ(m.card("klassisch")->offer, OutfitMenu::Offer::PutOn);
    // From story 1 on the game counts as begun, so the same action now writes a save.
    st()["story"] = 1;
    m.card("klassisch")->button->pressed.emit();
    services->saves.flush();
    std::optional<Json> saved = services->saves.load_game();
    ASSERT_TRUE(saved);
    EXPECT_EQ(json_str(*saved, "outfit", ""), "klassisch");
}

TEST_F(OutfitMenuTest, KindSwitchWrapsOverTheOwnedKindsAndNamesThePreview) {
    give(0, {"klassisch", "goldglanz"});
    // "tech" is listed first on purpose: the preview still starts at "orig", so the order comes
    // from the menu and not from the state. With two kinds, one step reaches "tech" and a second
    // wraps back to "orig".
    st()["unlocked"] = {"tech", "orig"};
    OutfitMenu& m = open(false);
    EXPECT_EQ(m.pv_name()->text(), "Pexo – Klassisch");
    m.step_kind(1);
    EXPECT_EQ(m.pv_kind, "tech");
    EXPECT_EQ(m.pv_name()->text(), "Technik-Pexo – Klassisch");
    m.step_kind(1);
    EXPECT_EQ(m.pv_kind, "orig") << "past the last wraps to the first";
    m.step_kind(-1);
    EXPECT_EQ(m.pv_kind, "tech") << "before the first wraps to the last";
    // An outfit that is not owned can still be previewed, and the name line marks it as a preview.
    m.preview("neon");
    EXPECT_EQ(m.pv_name()->text(), "Technik-Pexo – Neon-Nacht (Vorschau)");
    EXPECT_EQ(m.pv_outfit, "neon");
    // A kind no longer owned falls back to orig at the next showing.
    st()["unlocked"] = {"orig"};
    m.refresh();
    EXPECT_EQ(m.pv_kind, "orig");
    EXPECT_EQ(m.pv_outfit, "neon") << "the preview keeps its outfit between refreshes";
    EXPECT_EQ(OutfitMenu::preview_kinds(Json::object()), std::vector<std::string>{"orig"});
    // The kinds come out in the menu's order, not in the order of the state, and "orig" is not
    // added to a list that has other kinds.
    EXPECT_EQ(OutfitMenu::preview_kinds({{"unlocked", {"chaos", "mini", "sport"}}}),
              (std::vector<std::string>{"sport", "mini", "chaos"}));
}

TEST_F(OutfitMenuTest, PreviewDressesTheKindAndStandsOnItsFeet) {
    OutfitMenu& m = open(false);
    OutfitPreview& pv = *m.preview_view();
    // Gives -99 when the material or the parameter is missing, so the comparison fails with a
    // readable number instead of reading through null.
    auto value = [&](const char* name) {
        const Material::Value* v = pv.material() ? pv.material()->param(name) : nullptr;
        return v ? std::get<float>(*v) : -99.0f;
    };
    struct Case {
        const char* kind;
        const char* id;
        const char* shown_id; // the row it falls back to
        const char* frame;
    };
    for (const Case& c : {Case{"tech", "hafenmuetze", "hafenmuetze", "assets/chars/tech_nog/idle0.png"},
                          Case{"tech", "neon", "neon", "assets/chars/tech/idle0.png"},
                          Case{"mini", "gibtsnicht", "klassisch", "assets/chars/mini/idle0.png"}}) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.id);
        pv.show_outfit(c.kind, c.id);
        EXPECT_EQ(pv.outfit, c.shown_id);
        // Holds only if loading the same path again gives an equal texture, so the preview must
        // have loaded exactly this frame.
        EXPECT_EQ(pv.tex, Texture::load(c.frame));
        // The expected values are read from the outfit tables, so tuning a colour there does not
        // break the test.
        const OutfitRow& row = Outfits::row_or_default(c.shown_id);
        ClothBand band = Outfits::cloth(c.kind);
        EXPECT_FLOAT_EQ(value("center"), band.center);
        EXPECT_FLOAT_EQ(value("width"), band.width);
        EXPECT_FLOAT_EQ(value("min_sat"), band.min_sat);
        EXPECT_FLOAT_EQ(value("target"), row.target);
        EXPECT_FLOAT_EQ(value("sat_mul"), row.sat);
        EXPECT_FLOAT_EQ(value("val_mul"), row.val);
    }
    // The power kind fills the height less 40 px; the others keep their size beside her.
    pv.show_outfit("power", "klassisch");
    EXPECT_NEAR(pv.body.size.y, pv.get_size().y - 40, 0.5f);
    // The ground line lies 14 px above the lower edge. In a view 400 px high the body is 360 px
    // tall and the line is at 386; at a zoom of 0.5 the picture would end at 388.
    float feet = pv.get_size().y - 14;
    EXPECT_NEAR(pv.body.end().y, feet + 4 * pv.zoom, 0.5f) << "the picture's bottom sinks 4 picture px";
    // Kept now because the next show_outfit() overwrites the zoom; the smaller kind is measured
    // against it.
    float power_zoom = pv.zoom;
    pv.show_outfit("mini", "klassisch");
    EXPECT_NEAR(pv.zoom, power_zoom * PartyKinds::kind_scale("mini"), 1e-4f);
}

// ---- in play ----

TEST(OutfitInPlay, BoughtAtTheShopAndWornByTheWholeParty) {
    // A plain test without the fixture, so it prepares the drawing context, the viewport and the
    // Gui itself.
    ASSERT_TRUE(gl_context().ok());
    Control::set_viewport_size({1280, 720});
    Gui::reset();
    {
        // The inner block ends the scene first and then the services, both before the panel makers
        // are cleared and the Gui is reset below.
        RunningServices services("pexo_outfitp_");
        // Must come before the scene is built, because its HUD is to show the outfits panel that
        // this registers.
        OutfitMenu::install();
        Json coins = Json::array();
        for (int i = 0; i < 25; ++i)
            coins.push_back("c" + std::to_string(i));
        Json shop = {{"kind", "shop"}, {"id", "outfits"}, {"pos", {600, 640}}, {"label", "Kleiderladen"}};
        // The party starts at x 560 and the shop stands at 600, so it is in reach without walking
        // and three steps are enough to find it.
        PartyScene scene(flat(), Json::array({spawn_at(560, 640), shop}),
                         {{"coins", coins}, {"unlocked", {"orig", "tech"}}, {"story", 16}});
        scene.step(3);
        ASSERT_NE(scene.game->interaction->current.get(), nullptr);
        // The action is held over one whole step, so the game sees it as pressed before it is
        // released.
        scene.press("action");
        scene.step();
        scene.release("action");
        UIManager& hud = *scene.hud;
        ASSERT_EQ(hud.shown_panel(), "outfits");
        auto* menu = dynamic_cast<OutfitMenu*>(hud.outfit_box);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(menu->shop);
        menu->card("goldglanz")->button->pressed.emit();
        scene.step();
        // Checks each member and not only the active one, because the purchase has to dress the
        // whole party.
        for (auto& [kind, h] : scene.game->pexos)
            EXPECT_EQ(h->outfit, "goldglanz") << kind;
        // 25 coins less the price of 20 leaves 5.
        EXPECT_EQ(scene.game->wallet(), 5);
        EXPECT_NE(hud.coin_l->text().find("● 5 "), std::string::npos) << "the counter follows the purchase";
        // A single back request closes the shop. It must not open the pause panel as well, and the
        // tree must run again.
        hud.handle_back();
        EXPECT_FALSE(hud.pause_shown()) << "a shop closes back into the game";
        EXPECT_FALSE(scene.tree.paused);
    }
    UIManager::panel_makers().clear();
    Gui::reset();
}
