// SPDX-License-Identifier: MIT
// FrameMemory: what the drawing of play frames keeps beside the Framebuffer
// from one frame to the next: the pixel-sync setting with its hold, the scene
// kept while the hero is down, and the traces of faces and trees. Owned by
// whoever owns the Framebuffer and passed by reference to what uses it. The
// hold and the kept scene are part of what a frame shows; the traces never
// change a pixel.
#pragma once

#include <optional>

#include "draw/scene_art/tree_traces.hpp"
#include "draw/scene_cache.hpp"
#include "draw/sync_hold.hpp"
#include "raster/face_memo.hpp"

namespace pelko {

struct FrameMemory {
    bool pixel_sync = true;  // pixel sync mode ("SPECCY PIXEL SYNC: ON")
    SyncHold sync_hold;
    std::optional<SceneCache> scene_cache;
    FaceMemo faces;
    TreeTraces trees;

    void set_pixel_sync(bool on) {  // every change empties the hold
        pixel_sync = on;
        sync_hold = SyncHold{};
    }
};

}  // namespace pelko
