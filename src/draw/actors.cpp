#include "draw/actors.hpp"

namespace pelko {

// The actors arrive with their own work; until then these draw nothing.
void draw_scene_hero(Framebuffer&, const RenderSnapshot&) {}
bool hero_visible(const RenderSnapshot& snapshot) {
    return snapshot.life != LifeState::Down;
}
void draw_object(Framebuffer&, Item, float, float, float, RoomId) {}
void draw_item_icon(Framebuffer&, Item, int32_t, int32_t) {}
void draw_coin(Framebuffer&, float, float, float, RoomId, float) {}
std::vector<ActorSnapshot> snapshot_actors(Framebuffer&, RoomId, float) {
    return {};
}
void draw_actor(Framebuffer&, const ActorSnapshot&, RoomId, const RenderSnapshot&) {}
void draw_resident(Framebuffer&, const RenderSnapshot&, int32_t, int32_t) {}
bool has_resident(RoomId room) {
    return room == 7 || room == 9 || room == 10 || room == 12 || room == 16 || room == 22 ||
           room == 24;
}
void draw_bell(Framebuffer&, const RenderSnapshot&) {}

}  // namespace pelko
