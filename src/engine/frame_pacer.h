#pragma once
// Keeps a windowed loop at the display's rate when the swap itself does not wait (no vsync on a
// virtual display or some drivers): each frame gets a deadline one period after the last, and the
// loop sleeps until it. A swap that waits keeps the loop at or below the rate, and the pacer never
// sleeps; a loop that fell behind starts counting afresh instead of racing to catch up.

namespace pexo {

class FramePacer {
public:
    static constexpr double DEFAULT_HZ = 60.0;

    // Display refresh in Hz; 0 or less means unknown (DEFAULT_HZ).
    void set_rate(double hz) { period_ = 1.0 / (hz > 0 ? hz : DEFAULT_HZ); }
    double period() const { return period_; }

    // Seconds to sleep before the next frame starts, called when a frame ends at `now` (steady seconds).
    double wait(double now);

private:
    double period_ = 1.0 / DEFAULT_HZ;
    double deadline_ = -1.0;
};

} // namespace pexo
