// SPDX-License-Identifier: MIT
// The scene look table against the backdrop groups' art lists: every landmark
// and prop a scene shows is drawn by its own group's file, and every piece a
// group's file draws is shown somewhere, listed by that group alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <span>

#include "draw/scene_art/groups.hpp"
#include "draw/scene_looks.hpp"
#include "world/types.hpp"

namespace pelko {
namespace {

bool listed(std::span<const ArtFn> art, ArtFn fn) {
    return std::find(art.begin(), art.end(), fn) != art.end();
}

TEST(SceneLooks, LandmarksAndPropsComeFromTheScenesGroup) {
    for (RoomId room = 0; room < room_count; ++room) {
        SCOPED_TRACE(::testing::Message() << "scene " << int(room));
        const SceneLook& look = scene_look(room);
        const std::span<const ArtFn> own = art_of(look.group).art;
        if (look.landmark != nullptr) {
            EXPECT_TRUE(listed(own, look.landmark));
        }
        bool ended = false;  // the props are packed at the front
        for (const ArtFn prop : look.props) {
            if (prop == nullptr) {
                ended = true;
                continue;
            }
            EXPECT_FALSE(ended) << "a prop after an empty slot";
            EXPECT_TRUE(listed(own, prop)) << "a prop of another group";
        }
    }
}

TEST(SceneLooks, EveryPieceOfArtIsShownAndListedOnce) {
    for (const GroupArt& group : group_art) {
        for (std::size_t i = 0; i < group.art.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "group " << int(group.group) << ", piece " << i);
            const ArtFn piece = group.art[i];
            bool shown = false;
            for (RoomId room = 0; room < room_count; ++room) {
                const SceneLook& look = scene_look(room);
                shown |= look.group == group.group &&
                         (look.landmark == piece || listed(look.props, piece));
            }
            EXPECT_TRUE(shown) << "drawn by the group's file but shown in none of its scenes";
            std::size_t seen = 0;
            for (const GroupArt& other : group_art)
                seen +=
                    static_cast<std::size_t>(std::count(other.art.begin(), other.art.end(), piece));
            EXPECT_EQ(seen, 1u);
        }
    }
}

}  // namespace
}  // namespace pelko
