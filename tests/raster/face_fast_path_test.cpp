// SPDX-License-Identifier: MIT
// The fast path of fill_face and its memo against the face rule taken pixel
// by pixel (fill_face_per_pixel): the same colours, depths and measure counts
// to the bit, whatever the face and the drawing state, whether a face is walked
// afresh or applied from what the memo kept of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>

#include "raster/face_memo.hpp"
#include "raster/primitives.hpp"
#include "support/xorshift.hpp"
#include "world/bit_cast.hpp"

namespace pelko {
namespace {

// fill_face walks row spans and blocks of pixels; fill_face_per_pixel applies
// the rule pixel by pixel over the bounding box. They must agree to the bit on
// colours, depths and measure counts, whatever the face and the drawing state.
class FaceSource {
  public:
    explicit FaceSource(uint32_t seed) : numbers_(seed) {}
    uint32_t next() { return numbers_.next(); }
    // A float in [low, high) on a grid of 1/64, or any float of that range.
    float between(float low, float high, bool on_grid) {
        const float unit = float(next() >> 8) / 16777216.0f;
        const float value = low + (high - low) * unit;
        return on_grid ? std::round(value * 64.0f) / 64.0f : value;
    }

  private:
    test::XorShift32 numbers_;
};

struct FaceScale {
    const char* name;
    float low, high;  // world coordinates
    bool on_grid;
    int faces;
};

// Drawing state before the face: a depth plane to test against, dither,
// measure mode over a hero mask.
enum class FaceState { Fresh, Deep, Dithered, Measuring };

void prepare(Framebuffer& fb, FaceState state, FaceSource& source, FigureMask& figure,
             CoverCount& count) {
    if (state == FaceState::Deep || state == FaceState::Measuring) {
        // Depths around the faces' own, so that ties and near ties occur.
        for (size_t i = 0; i < fb.depth.size(); i += 1 + source.next() % 3) {
            fb.depth[i] = float(int(source.next() % 48)) / 4.0f - 1.0f;
            fb.pixels[i] = source.next() & 0xFFFFFF;
        }
    }
    fb.dither = state == FaceState::Dithered;
    if (state == FaceState::Measuring) {
        for (uint8_t& cell : figure.cells) cell = uint8_t(source.next() % 3);
        figure.x = int32_t(source.next() % 400) - 10;
        figure.y = int32_t(source.next() % 240);
        figure.rows = 1 + int32_t(source.next() % 24);
        figure.depth = source.between(0.0f, 10.0f, true);
        count = CoverCount{.figure = &figure};
        fb.measure = &count;
    }
}

// A copy of a measuring framebuffer counts the same figure into a tally of its own.
void count_apart(Framebuffer& copy, CoverCount& count) {
    if (copy.measure == nullptr) return;
    count = CoverCount{.figure = copy.measure->figure};
    copy.measure = &count;
}

TEST(FillFace, RowSpansMatchThePerPixelRuleToTheBit) {
    constexpr std::array<FaceScale, 5> scales{{
        {"scene units on a grid", -2.0f, 20.0f, true, 40},
        {"scene units", -2.0f, 20.0f, false, 40},
        {"tiny slivers", 5.0f, 5.6f, false, 40},
        {"beyond the screen", -60.0f, 80.0f, false, 16},
        {"huge, drawn by the plain rule", -3.0e5f, 3.0e5f, false, 4},
    }};
    constexpr std::array<FaceState, 4> states{FaceState::Fresh, FaceState::Deep,
                                              FaceState::Dithered, FaceState::Measuring};
    FaceSource source(0x2545F491u);
    int faces = 0, drawn = 0;
    auto fast = std::make_unique<Framebuffer>();
    auto plain = std::make_unique<Framebuffer>();
    auto before = std::make_unique<Framebuffer>();
    for (const FaceScale& scale : scales) {
        for (int n = 0; n < scale.faces; ++n) {
            Triangle face;
            for (Pos& p : face) {
                p = {source.between(scale.low, scale.high, scale.on_grid),
                     source.between(scale.low, scale.high, scale.on_grid) / 4.0f,
                     source.between(scale.low, scale.high, scale.on_grid) / 2.0f};
            }
            // Every fourth face lies flat or stands upright, as the scenes' faces do.
            if (n % 4 == 1) face[1].y = face[2].y = face[0].y;
            if (n % 4 == 2) face[1].z = face[2].z = face[0].z;
            if (n % 4 == 3) face[1].x = face[0].x;
            const auto pattern = static_cast<FacePattern>(n % 5);
            const float bias = n % 3 == 0 ? 0.0f : 0.015f;
            const uint32_t colour = source.next() & 0xFFFFFF;
            for (const FaceState state : states) {
                SCOPED_TRACE(testing::Message()
                             << scale.name << " face " << n << " state " << int(state));
                clear_scene(*before);
                FigureMask figure;
                CoverCount before_count, fast_count, plain_count;
                FaceSource fill(source.next());
                prepare(*before, state, fill, figure, before_count);
                *fast = *before;
                *plain = *before;
                count_apart(*fast, fast_count);
                count_apart(*plain, plain_count);
                FaceMemo fresh;  // each face walked afresh
                fill_face(*fast, fresh, face, colour, pattern, bias);
                fill_face_per_pixel(*plain, face, colour, pattern, bias);
                ASSERT_EQ(fast->pixels, plain->pixels);
                ASSERT_EQ(0, std::memcmp(fast->depth.data(), plain->depth.data(),
                                         fast->depth.size() * sizeof(float)));
                ASSERT_EQ(fast_count.covered, plain_count.covered);
                EXPECT_FALSE(fast->draw_depth.has_value());
                ++faces;
                drawn += fast_count.covered > 0 || fast->pixels != before->pixels;
            }
        }
    }
    EXPECT_GT(drawn, faces / 4);  // the cases draw, they do not just agree on nothing
}

// The scene's own faces: floors, blocks and shadows at every depth and height
// the tables use, in halves of a unit, including the clipped rows 33 and 216.
TEST(FillFace, SceneFacesMatchThePerPixelRule) {
    constexpr std::array<FacePattern, 5> patterns{FacePattern::Speckled, FacePattern::Tiled,
                                                  FacePattern::BricksX, FacePattern::BricksZ,
                                                  FacePattern::Shadow};
    int compared = 0;
    auto fast = std::make_unique<Framebuffer>();
    auto plain = std::make_unique<Framebuffer>();
    FaceMemo memo;
    for (const float x : {-1.0f, 5.0f, 11.5f, 15.7f}) {
        for (const float z : {-0.5f, 3.0f, 7.75f}) {
            for (const float top : {-1.0f, 0.0f, 1.2f, 7.5f}) {
                const Pos a{x, top, z}, b{x + 4.3f, top, z}, c{x + 4.3f, top, z + 2.4f},
                    d{x, top, z + 2.4f}, e{x, top - 2.0f, z};
                for (const Triangle& face :
                     {Triangle{a, b, c}, Triangle{a, c, d}, Triangle{a, b, e}, Triangle{a, d, e}}) {
                    for (const FacePattern pattern : patterns) {
                        clear_scene(*fast);
                        clear_scene(*plain);
                        fill_face(*fast, memo, face, 0xFFFF00, pattern, 0.02f);
                        fill_face_per_pixel(*plain, face, 0xFFFF00, pattern, 0.02f);
                        ASSERT_EQ(fast->pixels, plain->pixels) << x << "," << z << "," << top;
                        ASSERT_EQ(0, std::memcmp(fast->depth.data(), plain->depth.data(),
                                                 fast->depth.size() * sizeof(float)));
                        ++compared;
                    }
                }
            }
        }
    }
    EXPECT_EQ(compared, 4 * 3 * 4 * 4 * 5);
}

// The floor and the blocks are the same faces every frame, so fill_face keeps
// what a face draws once it has seen it twice. What comes back from that
// memo must be what the rule draws on whatever the planes and the state hold.
TEST(FillFace, AFaceDrawnAgainMatchesThePerPixelRule) {
    const Triangle floor_half{Pos{0, 0, 0}, Pos{18, 0, 0}, Pos{18, 0, 10}};
    const Triangle wall{Pos{3.5f, 2.0f, 4.0f}, Pos{7.25f, 2.0f, 4.0f}, Pos{7.25f, -1.0f, 4.0f}};
    const Triangle shadow{Pos{2.3f, 0.01f, 3.35f}, Pos{9.3f, 0.01f, 3.35f},
                          Pos{9.3f, 0.01f, 6.35f}};
    struct Case {
        Triangle face;
        FacePattern pattern;
        float bias;
    };
    const std::array<Case, 5> cases{{{floor_half, FacePattern::Speckled, 0.0f},
                                     {floor_half, FacePattern::Tiled, 0.0f},
                                     {wall, FacePattern::BricksX, 0.0f},
                                     {wall, FacePattern::BricksZ, 0.0f},
                                     {shadow, FacePattern::Shadow, 0.02f}}};
    constexpr std::array<FaceState, 4> states{FaceState::Fresh, FaceState::Deep,
                                              FaceState::Dithered, FaceState::Measuring};
    FaceSource source(0x9E3779B9u);
    auto repeated = std::make_unique<Framebuffer>();
    auto plain = std::make_unique<Framebuffer>();
    FaceMemo memo;  // kept throughout
    for (const Case& c : cases) {
        for (int round = 0; round < 3; ++round) {
            for (const FaceState state : states) {
                SCOPED_TRACE(testing::Message() << "pattern " << int(c.pattern) << " round "
                                                << round << " state " << int(state));
                clear_scene(*plain);
                FigureMask figure;
                CoverCount plain_count, repeated_count;
                FaceSource fill(source.next());
                prepare(*plain, state, fill, figure, plain_count);
                *repeated = *plain;
                count_apart(*repeated, repeated_count);
                fill_face(*repeated, memo, c.face, 0x00CD00, c.pattern, c.bias);
                fill_face_per_pixel(*plain, c.face, 0x00CD00, c.pattern, c.bias);
                ASSERT_EQ(repeated->pixels, plain->pixels);
                ASSERT_EQ(0, std::memcmp(repeated->depth.data(), plain->depth.data(),
                                         plain->depth.size() * sizeof(float)));
                ASSERT_EQ(repeated_count.covered, plain_count.covered);
            }
        }
    }
    EXPECT_EQ(memo.traces.size(), cases.size());  // every face came from its trace
}

// ---- The memo's bookkeeping ----

// Draws `face` with the memo and by the plain rule, each into a framebuffer
// prepared for `state`, and expects the same planes and counts to the bit.
void expect_drawn_by_the_rule(FaceMemo& memo, const Triangle& face, uint32_t colour,
                              FacePattern pattern, float bias, FaceState state, uint32_t seed) {
    auto plain = std::make_unique<Framebuffer>();
    FaceSource fill(seed);
    FigureMask figure;
    CoverCount plain_count, kept_count;
    prepare(*plain, state, fill, figure, plain_count);
    auto kept = std::make_unique<Framebuffer>(*plain);
    count_apart(*kept, kept_count);
    fill_face(*kept, memo, face, colour, pattern, bias);
    fill_face_per_pixel(*plain, face, colour, pattern, bias);
    ASSERT_EQ(kept->pixels, plain->pixels);
    ASSERT_EQ(0, std::memcmp(kept->depth.data(), plain->depth.data(),
                             plain->depth.size() * sizeof(float)));
    ASSERT_EQ(kept_count.covered, plain_count.covered);
}

// The pixels the memo says it keeps are the pixels of its traces.
int64_t traced_pixels(const FaceMemo& memo) {
    int64_t sum = 0;
    for (const auto& [hash, trace] : memo.traces) sum += static_cast<int64_t>(trace.colours.size());
    return sum;
}

// The biases of the faces the memo holds traces of (a trace's key ends with its bias).
std::set<float> kept_biases(const FaceMemo& memo) {
    std::set<float> biases;
    for (const auto& [hash, trace] : memo.traces)
        biases.insert(pelko::bit_cast<float>(trace.key[11]));
    return biases;
}

// Two faces whose keys share a hash: the memo holds the trace of the one it
// met first and must never hand it out for the other. A true collision of the
// 64-bit hash is not to be found by searching, so the test relabels the kept
// trace as another face's (another colour in its key, its colours scribbled
// over) and draws the first face again.
TEST(FaceMemo, ATraceKeptUnderTheHashForAnotherFaceIsNeverApplied) {
    const Triangle floor_half{Pos{0, 0, 0}, Pos{18, 0, 0}, Pos{18, 0, 10}};
    FaceMemo memo;
    auto fb = std::make_unique<Framebuffer>();
    for (int sighting = 0; sighting < 2; ++sighting)
        fill_face(*fb, memo, floor_half, 0x00CD00, FacePattern::Tiled, 0.0f);
    ASSERT_EQ(memo.traces.size(), 1u);
    FaceTrace& other = memo.traces.begin()->second;
    other.key[9] ^= 0x000100u;
    std::fill(other.colours.begin(), other.colours.end(), 0x123456u);
    const FaceTrace before = other;

    uint32_t seed = 0x51ED270Bu;
    for (const FaceState state : {FaceState::Fresh, FaceState::Deep, FaceState::Dithered}) {
        SCOPED_TRACE(int(state));
        expect_drawn_by_the_rule(memo, floor_half, 0x00CD00, FacePattern::Tiled, 0.0f, state,
                                 seed++);
    }
    // The other face's trace stays as it was: neither applied nor replaced.
    ASSERT_EQ(memo.traces.size(), 1u);
    EXPECT_EQ(memo.traces.begin()->second.key, before.key);
    EXPECT_EQ(memo.traces.begin()->second.colours, before.colours);
}

// Past its pixel budget the memo lets the least recently used faces go, and a
// face it let go is walked afresh when it comes again. Every face here is the
// same floor under a bias of its own, so every trace has the same size.
TEST(FaceMemo, PastItsPixelBudgetTheLeastRecentlyUsedFacesGo) {
    const Triangle floor_half{Pos{0, 0, 0}, Pos{18, 0, 0}, Pos{18, 0, 10}};
    const auto bias_of = [](int face) { return 0.001f * static_cast<float>(face); };
    const auto draw_twice = [](Framebuffer& fb, FaceMemo& memo, const Triangle& face, float bias) {
        for (int sighting = 0; sighting < 2; ++sighting)
            fill_face(fb, memo, face, 0x00CD00, FacePattern::Tiled, bias);
    };
    FaceMemo memo;
    auto fb = std::make_unique<Framebuffer>();
    draw_twice(*fb, memo, floor_half, bias_of(0));
    ASSERT_EQ(memo.traces.size(), 1u);
    const int64_t one = memo.pixels;
    const auto fit = static_cast<int>(face_memo_pixel_budget / one);  // traces within the budget
    ASSERT_GE(fit, 4);

    // Faces 1 .. fit + 2 in turn; face 0 is drawn again after each, so it stays in use.
    for (int face = 1; face <= fit + 2; ++face) {
        draw_twice(*fb, memo, floor_half, bias_of(face));
        fill_face(*fb, memo, floor_half, 0x00CD00, FacePattern::Tiled, bias_of(0));
        ASSERT_LE(memo.pixels, face_memo_pixel_budget) << face;
        ASSERT_EQ(memo.pixels, traced_pixels(memo)) << face;
    }
    std::set<float> expected{bias_of(0)};
    for (int face = 4; face <= fit + 2; ++face) expected.insert(bias_of(face));
    EXPECT_EQ(kept_biases(memo), expected);  // faces 1, 2 and 3 went, oldest first

    uint32_t seed = 0x2F6B1A93u;
    for (const int face : {1, 0, fit + 2}) {
        SCOPED_TRACE(face);
        expect_drawn_by_the_rule(memo, floor_half, 0x00CD00, FacePattern::Tiled, bias_of(face),
                                 FaceState::Deep, seed++);
    }
}

// Past its count of faces the memo lets the least recently used go too, even
// while their pixels would fit.
TEST(FaceMemo, PastItsFaceLimitTheLeastRecentlyUsedFacesGo) {
    const Triangle small{Pos{8.0f, 0, 5.0f}, Pos{8.5f, 0, 5.0f}, Pos{8.5f, 0, 5.5f}};
    const auto bias_of = [](int face) { return static_cast<float>(face) / 65536.0f; };
    const int faces = static_cast<int>(face_memo_trace_limit) + 3;
    FaceMemo memo;
    auto fb = std::make_unique<Framebuffer>();
    for (int face = 0; face < faces; ++face) {
        for (int sighting = 0; sighting < 2; ++sighting)
            fill_face(*fb, memo, small, 0xFFFF00, FacePattern::Speckled, bias_of(face));
    }
    ASSERT_LT(memo.pixels * 2, face_memo_pixel_budget);  // the count, not the budget, decides
    EXPECT_EQ(memo.traces.size(), face_memo_trace_limit);
    EXPECT_EQ(memo.pixels, traced_pixels(memo));
    const std::set<float> kept = kept_biases(memo);
    for (const int face : {0, 1, 2}) EXPECT_FALSE(kept.contains(bias_of(face))) << face;
    for (const int face : {3, 4, faces - 1}) EXPECT_TRUE(kept.contains(bias_of(face))) << face;

    uint32_t seed = 0x7C3A9E15u;
    for (const int face : {0, faces - 1}) {
        SCOPED_TRACE(face);
        expect_drawn_by_the_rule(memo, small, 0xFFFF00, FacePattern::Speckled, bias_of(face),
                                 FaceState::Deep, seed++);
    }
}

}  // namespace
}  // namespace pelko
