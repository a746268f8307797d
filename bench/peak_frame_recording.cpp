/*
 * Replays the game to its peak frame and, while that world still exists, copies the canvas, clears
 * it and draws again with recording on.
 */
#include "peak_frame_recording.h"

#include "render/canvas.h"
#include "render/draw.h"
#include "shell/game_world.h"

PeakFrameRecording RecordPeakFrame(const PeakGame& game) {
    PeakFrameRecording result;
    game.RunToPeak([&] {
        result.shown = render::canvas().snapshot();
        render::clearScreen();
        render::setDrawRecording(&result.calls);
        gameWorld->Draw();
        render::setDrawRecording(nullptr);
        result.redrawn = render::canvas().snapshot();
    });
    return result;
}
