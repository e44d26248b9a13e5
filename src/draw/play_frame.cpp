#include "draw/play_frame.hpp"

#include "draw/scene.hpp"

namespace pelko {

// The pixel-sync hold arrives with the play-frame work; until then the live state is drawn.
RenderSnapshot make_render_snapshot(Framebuffer&, const Game& game) {
    return copy_drawable_state(game);
}

RenderSnapshot clone_snapshot(const RenderSnapshot& snapshot) {
    return snapshot;
}

void draw_play_frame(Framebuffer& fb, const Game& game, bool, bool) {
    compose_scene(fb, make_render_snapshot(fb, game));
}

}  // namespace pelko
