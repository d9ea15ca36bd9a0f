#include "engine/frame_pacer.h"

namespace pexo {

double FramePacer::wait(double now) {
    // deadline_ is when the frame now ending was due to start.
    if (deadline_ < 0 || now - deadline_ > period_) {
        // The first frame, or one that ran past its period: the next starts now, with no debt.
        deadline_ = now;
        return 0.0;
    }
    deadline_ += period_;
    double sleep = deadline_ - now;
    return sleep > 0 ? sleep : 0.0;
}

} // namespace pexo
