/*
 * Owns one voice id of the server from construction to destruction and keeps the settings to play
 * it with. Bus and volume changes are passed on at once, while sound, pitch and loop wait here for
 * the next `play`, which hands over everything together.
 */
#include "engine/audio/audio_player.h"

#include "engine/audio/audio_server.h"

namespace pexo {

AudioPlayer::AudioPlayer(AudioServer& server, std::string bus)
    : _server(server), _voice(server.acquire_voice()), _bus(std::move(bus)) {}

AudioPlayer::~AudioPlayer() {
    _server.release_voice(_voice);
}

bool AudioPlayer::play() {
    return _server.play_voice(_voice, _sound, _pitch, _loop, _bus, _volume_db);
}

void AudioPlayer::stop() {
    _server.stop_voice(_voice);
}

bool AudioPlayer::is_playing() const {
    return _server.voice_playing(_voice);
}

void AudioPlayer::set_bus(std::string bus) {
    _bus = std::move(bus);
    _server.set_voice_bus(_voice, _bus);
}

void AudioPlayer::set_volume_db(float db) {
    _volume_db = db;
    _server.set_voice_volume_db(_voice, db);
}

uint64_t AudioPlayer::started_order() const {
    return _server.voice_started(_voice);
}

} // namespace pexo
