#pragma once
// Named looks per control type: style boxes, colours, font sizes, constants and icons.
// A control asks its own overrides first, then the nearest theme up the tree, then the defaults.

#include "engine/math.h"
#include "engine/ui/style_box.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace pexo {

class Texture;

class Theme {
public:
    using Key = std::pair<std::string, std::string>;
    // Lookups compare without building strings.
    using View = std::pair<std::string_view, std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            return View{a.first, a.second} < View{b.first, b.second};
        }
    }; // (control type, item name)

    int default_font_size = 0; // 0: not set here
    // The font file for text under this theme; empty: not set here.
    std::string font_path;

    void set_stylebox(const std::string& type, const std::string& name, StyleBoxRef s) {
        styles_[{type, name}] = std::move(s);
    }
    void set_color(const std::string& type, const std::string& name, Color c) { colors_[{type, name}] = c; }
    void set_font_size(const std::string& type, const std::string& name, int s) { sizes_[{type, name}] = s; }
    void set_constant(const std::string& type, const std::string& name, float v) {
        consts_[{type, name}] = v;
    }
    void set_icon(const std::string& type, const std::string& name, std::shared_ptr<Texture> t) {
        icons_[{type, name}] = Icon{std::move(t), {}};
    }
    // A picture made on first use, so a theme can be built before there is a drawing context.
    void set_icon_factory(const std::string& type, const std::string& name,
                          std::function<std::shared_ptr<Texture>()> make) {
        icons_[{type, name}] = Icon{nullptr, std::move(make)};
    }

    const StyleBoxRef* stylebox(std::string_view type, std::string_view name) const {
        return find(styles_, type, name);
    }
    const Color* color(std::string_view type, std::string_view name) const {
        return find(colors_, type, name);
    }
    const int* font_size(std::string_view type, std::string_view name) const {
        return find(sizes_, type, name);
    }
    const float* constant(std::string_view type, std::string_view name) const {
        return find(consts_, type, name);
    }
    // Null when not set here or when its factory made nothing.
    std::shared_ptr<Texture> icon(std::string_view type, std::string_view name) const {
        auto it = icons_.find(View{type, name});
        if (it == icons_.end()) return nullptr;
        if (!it->second.tex && it->second.make) it->second.tex = it->second.make();
        return it->second.tex;
    }
    bool has_icon(std::string_view type, std::string_view name) const {
        return icons_.find(View{type, name}) != icons_.end();
    }

private:
    template <class M>
    static const typename M::mapped_type* find(const M& m, std::string_view t, std::string_view n) {
        auto it = m.find(View{t, n});
        return it == m.end() ? nullptr : &it->second;
    }

    std::map<Key, StyleBoxRef, KeyLess> styles_;
    std::map<Key, Color, KeyLess> colors_;
    std::map<Key, int, KeyLess> sizes_;
    std::map<Key, float, KeyLess> consts_;
    struct Icon {
        mutable std::shared_ptr<Texture> tex;
        std::function<std::shared_ptr<Texture>()> make;
    };
    std::map<Key, Icon, KeyLess> icons_;
};

using ThemeRef = std::shared_ptr<Theme>;

} // namespace pexo
