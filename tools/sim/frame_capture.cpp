/*
 * Writes chosen frames of the shared canvas as numbered PNG files into one directory. Open creates
 * the directory, Frame is then called with each frame's number, and Finish reports the total and
 * whether all writes succeeded. The first failed write stops capturing for good, so its error is
 * printed once.
 */
#include "sim/frame_capture.h"

#include <filesystem>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <utility>

#include "render/canvas.h"
#include "render/draw.h"
#include "render/image.h"

namespace {

std::string CapturePath(const std::string& dir, int frame) {
    std::ostringstream path;
    // Frame 42 becomes frame-000042.png; the padding keeps names in frame order up to 999999.
    path << dir << "/frame-" << std::setw(6) << std::setfill('0') << frame << ".png";
    return path.str();
}

}  // namespace

std::optional<FrameCapture> FrameCapture::Open(const SimOptions& options, std::ostream& errors) {
    const std::string& dir = options.captureDir.value();
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error) {
        errors << "vantel-sim: cannot create \"" << dir << "\": " << error.message() << "\n";
        return std::nullopt;
    }
    return FrameCapture(dir, options.captureEvery, options.captureFrames);
}

void FrameCapture::Frame(int frame, std::ostream& errors) {
    if (failed_ || !Chosen(frame)) return;
    const std::string path = CapturePath(dir_, frame);
    if (render::writePngFile(render::canvas().snapshot(), path)) {
        ++captured_;
    } else {
        errors << "vantel-sim: cannot write \"" << path << "\"\n";
        failed_ = true;
    }
}

bool FrameCapture::Finish(std::vector<std::string>& wrote) const {
    // Files written before a failure are still reported, even though the result is then false.
    if (captured_ > 0) {
        wrote.push_back(std::to_string(captured_) + (captured_ == 1 ? " PNG file" : " PNG files") +
                        " to " + dir_);
    }
    return !failed_;
}

bool FrameCapture::Chosen(int frame) const {
    const bool all = every_ == 0 && frames_.empty();
    // The test for a positive interval comes first and keeps the remainder from dividing by zero.
    // The choices add up: an interval of 10 with frame 7 listed takes 7, 10, 20 and so on.
    const bool every = every_ > 0 && frame % every_ == 0;
    return all || every || frames_.contains(frame);
}
