// SPDX-License-Identifier: MIT
#include "main/cli.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "process.hpp"

namespace pelko {
namespace {

namespace fs = std::filesystem;

// Whole text expected on standard output for --help; HelpComesBeforeTheRoomValue compares it in
// full, so any change to the usage lines must be copied here word for word.
const std::string help_text =
    "--boss-demo starts the belfry duel; --boss-preview records a real-input victory.\n"
    "Pelko: Marrowind\n"
    "Arrows/WASD move; Space jumps; Enter takes/uses/drops; Tab rotates.\n"
    "H help; F1 map; F2 pixel sync (default on); F3 story; P pause; M mute; -/+ music volume; R "
    "reset; Esc quit.\n"
    "--snapshot [file.bmp] --room 0..29 --occlusion --lifo --smooth --smoke-test\n"
    "--self-test exercises the opening chapter.\n"
    "--campaign-preview exports all 30 scenes; --motion-preview exports animation frames.\n"
    "--title-preview --hoist-preview --death-preview --weather-preview\n"
    "--ending-demo plays the rescue and credits; --ending-preview exports frames.\n"
    "--ending-smoke-test checks ending controls through SDL.\n";

// Every refused scene value yields this one line: the message passed through error_report's
// quoting, with the range 0..29 matching the 30 scenes.
const std::string room_error = "Error: \"--room must be 0..29\"\n";

// Each test runs the binary in a fresh folder of its own.
class PelkoBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // The folder name joins the process id and the test's name, so two runs of the suite at
        // once, or two tests in one run, never share a folder.
        dir_ = fs::temp_directory_path() /
               ("pelko-cli-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left by an earlier run that stopped before TearDown, so each test starts
        // from an empty folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Each child process starts with dir_ as its working folder, so relative outputs such as
    // artifacts/... land inside the test's own folder and vanish in TearDown.
    testing::ProcessResult run(const std::vector<std::string>& args) {
        return testing::run_process(PELKO_BINARY, args, dir_.string());
    }
    fs::path dir_;
};

// "--room 99" is out of range, yet the run exits 0 with the help text and an empty standard error:
// help is chosen before the scene value is ever checked.
TEST_F(PelkoBinary, HelpComesBeforeTheRoomValue) {
    const auto result = run({"--room", "99", "--help"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, help_text);
    EXPECT_EQ(result.err, "");
}

// The word "developer" refuses the run wherever it stands: after --help, as its own option, or
// after a snapshot path.
TEST_F(PelkoBinary, DeveloperModeIsRefusedEvenAfterHelp) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--help", "developer"}, {"--developer"}, {"--snapshot", "x.bmp", "developer"}}) {
        SCOPED_TRACE(args.back());
        const auto result = run(args);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("Error: \"developer mode is a build-time feature"))
            << result.err;
        // The snapshot file must not appear, so the refusal comes before any snapshot is written.
        EXPECT_FALSE(fs::exists(dir_ / "x.bmp"));
    }
}

TEST_F(PelkoBinary, InvalidRoomValuesAreRefused) {
    // The cases are a missing value, a negative, one past the last scene, letters, a lone plus, an
    // empty string, a doubled plus, a number past the 64-bit unsigned range, and a leading space.
    const std::array<std::vector<std::string>, 9> cases{{
        {"--room"},
        {"--room", "-1"},
        {"--room", "30"},
        {"--room", "abc"},
        {"--room", "+"},
        {"--room", ""},
        {"--room", "++7"},
        {"--room", "18446744073709551616"},
        {"--room", " 7"},
    }};
    for (const auto& args : cases) {
        // Names the value in a failure, or "(missing)" when --room is the last argument.
        SCOPED_TRACE(args.size() > 1 ? args[1] : "(missing)");
        const auto result = run(args);
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.err, room_error);
    }
}

// The campaign preview also outranks the bad scene value; story-3.bmp is checked as one sample of
// the exported files.
TEST_F(PelkoBinary, PreviewsComeBeforeTheRoomValue) {
    const auto result = run({"--room", "99", "--campaign-preview"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out,
              "Wrote 30 scenes, repaired crossing, map and story journal to artifacts/campaign.\n");
    EXPECT_TRUE(fs::exists(dir_ / "artifacts" / "campaign" / "story-3.bmp"));
}

// Because "--room" looks like an option, --snapshot does not take it as a path and writes the
// default artifacts/orchard.bmp; 294966 bytes is the snapshot size these tests expect every time.
TEST_F(PelkoBinary, SnapshotWritesTheDefaultPathWhenTheNextArgumentIsAnOption) {
    const auto result = run({"--snapshot", "--room", "3"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Wrote artifacts/orchard.bmp\n");
    EXPECT_EQ(fs::file_size(dir_ / "artifacts" / "orchard.bmp"), 294966u);
}

TEST_F(PelkoBinary, SnapshotTakesShortArgumentsAsPaths) {
    // "-" is taken as a file name, not as a stream; "+7" is accepted as scene 7;
    // "--unknown-option" and "extra" still leave the exit code at 0.
    const auto result = run({"--snapshot", "-", "--room", "+7", "--unknown-option", "extra"});
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "Wrote -\n");
    EXPECT_EQ(fs::file_size(dir_ / "-"), 294966u);
}

TEST_F(PelkoBinary, FailedWritesNameThePathAndTheSystemError) {
    // "plain" is an ordinary file, so any path beneath it fails with the system's "Not a
    // directory" error, for the snapshot and the music preview alike.
    std::ofstream(dir_ / "plain") << "x";
    for (const auto& [option, path] : {std::pair{"--snapshot", "plain/frame.bmp"},
                                       std::pair{"--music-preview", "plain/tune.wav"}}) {
        SCOPED_TRACE(option);
        const auto result = run({option, path});
        EXPECT_EQ(result.exit_code, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_TRUE(result.err.starts_with("Error: \"Could not write " + std::string(path) +
                                           ": Not a directory"))
            << result.err;
    }
}

// An argument that looks like an option but is none is named on standard
// error, and the run goes on as without it.
TEST_F(PelkoBinary, UnknownOptionsAreNamedAndIgnored) {
    // "-h" is not the help option here: it and "--bogus" are each warned about, in argument order,
    // and the snapshot is still written.
    const auto result = run({"-h", "--snapshot", "x.bmp", "--bogus"});
    EXPECT_EQ(result.exit_code, 0);
    EXPECT_EQ(result.out, "Wrote x.bmp\n");
    EXPECT_EQ(result.err, "Unknown option ignored: \"-h\"\nUnknown option ignored: \"--bogus\"\n");
    EXPECT_EQ(fs::file_size(dir_ / "x.bmp"), 294966u);
}

// Any number of leading zeros is accepted, and a value too large for its type is refused rather
// than wrapped into range.
TEST(ParseRoom, AcceptsDigitsWithOneOptionalPlus) {
    EXPECT_EQ(parse_room("7"), 7u);
    EXPECT_EQ(parse_room("+7"), 7u);
    EXPECT_EQ(parse_room("07"), 7u);
    EXPECT_EQ(parse_room("0"), 0u);
    EXPECT_EQ(parse_room("29"), 29u);
    EXPECT_EQ(parse_room("000000000000000000000000029"), 29u);
    for (const char* bad : {"30", "-1", "+", "", "7a", "0x7", "99999999999999999999"}) {
        EXPECT_EQ(parse_room(bad), std::nullopt) << bad;
    }
}

TEST(Quoted, EscapesBackslashQuoteAndControlCharacters) {
    struct Case {
        std::string text;
        std::string expected;
    };
    const std::array<Case, 12> cases{{
        {"plain", "\"plain\""},
        {"a\\b", "\"a\\\\b\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"tab\there", "\"tab\\there\""},
        {"cr\rlf\n", "\"cr\\rlf\\n\""},
        {std::string("nul\0bell\x07", 9), "\"nul\\u{0}bell\\u{7}\""},
        {"del\x7f", "\"del\\u{7f}\""},
        {"caf\xc3\xa9 \xc2\x85", "\"caf\xc3\xa9 \\u{85}\""},
        // Characters of three and four bytes pass whole, though bytes inside them
        // lie in the C1 range; a stray byte of that range is spelled like C1.
        {"line\xe2\x80\xa8sep \xe2\x80\x99", "\"line\xe2\x80\xa8sep \xe2\x80\x99\""},
        {"\xe2\x82\xac \xf0\x9f\x90\x9a", "\"\xe2\x82\xac \xf0\x9f\x90\x9a\""},
        {"stray \x85 \xe2\x80", "\"stray \\u{85} \xe2\\u{80}\""},
        {"lead \xc2", "\"lead \xc2\""},
    }};
    for (const auto& c : cases) EXPECT_EQ(quoted_form(c.text), c.expected) << c.text;
    // error_report wraps the quoted form between the prefix "Error: " and a closing newline.
    EXPECT_EQ(error_report("x\n"), "Error: \"x\\n\"\n");
}

TEST(Cascade, StartStatesFollowTheOptions) {
    std::ostringstream out;
    // The lambda puts a program path first, as a real argv would have; the cascade matches that
    // first entry too.
    auto windowed = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "pelko");
        auto outcome = run_cascade(args, out);
        EXPECT_TRUE(std::holds_alternative<WindowedStart>(outcome));
        return std::get<WindowedStart>(std::move(outcome));
    };
    // An unknown option alone leaves the defaults: the title shown, a window rather than full
    // screen, scene 0 and pixel sync on.
    const auto plain = windowed({"--bogus"});
    EXPECT_TRUE(plain.options.show_title);
    EXPECT_FALSE(plain.options.fullscreen);
    EXPECT_TRUE(windowed({"--fullscreen", "--room", "3"}).options.fullscreen);
    EXPECT_EQ(plain.game.room, 0u);
    EXPECT_TRUE(plain.frame_memory.pixel_sync);

    // A chosen scene skips the title; --smooth turns pixel sync off; --smoke-test sets its own
    // flag.
    const auto room = windowed({"--room", "15", "--lifo", "--smooth", "--smoke-test"});
    EXPECT_FALSE(room.options.show_title);
    EXPECT_TRUE(room.options.smoke_test);
    EXPECT_EQ(room.game.room, 15u);
    EXPECT_EQ(room.game.checkpoint_room, 0u);  // underwater scenes are never checkpoints
    EXPECT_TRUE(room.game.lifo);
    EXPECT_FALSE(room.frame_memory.pixel_sync);
    // Visited is a bit per scene: the start scene 0 and scene 15 give (1 << 15) | 1 = 0x8001.
    EXPECT_EQ(room.game.visited, (1u << 15) | 1u);

    const auto boss = windowed({"--boss-demo"});
    EXPECT_FALSE(boss.options.show_title);
    EXPECT_EQ(boss.game.room, 29u);

    const auto ending = windowed({"--boss-demo", "--ending-demo", "--gamepad-smoke-test"});
    EXPECT_TRUE(ending.options.gamepad_smoke_test);
    // 0x3FFFFFFF sets the low 30 bits, one for each scene 0..29, so the ending demo starts with
    // every scene visited.
    EXPECT_EQ(ending.game.visited, 0x3FFFFFFFu);
    // Every puzzle solved but the last: the bell is rung in the ending itself.
    const uint32_t all_but_the_bell = all_story_flags & ~flag_bit(StoryFlag::LirraFree);
    EXPECT_EQ(ending.game.story_flags & all_but_the_bell, all_but_the_bell);

    EXPECT_TRUE(ending.game.finished);
    EXPECT_FALSE(ending.options.show_title);

    const auto smoke = windowed({"--ending-smoke-test"});
    EXPECT_TRUE(smoke.options.ending_smoke_test);
    EXPECT_EQ(smoke.game.visited, 0x3FFFFFFFu);
    // None of the seven cascades above writes anything to the stream.
    EXPECT_EQ(out.str(), "");
}

// The program path is matched like any other argument: a program started
// under the name "developer" is refused, and one named "--room" takes the
// next argument as the scene.
TEST(Cascade, TheProgramPathCountsAsAnArgument) {
    std::ostringstream out;
    const std::vector<std::string> developer{"developer"};
    // Only the program path is given, and it reads "developer", so the cascade returns a Status
    // carrying the refusal message instead of a start.
    const auto refused = run_cascade(developer, out);
    ASSERT_TRUE(std::holds_alternative<Status>(refused));
    ASSERT_TRUE(std::get<Status>(refused).has_value());
    EXPECT_TRUE(std::get<Status>(refused)->starts_with("developer mode is a build-time feature"));

    // Here the program path itself is "--room", so "5" is taken as its scene value and the title
    // is skipped.
    const std::vector<std::string> room{"--room", "5"};
    auto warped = run_cascade(room, out);
    ASSERT_TRUE(std::holds_alternative<WindowedStart>(warped));
    EXPECT_EQ(std::get<WindowedStart>(warped).game.room, 5u);
    EXPECT_FALSE(std::get<WindowedStart>(warped).options.show_title);
    EXPECT_EQ(out.str(), "");
}

// The decision alone: which mode wins and which values it carries, for the
// cases where the cascade's order matters.
Decision decision_of(Mode mode, const std::function<void(Decision&)>& values = {}) {
    // A default Decision, so every field a case leaves alone must match its default; the lambda
    // sets only those fields the case expects to differ.
    Decision decision;
    decision.mode = mode;
    if (values) values(decision);
    return decision;
}

TEST(Decide, TheFirstModeInTheCascadeWinsWithItsOwnValues) {
    struct Case {
        std::vector<std::string> args;
        Decision expected;
    };
    // Each case puts one mode first: a valid scene lets --self-test beat --snapshot, a bad one
    // becomes a room refusal, --help beats the music preview, and the music preview takes even
    // "--snapshot" as its path.
    const std::array<Case, 8> cases{{
        {{"--snorkel-preview", "--ending-demo", "--boss-demo", "--lifo"},
         decision_of(Mode::SnorkelPreview, [](Decision& d) { d.start = StartState::BossDemo; })},
        {{"--self-test", "--room", "99"}, decision_of(Mode::RoomRefusal)},
        {{"--self-test", "--room", "5", "--snapshot"}, decision_of(Mode::SelfTest)},
        {{"--title-preview", "--smooth", "--snapshot"},
         decision_of(Mode::TitlePreview, [](Decision& d) { d.pixel_sync = false; })},
        {{"--death-preview", "--room", "abc", "--smooth"},
         decision_of(Mode::DeathPreview, [](Decision& d) { d.pixel_sync = false; })},
        {{"--music-preview", "--help"}, decision_of(Mode::Help)},
        {{"--music-preview", "--snapshot"},
         decision_of(Mode::MusicPreview, [](Decision& d) { d.path = "--snapshot"; })},
        {{"--snapshot", "--occlusion", "--room", "+7", "--ending-demo", "--lifo"},
         decision_of(Mode::Snapshot,
                     [](Decision& d) {
                         // The snapshot case carries all of its values: the default path, because
                         // "--occlusion" follows it, scene 7 from "+7", the ending-demo start,
                         // LIFO and occlusion.
                         d.start = StartState::EndingDemo;
                         d.lifo = true;
                         d.room = 7;
                         d.path = "artifacts/orchard.bmp";
                         d.occlusion = true;
                     })},
    }};
    for (const auto& c : cases) {
        std::vector<std::string> args{"pelko"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        SCOPED_TRACE(c.args.front());
        const Decision decision = decide(args);
        // Compares the modes as integers first so that a failure prints readable values; the next
        // line checks every field with Decision's operator==.
        EXPECT_EQ(static_cast<int>(decision.mode), static_cast<int>(c.expected.mode));
        EXPECT_TRUE(decision == c.expected);
    }
}

TEST(UnknownOptions, OptionLikeArgumentsThatAreNoOptionNorValue) {
    struct Case {
        std::vector<std::string> args;  // after the program path
        std::vector<std::string> unknown;
    };
    // Each case lists the arguments warned about: those that look like options but are neither a
    // known option nor a value taken by one.
    const std::array<Case, 9> cases{{
        {{"-h"}, {"-h"}},
        {{"--bogus", "extra", "-"}, {"--bogus"}},  // words and a lone "-" are no options
        {{"--Room", "5"}, {"--Room"}},             // matched exactly
        {{"--room", "-1"}, {}},                    // the scene value, refused later
        {{"--snapshot", "-x"}, {}},                // a path
        {{"--snapshot", "--bogus"}, {"--bogus"}},  // not a path: it looks like an option
        {{"--music-preview", "--bogus"}, {}},      // always the path
        {{"--fullscreen", "--lifo", "--help", "--ending-smoke-test"}, {}},
        {{"--room", "3", "--room", "-2"}, {"-2"}},  // only the first "--room" takes a value
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        std::vector<std::string> args{"pelko"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(unknown_options(args), c.unknown);
    }
    // A lone "--bogus" in the program path's place yields no warning: the first entry is never
    // reported, though the cascade does match it.
    EXPECT_EQ(unknown_options(std::vector<std::string>{"--bogus"}), std::vector<std::string>{})
        << "the program path is not an option given";
    EXPECT_EQ(unknown_option_warning("-h"), "Unknown option ignored: \"-h\"\n");
}

}  // namespace
}  // namespace pelko
