#pragma once
// Where accessories sit on the party's pictures: the rectangle of each accessory on a kind's idle0
// picture, the head transform of every frame relative to idle0, and the frames on which a carried
// crate covers the head. The numbers come with the character pictures (assets/chars/acc_anchors.json)
// and are read once for the whole run.

#include <optional>
#include <string>
#include <string_view>

#include "core/json_read.h"
#include "engine/math.h"

namespace pexo {

class AccAnchors {
public:
    static constexpr const char* PATH = "assets/chars/acc_anchors.json";

    // The front or back rectangle of the accessory on the kind's idle0 picture, in its pixels.
    static std::optional<Rect2> rect(std::string_view kind, std::string_view acc, bool back);
    // The frame's head transform relative to idle0; none when the table does not list the frame.
    static std::optional<Transform2D> frame(std::string_view kind, std::string_view frame);
    // The picture that covers the head on that frame, when one does.
    static std::optional<std::string> cover(std::string_view kind, std::string_view frame);
    // [downward shift px, height factor] for an accessory on a covered frame; "frame@acc" wins.
    static std::optional<Vec2> cover_fit(std::string_view kind, std::string_view frame, std::string_view acc);

    // The whole table; an empty object when the file is missing or damaged.
    static const Json& table();
    // Replaces the table (tests).
    static void set_table(Json t);
};

} // namespace pexo
