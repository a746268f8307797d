// The busiest frame's drawing calls, recorded from the game's own Draw.
#pragma once

#include "peak_game.h"
#include "render/draw_recording.h"
#include "render/image.h"

// What the game drew at its peak frame.
struct PeakFrameRecording {
    // The canvas the frame loop left after the frame's drawing.
    render::Image shown;
    // The canvas after clearing it and calling the world's Draw once more, as BM_DrawPeakFrame
    // does.
    render::Image redrawn;
    // The calls of that second Draw (not the clear before it), with their images.
    render::DrawRecording calls;
};

PeakFrameRecording RecordPeakFrame(const PeakGame& game);
