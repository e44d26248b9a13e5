// SPDX-License-Identifier: MIT
// Every text a finished frame draws still reads in that frame: each lit pixel
// of its glyphs in its colour, every other pixel of its glyph boxes in another
// colour. Over every scene as the campaign preview stages it, the storm coast
// through a whole storm, and the belfry duel; then the marks' places: clear
// of the residents, of the well mouth, and never over the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagnostics/duel_previews.hpp"
#include "draw/actors.hpp"
#include "draw/frame_memory.hpp"
#include "draw/pad_hint.hpp"
#include "draw/play_frame.hpp"
#include "draw/render_snapshot.hpp"
#include "draw/scene_parts.hpp"
#include "raster/font.hpp"
#include "raster/primitives.hpp"
#include "raster/projection.hpp"
#include "sim/start_states.hpp"
#include "sprites/hero.hpp"
#include "title/title.hpp"
#include "world/geometry.hpp"
#include "world/rooms.hpp"

namespace pelko {
namespace {

// ---- Reading a text back out of a frame ----

// One finished frame, the texts drawn into it, and the hero with his shadow
// drawn alone where he stands in it (0 where he is not, his colour with bit
// 24 set where he is, so that his black outline and shadow count).
struct Page {
    Framebuffer frame;
    std::vector<DrawnText> texts;
    Framebuffer hero;
    Framebuffer scratch;  // kept blank between uses
};

// Draws the play frame of `game` into `page`, whose buffers are reused.
const Page& play_page(Page& page, FrameMemory& memory, const Game& game) {
    page.texts.clear();
    {
        const TextRecord record(page.texts);
        draw_play_frame(page.frame, memory, game);
    }
    Framebuffer& alone = page.scratch;
    std::fill(alone.pixels.begin(), alone.pixels.end(), 0x123456u);  // a colour nothing draws
    std::fill(alone.depth.begin(), alone.depth.end(), -std::numeric_limits<float>::infinity());
    draw_scene_hero(alone, copy_drawable_state(game));
    for (std::size_t i = 0; i < alone.pixels.size(); ++i)
        page.hero.pixels[i] = alone.pixels[i] == 0x123456u ? 0u : alone.pixels[i] | 1u << 24;
    std::fill(alone.pixels.begin(), alone.pixels.end(), 0u);
    return page;
}

// Why a drawn text does not read, or "" when it does. Its glyph boxes run
// from its first column to the last lit column of its last character, seven
// rows down; pixels off the screen are not looked at. A pixel where the hero
// stands in front of the text is his, not the text's: walking over a floor
// marking hides it for a moment.
std::string unreadable(Page& page, const DrawnText& drawn) {
    const Framebuffer& frame = page.frame;
    Framebuffer& glyphs = page.scratch;
    draw_text(glyphs, drawn.text, drawn.x, drawn.y, 0xFFFFFF);
    const int64_t right = int64_t{drawn.x} + glyph_advance * int64_t(drawn.text.size()) - 2;
    int lost = 0, smudged = 0;
    for (int64_t y = drawn.y; y < int64_t{drawn.y} + glyph_height; ++y) {
        for (int64_t x = drawn.x; x <= right; ++x) {
            if (x < 0 || y < 0 || x >= screen_width || y >= screen_height) continue;
            const auto i = static_cast<std::size_t>(y * screen_width + x);
            const uint32_t hero = page.hero.pixels[i];
            if (hero != 0 && (hero & 0xFFFFFFu) == frame.pixels[i]) continue;
            const bool lit = glyphs.pixels[i] != 0;
            const bool in_colour = frame.pixels[i] == drawn.colour;
            if (lit && !in_colour) ++lost;
            if (!lit && in_colour) ++smudged;
        }
    }
    draw_text(glyphs, drawn.text, drawn.x, drawn.y, 0);  // blank again
    if (lost == 0 && smudged == 0) return "";
    return std::to_string(lost) + " glyph pixels lost, " + std::to_string(smudged) +
           " gap pixels in its colour";
}

// The campaign preview's arrival in a scene: no message, mid-stride at 2 s,
// snorkel on under water.
Game arrival(RoomId room) {
    Game game;
    warp_to_room(game, room);
    game.message_timer = 0.0f;
    game.clock = 2.0f;
    if (is_underwater(room)) game.satchel.push_back(Item::Snorkel);
    return game;
}

// ---- Texts crossed for a moment ----

// Texts on the belfry floor that the duel rolls over for a moment: the bolt's
// scorch and the wave's front and drips cross the runes' numbers as they
// pass. The bell's name stands on a plate and always reads.
const std::set<std::pair<std::string, std::string>> crossed_in_passing{
    {"duel", "1"},
    {"duel", "2"},
    {"duel", "3"},
};

struct Verdicts {
    std::map<std::pair<std::string, std::string>, std::string> failures;  // first reason
    Page page;
    void look_at(const std::string& group, FrameMemory& memory, const Game& game) {
        play_page(page, memory, game);
        judge(group);
    }
    // The texts recorded for `page.frame`, in that frame.
    void judge(const std::string& group) {
        for (const DrawnText& drawn : page.texts) {
            if (drawn.dithered) continue;  // a see-through pass draws half of it by rule
            const std::string why = unreadable(page, drawn);
            if (why.empty()) continue;
            failures.emplace(
                std::make_pair(group, drawn.text),
                why + " at (" + std::to_string(drawn.x) + ", " + std::to_string(drawn.y) + ")");
        }
    }
};

void expect_all_read(const Verdicts& verdicts) {
    for (const auto& [key, why] : verdicts.failures) {
        if (crossed_in_passing.contains(key)) continue;
        ADD_FAILURE() << key.first << ": \"" << key.second << "\" does not read: " << why;
    }
}

std::string scene_group(RoomId room) {
    return "scene " + std::to_string(room);
}

TEST(Legibility, EveryTextReadsInEveryScene) {
    Verdicts verdicts;
    FrameMemory memory;
    for (RoomId room = 0; room < room_count; ++room) {
        Game game = arrival(room);
        verdicts.look_at(scene_group(room), memory, game);
        if (room == crossing_room) {
            game.bridge_mended = true;
            verdicts.look_at(scene_group(room), memory, game);
        }
    }
    // The well prised open: its mouth turns dark.
    Game well = arrival(3);
    well.story_flags |= flag_bit(StoryFlag::WellOpened);
    well.well_opened = true;
    verdicts.look_at(scene_group(3), memory, well);
    expect_all_read(verdicts);
}

TEST(Legibility, EveryTextReadsThroughTheStorm) {
    Verdicts verdicts;
    FrameMemory memory;
    const PreviewFrameWriter look = [&](const Game& game, const std::string&) -> Status {
        verdicts.look_at("storm " + scene_group(game.room), memory, game);
        return success();
    };
    std::ostringstream out;
    ASSERT_FALSE(weather_preview(out, look).has_value());
    expect_all_read(verdicts);
}

TEST(Legibility, EveryTextReadsThroughTheDuel) {
    Verdicts verdicts;
    FrameMemory memory;
    const PreviewFrameWriter look = [&](const Game& game, const std::string&) -> Status {
        verdicts.look_at("duel", memory, game);
        return success();
    };
    std::ostringstream out;
    ASSERT_FALSE(boss_preview(out, look).has_value());
    expect_all_read(verdicts);
}

// The title with and without its keyboard guide, and with a pad in use its
// hint strip and guide panel over the plain title. The strip and the panel are
// opaque on purpose: a title text wholly under one of them is put away, not
// garbled; one partly under one would not read and fails.
// A rectangle of the screen; a text lies wholly inside it or not.
struct Box {
    int32_t x, y, w, h;
    bool holds(const DrawnText& t) const {
        const int32_t width = glyph_advance * static_cast<int32_t>(t.text.size());
        return t.x >= x && t.y >= y && t.x + width <= x + w && t.y + glyph_height <= y + h;
    }
};

TEST(Legibility, EveryTextReadsOnTheTitle) {
    const Box strip{12, 216, 360, 10}, panel{36, 78, 310, 103};  // the pad's, on the title
    struct Case {
        std::string group;
        bool guide_shown;
        std::optional<PadContext> pad;
    };
    const std::array<Case, 4> cases{{{"title", false, std::nullopt},
                                     {"title guide", true, std::nullopt},
                                     {"title pad", false, PadContext::Title},
                                     {"title pad controls", false, PadContext::TitleControls}}};
    Verdicts verdicts;
    std::fill(verdicts.page.hero.pixels.begin(), verdicts.page.hero.pixels.end(), 0u);
    std::size_t put_away = 0;
    for (const Case& c : cases) {
        for (const float time : {0.0f, 2.5f, 7.1f, 30.0f}) {
            Framebuffer& fb = verdicts.page.frame;
            std::vector<DrawnText>& texts = verdicts.page.texts;
            texts.clear();
            std::optional<TextRecord> record(std::in_place, texts);
            draw_title(fb, time, c.guide_shown, 30, false);
            if (c.pad) {
                const auto under_pad = [&](const DrawnText& t) {
                    return strip.holds(t) || (c.pad == PadContext::TitleControls && panel.holds(t));
                };
                const std::size_t before = texts.size();
                std::erase_if(texts, under_pad);
                put_away += before - texts.size();
                draw_pad_hint(fb, *c.pad);
            }
            record.reset();
            verdicts.judge(c.group);
        }
    }
    expect_all_read(verdicts);
    EXPECT_GT(put_away, 0u);  // the pad's strip does stand over the title's own line
}

// The pause panel's own texts, its heading and the line naming the key that
// goes on, with the keyboard's controls and, with a pad in use, under the
// pad's guide, resume line and strip (the panel's texts wholly under those
// are put away). The scene's texts, drawn before the panel, are not its own.
TEST(Legibility, ThePausePanelReadsWithTheKeyboardAndWithAPad) {
    const Box guide{36, 78, 310, 103}, resume{35, 70, 315, 8};
    Verdicts verdicts;
    std::fill(verdicts.page.hero.pixels.begin(), verdicts.page.hero.pixels.end(), 0u);
    std::set<std::string> read;
    for (const bool pad : {false, true}) {
        const std::string group = pad ? "paused with a pad" : "paused";
        Framebuffer& fb = verdicts.page.frame;
        std::vector<DrawnText>& texts = verdicts.page.texts;
        texts.clear();
        std::optional<TextRecord> record(std::in_place, texts);
        FrameMemory scene_memory;
        draw_play_frame(fb, scene_memory, arrival(0));
        const std::size_t scene_texts = texts.size();
        FrameMemory memory;
        texts.clear();
        draw_play_frame(fb, memory, arrival(0), {.paused = true});
        texts.erase(texts.begin(), texts.begin() + static_cast<std::ptrdiff_t>(scene_texts));
        std::erase_if(
            texts, [&](const DrawnText& t) { return pad && (guide.holds(t) || resume.holds(t)); });
        if (pad) draw_pad_hint(fb, PadContext::Paused);
        record.reset();
        for (const DrawnText& t : texts) read.insert(t.text);
        verdicts.judge(group);
    }
    expect_all_read(verdicts);
    EXPECT_TRUE(read.contains("PAUSED"));
    EXPECT_TRUE(read.contains("PRESS P TO GO ON"));
    EXPECT_TRUE(read.contains("PRESS START TO GO ON"));
}

// ---- Where the marks stand ----

// The plate under an exit label ("^04") or a puzzle hint ("?"), from what was drawn.
struct Plate {
    int32_t left, top, right, bottom;  // inclusive
};
enum class Marks : uint8_t { Hints, HintsAndLabels };
std::vector<Plate> mark_plates(const Page& page, Marks marks = Marks::HintsAndLabels) {
    std::vector<Plate> plates;
    for (const DrawnText& drawn : page.texts) {
        const std::string& t = drawn.text;
        const bool hint = t == "?" && drawn.colour == 0xFFFFFF;
        const bool label = marks == Marks::HintsAndLabels && t.size() == 3 &&
                           std::string("<>^V").find(t[0]) != std::string::npos &&
                           std::isdigit(static_cast<unsigned char>(t[1])) &&
                           std::isdigit(static_cast<unsigned char>(t[2]));
        if (!hint && !label) continue;
        const int32_t width = hint ? 7 : 20;
        plates.push_back({drawn.x - 1, drawn.y - 1, drawn.x - 2 + width, drawn.y + 7});
    }
    return plates;
}

// How many of the lit pixels of `alone` (a thing drawn by itself) lie under a plate.
int under_plates(const Framebuffer& alone, const std::vector<Plate>& plates) {
    int count = 0;
    for (const Plate& p : plates) {
        for (int32_t y = std::max(p.top, 0); y <= std::min(p.bottom, screen_height - 1); ++y) {
            for (int32_t x = std::max(p.left, 0); x <= std::min(p.right, screen_width - 1); ++x) {
                count += alone.pixels[static_cast<std::size_t>(y * screen_width + x)] != 0;
            }
        }
    }
    return count;
}

class MarksBesideResidents : public ::testing::TestWithParam<RoomId> {};

// A resident stands at the puzzle site of each of these scenes: its hint
// floats clear of head and hat.
TEST_P(MarksBesideResidents, TheHintClearsTheResident) {
    const RoomId room = GetParam();
    FrameMemory memory;
    const Game game = arrival(room);
    Page page;
    play_page(page, memory, game);
    const std::vector<Plate> plates = mark_plates(page, Marks::Hints);
    ASSERT_FALSE(plates.empty());

    Framebuffer resident;
    const ScreenPoint feet = project(resident_spot, room);
    draw_resident(resident, copy_drawable_state(game), feet.x, feet.y);
    EXPECT_EQ(under_plates(resident, plates), 0);
}

INSTANTIATE_TEST_SUITE_P(Scenes, MarksBesideResidents,
                         ::testing::Values(RoomId{7}, RoomId{9}, RoomId{10}, RoomId{12}, RoomId{16},
                                           RoomId{22}, RoomId{24}));

// The well's mouth on its top (centre (178, 108), 12 by 4): water that turns
// dark when the lid is prised. No mark lies on it, and the water shows.
TEST(MarksBesideTheWell, TheWellMouthShows) {
    Framebuffer mouth;
    fill_ellipse(mouth, 178, 108, 12, 4, 0xFFFFFF);
    FrameMemory memory;
    for (const bool opened : {false, true}) {
        Game game = arrival(3);
        if (opened) {
            game.story_flags |= flag_bit(StoryFlag::WellOpened);
            game.well_opened = true;
        }
        Page page;
        play_page(page, memory, game);
        EXPECT_EQ(under_plates(mouth, mark_plates(page)), 0) << "opened " << opened;
        if (opened) continue;
        int water = 0, total = 0;
        for (std::size_t i = 0; i < mouth.pixels.size(); ++i) {
            if (mouth.pixels[i] == 0) continue;
            ++total;
            water += page.frame.pixels[i] == 0x00FFFF;
        }
        EXPECT_GE(water * 10, total * 6) << water << " of " << total << " mouth pixels show water";
    }
}

// The hero standing at a back exit, where its label would stand: every pixel
// of his sprite (outline and body) shows in its own colour in the finished
// frame, the label moved off him.
struct HeroAtLabel {
    RoomId room;
    float x, z;
};
class HeroBeforeMarks : public ::testing::TestWithParam<HeroAtLabel> {};

TEST_P(HeroBeforeMarks, HisPixelsAllShow) {
    const HeroAtLabel at = GetParam();
    Game game = arrival(at.room);
    game.hero.pos = {at.x, 0.0f, at.z};
    FrameMemory memory;
    Page page;
    play_page(page, memory, game);

    Framebuffer sprite;
    std::fill(sprite.pixels.begin(), sprite.pixels.end(), 0x123456u);  // a colour nothing draws
    const ScreenPoint feet = project(game.hero.pos, at.room);
    draw_hero(sprite, copy_drawable_state(game), feet.x, feet.y);
    // The back exit's label, where it stands when he is not in its way.
    const ScreenPoint label = exit_label_place(at.room, Facing::Back);
    const MarkPlate p = mark_plate("^00", label.x, label.y);
    int under_label = 0, hidden = 0;
    for (int32_t y = p.y; y < p.y + p.h; ++y) {
        for (int32_t x = p.x; x < p.x + p.w; ++x)
            under_label +=
                sprite.pixels[static_cast<std::size_t>(y * screen_width + x)] == 0xFFFFFFu;
    }
    ASSERT_GT(under_label, 0) << "the case puts his body where the label stands";
    for (std::size_t i = 0; i < sprite.pixels.size(); ++i) {
        if (sprite.pixels[i] != 0x123456u && page.frame.pixels[i] != sprite.pixels[i]) ++hidden;
    }
    EXPECT_EQ(hidden, 0);
}

INSTANTIATE_TEST_SUITE_P(BackExits, HeroBeforeMarks,
                         ::testing::Values(HeroAtLabel{.room = 0, .x = 10.0f, .z = 0.4f},
                                           HeroAtLabel{.room = 3, .x = 7.5f, .z = 0.4f},
                                           HeroAtLabel{.room = 6, .x = 10.0f, .z = 0.4f}),
                         [](const ::testing::TestParamInfo<HeroAtLabel>& info) {
                             return "scene_" + std::to_string(info.param.room);
                         });

// ---- Marks drawn whole ----

// A mark of the scene: an exit label ("^04", "<", "JUMP"), or a hint's
// question mark; each stands on its own plate.
bool is_mark(const DrawnText& t, RoomId room) {
    const std::string& s = t.text;
    if (s == "?") return t.colour == 0xFFFFFF;
    // Labels are cyan, or magenta while their exit is shut.
    if (t.colour != 0x00FFFF && t.colour != 0xFF00FF) return false;
    const bool arrow = std::string("<>^V").find(s.empty() ? ' ' : s[0]) != std::string::npos;
    if (s.size() == 3 && arrow && std::isdigit(static_cast<unsigned char>(s[1])) &&
        std::isdigit(static_cast<unsigned char>(s[2])))
        return true;
    return is_side_on(room) && (s == "JUMP" || (s.size() == 1 && arrow));
}

// How many pixels of a mark's plate are not its own: a glyph pixel out of its
// colour, or a pixel of the plate around the glyphs that is not black.
int plate_pixels_lost(Page& page, const DrawnText& drawn) {
    Framebuffer& glyphs = page.scratch;
    draw_text(glyphs, drawn.text, drawn.x, drawn.y, 0xFFFFFF);
    const MarkPlate p = mark_plate(drawn.text, drawn.x, drawn.y);
    int lost = 0;
    for (int32_t y = std::max(p.y, 0); y < std::min(p.y + p.h, screen_height); ++y) {
        for (int32_t x = std::max(p.x, 0); x < std::min(p.x + p.w, screen_width); ++x) {
            const auto i = static_cast<std::size_t>(y * screen_width + x);
            const uint32_t want = glyphs.pixels[i] != 0 ? drawn.colour : 0u;
            lost += page.frame.pixels[i] != want;
        }
    }
    draw_text(glyphs, drawn.text, drawn.x, drawn.y, 0);  // blank again
    return lost;
}

// Where the sweep stands the hero in a scene: over the floor of a depth scene
// on whatever is under him (floor, block, stone), along a side-on floor, and
// on every side-on door's threshold.
std::vector<Pos> hero_places(RoomId room, uint32_t story_flags) {
    std::vector<Pos> places;
    if (is_side_on(room)) {
        const float z = side_on_z;
        for (float x = 0.5f; x <= 18.0f; x += 0.75f) places.push_back({x, 0.0f, z});
        for (const Door& door : doors())
            if (door.room == room) places.push_back({door.x, door.y, z});
        return places;
    }
    for (float z = 0.4f; z < scene_depth; z += 1.3f) {
        for (float x = 0.5f; x < scene_width; x += 1.0f) {
            const float y = ground_height(room, x, z, 50.0f, story_flags, false, 2.0f);
            if (y >= 0.0f) places.push_back({x, y, z});
        }
    }
    return places;
}

// For every scene and the hero anywhere in it, at two moments: every mark is
// drawn whole, its plate's every pixel black or its text, or not at all. One
// the hero would cover is moved clear of him or left out, never cut round him.
TEST(MarksWhole, NoMarkIsEverDrawnInPart) {
    FrameMemory memory;
    Page page;
    std::map<std::pair<RoomId, std::string>, std::string> failures;  // the first of each
    std::size_t marks = 0;
    for (RoomId room = 0; room < room_count; ++room) {
        for (const float clock : {2.0f, 2.45f}) {
            Game game = arrival(room);
            game.clock = clock;
            for (const Pos at : hero_places(room, game.story_flags)) {
                game.hero.pos = at;
                play_page(page, memory, game);
                for (const DrawnText& drawn : page.texts) {
                    if (!is_mark(drawn, room)) continue;
                    ++marks;
                    const int lost = plate_pixels_lost(page, drawn);
                    if (lost == 0) continue;
                    std::ostringstream why;
                    why << lost << " plate pixels lost with the hero at (" << at.x << ", " << at.y
                        << ", " << at.z << "), clock " << clock;
                    failures.emplace(std::make_pair(room, drawn.text), why.str());
                }
            }
        }
    }
    EXPECT_GT(marks, 0u);
    for (const auto& [key, why] : failures)
        ADD_FAILURE() << "scene " << key.first << ": \"" << key.second << "\" " << why;
}

}  // namespace
}  // namespace pelko
