// The input-script parser, and a parsed script fed frame by frame into the input seam.

#include "engine/input.h"
#include "engine/log.h"
#include "engine/runner.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace pexo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_log_quiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Parsed<std::vector<ScriptEvent>> p = Runner::parse_script(text, "fuzz.txt");
    if (!p.value) {
        if (p.error.size() > 400) std::abort(); // echoes are cut
        return 0;
    }
    int64_t last = 0;
    for (const ScriptEvent& e : *p.value) {
        // Equal frame numbers pass, since several events may share a frame. Because `last` starts
        // at 0, a negative first frame aborts too.
        if (e.frame < last) std::abort(); // sorted
        last = e.frame;
    }
    Input input;
    for (const char* a : {"jump", "left", "right", "action"})
        input.add_action(a);
    // The events are moved out here, so `last` had to be collected before this line.
    Runner runner({}, std::move(*p.value), "fuzz.txt");
    if (!runner.check_actions(input).empty()) return 0;
    // Frames 0 to 7 run in order, then one call jumps to the last event's frame, so a huge frame
    // number costs no long loop.
    for (int64_t f = 0; f < 8; ++f)
        runner.apply_frame(f, input);
    runner.apply_frame(last, input);
    return 0;
}
