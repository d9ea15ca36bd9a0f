#pragma once
// A group of nodes drawn into a picture of their own and shown from it until their look changes: for
// mostly still overlays that would otherwise cost many draw calls every frame. Its children move,
// fade and hide as usual in the tree; what they show is redrawn only when the owner's look key
// changes, the area or the pixel size changes, or invalidate() is called.

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/node.h"

namespace pexo {

class Canvas;
class RenderTarget;

// The kept picture of a node's children: what CachedGroup and CachedControl share.
class ChildPicture {
public:
    ChildPicture();
    ~ChildPicture();

    // The owner's summary of everything the children show; a different key redraws them.
    void set_look(uint64_t key);
    void invalidate() { dirty_ = true; }
    int redraws() const { return redraws_; }
    // Shows the owner's children over `area` of its local space, drawing them first when stale.
    void draw(Node& owner, Canvas& canvas, Rect2 area);

private:
    Rect2 area_;
    uint64_t key_ = 0;
    bool dirty_ = true;
    int redraws_ = 0;
    std::unique_ptr<RenderTarget> target_;
    std::unique_ptr<Canvas> pass_;
};

class CachedGroup : public Node {
public:
    CachedGroup();

    // The part of the group's local space that is kept; what the children draw outside is cut off.
    void set_area(Rect2 r) { area_ = r; }
    Rect2 area() const { return area_; }
    void set_look(uint64_t key) { picture_.set_look(key); }
    void invalidate() { picture_.invalidate(); }
    // How often the children were drawn into the picture.
    int redraws() const { return picture_.redraws(); }

    void draw(Canvas& canvas) override { picture_.draw(*this, canvas, area_); }
    bool draws_children() const override { return true; }

private:
    Rect2 area_;
    ChildPicture picture_;
};

// A new look key: FNV-1a's starting value.
constexpr uint64_t LOOK_SEED = 0xcbf29ce484222325ull;

// Mixes a value into a look key (FNV-1a over its bytes).
template <typename T> uint64_t look_mix(uint64_t key, const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i)
        key = (key ^ p[i]) * 0x100000001b3ull;
    return key;
}

// Mixes a text into a look key, its length first so that texts split differently differ.
inline uint64_t look_mix_text(uint64_t key, std::string_view s) {
    key = look_mix(key, s.size());
    for (char c : s)
        key = look_mix(key, c);
    return key;
}

} // namespace pexo
