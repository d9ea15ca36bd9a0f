#pragma once
// A loaded sound effect (WAV or Ogg Vorbis, decoded whole into the device format). Cheap to copy:
// copies share the samples.

#include <memory>
#include <string>

#include "engine/audio/pcm_data.h"

namespace pexo {

class Sound {
public:
    Sound() = default;
    Sound(std::shared_ptr<const PcmData> pcm, std::string path = {});

    bool is_valid() const { return _pcm && !_pcm->samples.empty(); }
    // Seconds; 0 for an invalid sound.
    double length() const { return _pcm ? _pcm->length() : 0.0; }
    const std::string& path() const { return _path; }
    const std::shared_ptr<const PcmData>& pcm() const { return _pcm; }

private:
    std::shared_ptr<const PcmData> _pcm;
    std::string _path;
};

// True when a file is readable at the path; logs nothing, so optional sounds can be probed first.
bool sound_file_exists(const std::string& path);

} // namespace pexo
