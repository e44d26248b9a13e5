// SPDX-License-Identifier: MIT
// The route driver must fail loudly and precisely: which step, which scene,
// where the hero stands, and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "route.hpp"

namespace pelko::campaign {
namespace {

// Clears look_ahead on a copy, so the gap case can run with the same route but without being held
// back, and must then fail with a lost shell and a Fall instead.
Step without_look_ahead(Step step) {
    step.look_ahead = false;
    return step;
}

TEST(Route, AFailedStepNamesItselfTheSceneThePlaceAndTheReason) {
    // Each case pairs a failing route with the substrings its failure text must contain; every one
    // must appear, in any order.
    struct Case {
        const char* what;
        std::vector<Step> route;
        std::vector<std::string> mentions;
    };
    const std::vector<Case> cases{
        {"a walk into the orchard's high block",
         {walk(14.0f, 6.0f), patient(walk(14.0f, 3.0f), 300)},
         {"step 1 (walk to (14, 3))", "stuck after 300 ticks", "scene 0 \"THE ORCHARD\"",
          "0.0000, 4.5000)"}},
        {"a walk into the broken crossing's gap, held back",
         {go(Facing::Right, 1), walk_z_first(10.0f, 4.0f, "into the gap")},
         {"step 1 (walk to (10, 4) [into the gap])", "stuck after 2400 ticks",
          "scene 1 \"THE BROKEN CROSSING\"", "held back: Fall in scene 1"}},
        {"the same walk without the look-ahead",
         {go(Facing::Right, 1), without_look_ahead(walk_z_first(10.0f, 4.0f))},
         {"step 1", "lost a shell", "Fall in scene 1"}},
        {"an exit that leads elsewhere",
         {walk(9.0f, 6.0f), go(Facing::Back, 5)},
         {"step 1 (go Back to scene 5)", "arrived in scene 3 instead"}},
        {"taking what is not there", {take(Item::Oil)}, {"step 0", "expected to carry Oil"}},
    };
    for (const Case& c : cases) {
        // Tags any failed expectation with the case's description, so a missing word points back
        // to its case.
        SCOPED_TRACE(c.what);
        Game game;
        // A fresh Game per case, with nullptr passed as the observer; only the result's completed
        // flag and failure text are checked.
        const RouteResult result = run_route(game, c.route, nullptr);
        EXPECT_FALSE(result.completed);
        for (const std::string& word : c.mentions)
            EXPECT_NE(result.failure.find(word), std::string::npos)
                << "missing \"" << word << "\" in: " << result.failure;
    }
}

TEST(Route, TheDriverOnlyPressesWhatAPlayerCan) {
    // Two presses of the same edge never come on consecutive ticks, and every
    // tick the driver runs on the game reaches the observer.
    const std::vector<Step> route{walk(6.0f, 6.0f),    take(Item::Crowbar), select(Item::Crowbar),
                                  jump(Facing::Right), walk(3.0f, 6.0f),    drop(Item::Crowbar)};
    Game game;
    // Holds the previous tick's actions; a press set both here and now would mean the same edge on
    // consecutive ticks.
    Actions last;
    int ticks = 0;
    const RouteResult result =
        run_route(game, route, [&](const Game&, const Actions& actions, const Game&) {
            EXPECT_FALSE(actions.use_pressed && last.use_pressed) << "tick " << ticks;
            EXPECT_FALSE(actions.rotate_pressed && last.rotate_pressed) << "tick " << ticks;
            EXPECT_FALSE(actions.jump_pressed && last.jump_pressed) << "tick " << ticks;
            last = actions;
            // Counts observer calls; after the run it must equal result.ticks, so no tick the
            // driver runs can skip the observer.
            ++ticks;
        });
    EXPECT_TRUE(result.completed) << result.failure;
    EXPECT_EQ(result.ticks, static_cast<uint64_t>(ticks));
    // The crowbar taken at (6, 6) and dropped after walking to (3, 6) leaves the satchel empty and
    // is the newest floor object, at x 3.
    EXPECT_TRUE(game.satchel.empty());
    EXPECT_EQ(game.floor_objects.back().item, Item::Crowbar);
    EXPECT_EQ(game.floor_objects.back().pos.x, 3.0f);
}

}  // namespace
}  // namespace pelko::campaign
