/*
 * Holds the buses in a flat list, looked up by name, and multiplies volumes along the sends to get
 * what a sound is scaled by. The constructor puts "Master" in first, and it is the one bus with an
 * empty send, which is where the walk in `gain` ends.
 */
#include "engine/audio/audio_buses.h"

#include <algorithm>
#include <cmath>

namespace pexo {

namespace {
constexpr float SILENT_DB = -80.0f;
}

float linear_to_db(float linear) {
    // Written as a negated test so that NaN also lands on the floor.
    if (!(linear > 0.0f)) return SILENT_DB;
    return std::max(SILENT_DB, 20.0f * std::log10(linear));
}

float db_to_linear(float db) {
    if (!(db > SILENT_DB)) return 0.0f;
    return std::pow(10.0f, db / 20.0f);
}

AudioBuses::AudioBuses() {
    _buses.push_back({MASTER, "", 1.0f, false});
}

bool AudioBuses::add_bus(std::string name, std::string_view send) {
    if (name.empty() || has_bus(name)) return false;
    // The new bus is not in the list yet, so one that names itself as its send goes to "Master"
    // instead of forming a loop.
    std::string to = has_bus(send) ? std::string(send) : std::string(MASTER);
    _buses.push_back({std::move(name), std::move(to), 1.0f, false});
    return true;
}

bool AudioBuses::has_bus(std::string_view name) const {
    return _find(name) != nullptr;
}

float AudioBuses::volume(std::string_view name) const {
    const Bus* b = _find(name);
    return b ? b->volume : 0.0f;
}

bool AudioBuses::set_volume(std::string_view name, float linear) {
    auto it = std::find_if(_buses.begin(), _buses.end(), [&](const Bus& b) { return b.name == name; });
    if (it == _buses.end()) return false;
    // `std::clamp` would let NaN through, and it would then spoil every product in `gain`; NaN and
    // infinities become silence.
    it->volume = std::isfinite(linear) ? std::clamp(linear, 0.0f, 1.0f) : 0.0f;
    return true;
}

bool AudioBuses::set_mute(std::string_view name, bool mute) {
    auto it = std::find_if(_buses.begin(), _buses.end(), [&](const Bus& b) { return b.name == name; });
    if (it == _buses.end()) return false;
    it->mute = mute;
    return true;
}

bool AudioBuses::is_muted(std::string_view name) const {
    const Bus* b = _find(name);
    return b && b->mute;
}

float AudioBuses::gain(std::string_view name) const {
    const Bus* b = _find(name);
    if (!b) b = _find(MASTER);
    float g = 1.0f;
    // Sends only point at buses added earlier, so this walk ends; the bound is a guard all the same.
    for (size_t hops = 0; b && hops <= _buses.size(); ++hops) {
        // A bus at 0.5 sending to "Master" at 0.8 gives 0.4.
        g *= b->mute ? 0.0f : b->volume;
        b = b->send.empty() ? nullptr : _find(b->send);
    }
    return g;
}

const AudioBuses::Bus* AudioBuses::_find(std::string_view name) const {
    for (const Bus& b : _buses)
        if (b.name == name) return &b;
    return nullptr;
}

} // namespace pexo
