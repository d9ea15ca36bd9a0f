#pragma once
// The hand-drawn button of the main menu: the big primary tile (continue or start), the plain tiles
// that open the panels and the soft tiles at the foot of the column. It draws its own body and shows
// title, subtitle and icon in child labels; the title shrinks until it fits. Hover brightens the
// tile; the keyboard and pad focus draws a cyan ring around it, so the two never look alike.

#include "ui/tap_button.h"

#include <memory>
#include <string>

namespace pexo {

class Label;
class TextureRect;
class Texture;

class MenuTile : public TapButton {
public:
    static constexpr const char* TITLE_FONT = "assets/fonts/LilitaOne-Regular.ttf";
    static constexpr Color INK{34 / 255.0f, 12 / 255.0f, 52 / 255.0f};
    static constexpr Color YELLOW{1.0f, 205 / 255.0f, 40 / 255.0f};
    static constexpr int MIN_TITLE = 16, MIN_SUB = 14, SUB_SIZE = 22;
    static constexpr Color FOCUS_RING{0.4f, 0.92f, 1.0f};

    static std::unique_ptr<MenuTile> make(const std::string& kind, const std::string& title,
                                          const std::string& sub = "",
                                          std::shared_ptr<Texture> icon = nullptr, int px = 33);

    MenuTile();

    std::string kind = "tile";
    std::string title, sub;
    std::shared_ptr<Texture> icon_tex;
    int base_px = 33;
    int cap_px = 0;
    int fitted_px = 0;
    float hover = 0.0f;
    float glow = 0.0f;

    Label* title_label() const { return title_; }
    Label* sub_label() const { return sub_; }
    // Places the labels and fits the title (and the subtitle) to the tile's width.
    void _layout();

    void ready() override;
    void process(float dt) override;

protected:
    void _draw(Canvas& canvas) override;
    void _resized() override;

private:
    void _hover_to(float to);
    float _text_width(const std::string& text, int px) const;

    Label* title_ = nullptr;
    Label* sub_ = nullptr;
    Label* chevron_ = nullptr;
    TextureRect* icon_ = nullptr;
    Handle<Tween> hover_tween_;
    std::string laid_lang_;
    bool relayout_ = false;
};

} // namespace pexo
