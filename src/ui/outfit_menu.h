#pragma once
// The outfit panel: a card for each of the 15 outfits (put on, buy in shop mode, or how a locked one
// is earned) beside a large preview of one party kind wearing the chosen outfit. Outfits dress the
// whole party. Everything it changes lives in the game state and is saved at once.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json_read.h"
#include "engine/signal.h"
#include "ui/screen_panel.h"

namespace pexo {

class GridContainer;
class Label;
class Material;
class ScrollContainer;
class TapButton;
class Texture;

// One kind standing in an outfit, bobbing gently over a shadow, with the accessory behind and over it.
class OutfitPreview : public Control {
public:
    OutfitPreview();

    std::string kind = "orig";
    std::string outfit = "klassisch";
    std::shared_ptr<Texture> tex;
    // The picture's rectangle inside the preview, and its zoom from picture pixels.
    Rect2 body;
    float zoom = 0.0f;
    float t = 0.0f;

    // An id without a row shows "klassisch".
    void show_outfit(const std::string& k, const std::string& id);
    const Material* material() const { return mat_.get(); }

    void ready() override;
    void process(float dt) override;

protected:
    void _draw(Canvas& canvas) override;
    void _resized() override;

private:
    void _layout();
    float _zoom0() const;
    Vec2 _feet() const;

    std::shared_ptr<Material> mat_;
};

class OutfitMenu : public ScreenPanel {
public:
    static constexpr std::array<std::string_view, 6> PREVIEW_ORDER{"orig",  "tech", "sport",
                                                                   "power", "mini", "chaos"};
    static constexpr const char* SHOP_INFO = "Laden – Münzen: %d";
    static constexpr const char* WARDROBE_INFO = "Outfits gelten für das ganze Pexo-Team.";
    static constexpr const char* BUY = "Kaufen (%d)";
    static constexpr const char* PREVIEW_MARK = " (Vorschau)";

    // What an outfit's card offers.
    enum class Offer { Worn, PutOn, Buy, Locked };
    struct Card {
        std::string id;
        Offer offer = Offer::Locked;
        TapButton* button = nullptr;
        Label* name = nullptr;
    };

    OutfitMenu();

    // Registers the menu as the HUD's "outfits" panel: it dresses the HUD's game state, and putting
    // an outfit on re-dresses the party.
    static void install();

    bool shop = false;
    // The game state it reads and changes; null: the running services'.
    Json* state = nullptr;
    std::string pv_kind = "orig";
    std::string pv_outfit;

    // After the state's outfit is set and before the save.
    Signal<const std::string&> equipped;

    void refresh() override;
    void open(std::string_view mode) override;
    void ready() override;

    // The offer of one outfit for the owned list, the worn one and the mode.
    static Offer offer_for(std::string_view id, const Json& owned, std::string_view current, bool shop);
    // The owned kinds the preview can show, in preview order; ["orig"] when none.
    static std::vector<std::string> preview_kinds(const Json& state);

    void put_on(const std::string& id);
    // Refuses (false, nothing changed) outside shop mode, for an outfit not for sale or owned, or
    // when the coins fall short.
    bool buy(const std::string& id);
    void step_kind(int d);
    void preview(const std::string& id);

    const std::vector<Card>& cards() const { return cards_; }
    const Card* card(std::string_view id) const;
    Label* info() const { return info_; }
    Label* pv_name() const { return pv_name_; }
    OutfitPreview* preview_view() const { return preview_; }
    TapButton* close_button() const { return close_; }

private:
    Json& _state();
    void _card(const std::string& id, const Json& owned, const std::string& current, int money);
    void _save();

    Label* info_ = nullptr;
    Label* pv_name_ = nullptr;
    OutfitPreview* preview_ = nullptr;
    TapButton* close_ = nullptr;
    ScrollContainer* scroll_ = nullptr;
    GridContainer* grid_ = nullptr;
    std::vector<Card> cards_;
    Json own_ = Json::object();
};

} // namespace pexo
