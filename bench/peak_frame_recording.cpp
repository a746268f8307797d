#include "peak_frame_recording.h"

#include "platform/canvas.h"
#include "shell/game_world.h"

PeakFrameRecording RecordPeakFrame(const PeakGame& game) {
    PeakFrameRecording result;
    game.RunToPeak([&] {
        result.shown = platform::canvas().snapshot();
        platform::clearScreen();
        platform::setDrawRecording(&result.calls);
        gameWorld->Draw();
        platform::setDrawRecording(nullptr);
        result.redrawn = platform::canvas().snapshot();
    });
    return result;
}
