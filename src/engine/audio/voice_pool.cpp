/*
 * Builds its players once and never adds or removes any, so an index returned by play() stays
 * valid for the pool's life. play() picks a player, loads it with the sound, pitch and volume,
 * then starts it.
 */
#include "engine/audio/voice_pool.h"

#include <algorithm>

namespace pexo {

VoicePool::VoicePool(AudioServer& server, std::string bus, int voices, WhenBusy when_busy)
    : _when_busy(when_busy) {
    // At least one player is made even for 0 or less, because the takeover in play() starts from
    // player 0.
    for (int i = 0; i < std::max(1, voices); ++i)
        _players.push_back(std::make_unique<AudioPlayer>(server, bus));
}

int VoicePool::play(const Sound& sound, float pitch, float volume_db) {
    if (!sound.is_valid()) return -1;
    int pick = -1;
    for (int i = 0; i < size() && pick < 0; ++i)
        if (!_players[size_t(i)]->is_playing()) pick = i;
    if (pick < 0) {
        if (_when_busy == WhenBusy::drop) return -1;
        pick = 0;
        // Start orders 7, 4, 9 pick index 1; a tie keeps the lower index.
        for (int i = 1; i < size(); ++i)
            if (_players[size_t(i)]->started_order() < _players[size_t(pick)]->started_order()) pick = i;
    }
    AudioPlayer& p = *_players[size_t(pick)];
    p.set_sound(sound);
    p.set_pitch_scale(pitch);
    p.set_volume_db(volume_db);
    return p.play() ? pick : -1;
}

void VoicePool::stop_all() {
    for (auto& p : _players)
        p->stop();
}

int VoicePool::playing_count() const {
    return int(
        std::count_if(_players.begin(), _players.end(), [](const auto& p) { return p->is_playing(); }));
}

} // namespace pexo
