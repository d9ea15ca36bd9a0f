#pragma once
// A fixed set of effect players on one bus. A sound goes to the first idle player; when all are busy
// it either takes over the one started longest ago or is dropped.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_player.h"

namespace pexo {

class VoicePool {
public:
    static constexpr int DEFAULT_VOICES = 10;
    enum class WhenBusy { steal_oldest, drop };

    VoicePool(AudioServer& server, std::string bus, int voices = DEFAULT_VOICES,
              WhenBusy when_busy = WhenBusy::steal_oldest);

    // Plays the sound at the pitch and volume. The index of the player used, or -1 when the sound is
    // invalid or dropped because every player is busy.
    int play(const Sound& sound, float pitch = 1.0f, float volume_db = 0.0f);
    void stop_all();

    int size() const { return int(_players.size()); }
    int playing_count() const;
    AudioPlayer& player(int index) { return *_players[size_t(index)]; }
    void set_when_busy(WhenBusy when_busy) { _when_busy = when_busy; }

private:
    std::vector<std::unique_ptr<AudioPlayer>> _players;
    WhenBusy _when_busy;
};

} // namespace pexo
