/*
 * Looks up rectangles, transforms, cover names and fit pairs in one shared JSON table. table()
 * reads the file on first use unless set_table() came first, and the lookups walk down its nested
 * keys with child(). A missing key or malformed value on the way ends as nullopt.
 */
#include "game/acc_anchors.h"

#include <array>
#include <cmath>

#include "engine/files.h"

namespace pexo {

namespace {

Json& slot() {
    static Json t;
    return t;
}

bool& loaded() {
    static bool l = false;
    return l;
}

// Null in gives null out, so calls nest and only the last result needs a check. The pointer refers
// into the parent and is lost when set_table() replaces the table.
const Json* child(const Json* j, std::string_view key) {
    if (!j || !j->is_object()) return nullptr;
    auto it = j->find(std::string(key));
    return it == j->end() ? nullptr : &*it;
}

// n finite numbers, or none.
template <size_t N> std::optional<std::array<float, N>> numbers(const Json* j) {
    if (!j || !j->is_array() || j->size() != N) return std::nullopt;
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) {
        if (!(*j)[i].is_number()) return std::nullopt;
        out[i] = static_cast<float>((*j)[i].get<double>());
        // Tested after narrowing: 1e300 is finite as a double but not as a float.
        if (!std::isfinite(out[i])) return std::nullopt;
    }
    return out;
}

} // namespace

const Json& AccAnchors::table() {
    if (!loaded()) {
        // Set before reading, so a missing or broken file leaves an empty table and is not tried
        // again.
        loaded() = true;
        Json t = Json::object();
        if (std::optional<std::string> text = Files::read_file(Files::content_path(PATH))) {
            // With exceptions off, bad JSON comes back as a discarded value, which is not an
            // object.
            Json parsed = Json::parse(*text, nullptr, false);
            if (parsed.is_object()) t = std::move(parsed);
        }
        slot() = std::move(t);
    }
    return slot();
}

void AccAnchors::set_table(Json t) {
    loaded() = true;
    slot() = t.is_object() ? std::move(t) : Json::object();
}

std::optional<Rect2> AccAnchors::rect(std::string_view kind, std::string_view acc, bool back) {
    const Json* e = child(child(child(&table(), "RECT"), kind), acc);
    auto r = numbers<4>(child(e, back ? "back" : "front"));
    if (!r) return std::nullopt;
    return Rect2{(*r)[0], (*r)[1], (*r)[2], (*r)[3]};
}

std::optional<Transform2D> AccAnchors::frame(std::string_view kind, std::string_view frame_name) {
    auto f = numbers<6>(child(child(child(&table(), "FRAMES"), kind), frame_name));
    if (!f) return std::nullopt;
    Transform2D t;
    t.x = {(*f)[0], (*f)[1]};
    t.y = {(*f)[2], (*f)[3]};
    t.origin = {(*f)[4], (*f)[5]};
    return t;
}

std::optional<std::string> AccAnchors::cover(std::string_view kind, std::string_view frame_name) {
    const Json* c = child(child(child(&table(), "COVER"), kind), frame_name);
    if (!c || !c->is_string()) return std::nullopt;
    return c->get<std::string>();
}

std::optional<Vec2> AccAnchors::cover_fit(std::string_view kind, std::string_view frame_name,
                                          std::string_view acc) {
    const Json* k = child(child(&table(), "COVER_FIT"), kind);
    std::string named = std::string(frame_name) + "@" + std::string(acc);
    // The key "idle@hat" is tried before plain "idle", which also serves when the first is
    // malformed.
    auto f = numbers<2>(child(k, named));
    if (!f) f = numbers<2>(child(k, frame_name));
    if (!f) return std::nullopt;
    return Vec2{(*f)[0], (*f)[1]};
}

} // namespace pexo
