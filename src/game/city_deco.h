#pragma once
// The market square's decoration, growing with the city stage: pennant strings, flowers, flags,
// gifts, light bulbs and fireworks, plus one flower garland for every garland the party has hung.
// Built anew whenever the stage or the garlands change; nothing here collides.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"

namespace pexo {

class Texture;

class Rng;

class CityDeco : public Node {
public:
    static constexpr float T = 64.0f;
    static constexpr float GROUND = 640.0f; // the square's ground line
    static constexpr int STRING_POINTS = 17;
    static constexpr float BURST_LIFE = 1.4f;

    CityDeco();

    int stage = 0;    // 0..4, set before entering the tree
    int garlands = 0; // 0..4, set before entering the tree
    float t = 0.0f;

    struct Burst {
        Vec2 p;
        float t = 0.0f;
        Color c;
    };
    std::vector<Burst> bursts;

    // A hanging string of pennants or garland flowers.
    struct String {
        float x0, x1, y, sag;
        int n;
        bool garland;
    };
    // A picture-sized item standing with its bottom centre on `foot`.
    struct Item {
        std::string kind; // "flowers", "flag", "gift_red", "gift_blue", "gift_green"
        Vec2 foot;
        float h;
        bool flip = false;
    };
    struct Bulb {
        Vec2 p;
        int tile;
    };
    struct Layout {
        std::vector<String> strings;
        std::vector<Item> items;
        std::vector<Bulb> bulbs;
    };
    static Layout layout(int stage, int garlands);

    // The string's line: STRING_POINTS points from x0 to x1, sagging `sag` in the middle.
    static std::vector<Vec2> string_points(const String& s);
    // Where item i of n hangs on the string.
    static Vec2 hang_point(const String& s, int i);

    // Fireworks draw from this generator; the shared one when unset.
    Rng* rng = nullptr;

    void enter_tree() override;
    void process(float dt) override;
    void draw(Canvas& canvas) override;

private:
    // The picture of an item, pennant, bulb or garland flower by name; null when missing.
    const std::shared_ptr<Texture>& _pic(const std::string& name) const;

    Layout layout_;
    std::map<std::string, std::shared_ptr<Texture>> pics_;
};

} // namespace pexo
