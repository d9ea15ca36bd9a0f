#include "engine/audio/sound.h"

#include <SDL.h>

#include <filesystem>

namespace pexo {

Sound::Sound(std::shared_ptr<const PcmData> pcm, std::string path)
    : _pcm(std::move(pcm)), _path(std::move(path)) {}

bool sound_file_exists(const std::string& path) {
    if (path.empty()) return false;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return false;
    // Through SDL so packaged content (phone builds) is found the same way the loader finds it.
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        SDL_ClearError();
        return false;
    }
    Sint64 size = SDL_RWsize(rw);
    SDL_RWclose(rw);
    return size > 0;
}

} // namespace pexo
