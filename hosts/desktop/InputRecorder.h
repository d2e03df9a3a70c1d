// --record FILE: writes a run's input in the --input format, so that
// `plinkzar --input FILE` replays the run exactly. The file opens with how
// the run was made (seed, size, the development scene), then holds one line
// per input, each with its frame: every touch and key the engine's
// dispatcher was asked to deliver, whoever made it (the window, a script,
// the autoplayer; the dispatcher's observer shows them all), and the host's
// other events (background, foreground, focus_lost, host reports,
// overlays). It closes with the run's length ("frames N").
//
// Touch positions are written as fractions of the frame with the digits a
// double needs, so the replay's fraction times the frame size gives back the
// very same float point: a replayed touch lands where the recorded one did
// to the last bit. Each
// line is flushed as it is written: a run that crashes leaves its input up
// to the crash (without the closing length; give --frames to replay it).
#pragma once

#include "InputScript.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {
struct DispatchedInput;
}

namespace desktop {

class InputRecorder {
public:
    InputRecorder() = default;
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    /// Creates (or empties) the file and writes how the run is made. False
    /// with a message when it cannot be written.
    bool open(const std::string& path, uint64_t seed, int width, int height, bool dev,
              std::string& error);
    bool isOpen() const { return file_ != nullptr; }

    /// The frame the next lines belong to.
    void setFrame(int64_t frame) { frame_ = frame; }
    /// A touch or key the dispatcher was asked to deliver.
    void observe(const engine::DispatchedInput& input);
    /// A host event that is not a touch or key (background, foreground,
    /// focus_lost, host, overlay); others are ignored.
    void record(const InputCommand& command);
    /// Writes the run's length and closes the file.
    void finish(int64_t framesRun);

    /// The text of the fraction of `size` that `value` is, from 0 to 1,
    /// such that parsing it back as a double, multiplying by size and
    /// rounding to float gives `value` exactly.
    static std::string exactFraction(float value, int size);

private:
    void line(const std::string& text);

    std::FILE* file_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    int64_t frame_ = 0;
};

} // namespace desktop
