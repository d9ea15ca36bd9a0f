#pragma once
// The version the game shows in the menu footer and on the credits picture.

namespace pexo {

inline constexpr const char* APP_VERSION = "0.9.0";

} // namespace pexo
