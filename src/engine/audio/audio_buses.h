#pragma once
// The mixer's buses: named volumes, each sending to another bus, ending at "Master".

#include <string>
#include <string_view>
#include <vector>

namespace pexo {

// Decibels of a linear gain; 0 (or less) gives -80 dB, the floor of silence.
float linear_to_db(float linear);
// Linear gain of a decibel value; -80 dB and below give 0.
float db_to_linear(float db);

class AudioBuses {
public:
    static constexpr const char* MASTER = "Master";

    // Starts with "Master" alone, at full volume.
    AudioBuses();

    // Adds a bus at full volume sending to `send` (which must exist, else "Master"). False when the name
    // is taken or empty.
    bool add_bus(std::string name, std::string_view send = MASTER);
    bool has_bus(std::string_view name) const;

    // Linear volume 0..1 of the bus itself (not counting where it sends); 0 for an unknown bus.
    float volume(std::string_view name) const;
    // Clamped to 0..1; false for an unknown bus.
    bool set_volume(std::string_view name, float linear);
    float volume_db(std::string_view name) const { return linear_to_db(volume(name)); }
    bool set_volume_db(std::string_view name, float db) { return set_volume(name, db_to_linear(db)); }

    // A muted bus is silent (and so is everything sending through it) but keeps its volume.
    bool set_mute(std::string_view name, bool mute);
    bool is_muted(std::string_view name) const;

    // What a sound on this bus is multiplied by: the product of the volumes along its sends up to
    // "Master", 0 when any of them is muted. An unknown bus plays as "Master".
    float gain(std::string_view name) const;

private:
    struct Bus {
        std::string name;
        std::string send;
        float volume = 1.0f;
        bool mute = false;
    };
    const Bus* _find(std::string_view name) const;
    std::vector<Bus> _buses;
};

} // namespace pexo
