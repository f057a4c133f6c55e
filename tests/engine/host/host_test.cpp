/*
 * Builds headless hosts from command-line words and checks their exit codes, logs and written
 * files, together with the viewport, calendar, script grammar and frame pacing rules. Most host
 * tests take one path: TempDir gives a folder, parseArgs makes the options, a HeadlessHost is
 * built from them, a state is made current, and run() returns the exit code. The codes expected
 * are 0 for a good run, 1 for an output that was not written and 2 for a run that is refused. A
 * host holds its data folder from construction to destruction, so tests that reuse a folder let
 * one host go before they build the next.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/display/DisplayEvents.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Touch.h"
#include "engine/framework/Calendar.h"
#include "engine/framework/Engine.h"
#include "engine/framework/EventTrace.h"
#include "engine/framework/ScriptGrammar.h"
#include "engine/framework/State.h"
#include "engine/host/DataFolderLock.h"
#include "engine/host/FramePacing.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/ViewportRule.h"
#include "engine/render/NullRenderer.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Owns a fresh folder and deletes it with its contents at the end of the test. Pass it by
// reference: a copy's destructor would delete the folder while the first one still uses it.
// Declare it before a host that works inside it, so that the host goes first.
struct TempDir {
  fs::path path;
  TempDir() {
    std::string p = (fs::temp_directory_path() / "plink-host-test-XXXXXX").string();
    // mkdtemp replaces the six X in place, so it needs the writable buffer of `p`, not a
    // temporary.
    path = mkdtemp(p.data());
  }
  ~TempDir() { fs::remove_all(path); }
  // Gives a path in the folder, and writes the file only when there is text. With no text nothing
  // is created or emptied, so the same call can name an output before a run and read it
  // afterwards. The stream is a temporary, so the text is flushed and closed before the path is
  // returned.
  std::string file(const std::string& name, const std::string& text = "") const {
    const fs::path f = path / name;
    if (!text.empty()) std::ofstream(f) << text;
    return f.string();
  }
};

// Puts a program name first, as argv has it, then the given words. The pointers refer to the
// strings in `args`, which is taken by value and so outlives the parse call.
std::optional<HostOptions> parseArgs(std::vector<std::string> args, std::string& error) {
  std::vector<const char*> argv{"plinkplink"};
  for (auto& a : args) argv.push_back(a.c_str());
  return HostOptions::parse(int(argv.size()), argv.data(), error);
}

// A state that makes random quads, and moves the one a touch lands on: its dump depends on
// the seed, the script's touches and the calendar.
struct ReplayState : State {
  // The order of the draws matters: q0 takes its x from the first number and its y from the
  // second, which is what touchingFirstQuad repeats to find it.
  void initialize() override {
    for (int i = 0; i < 5; ++i) {
      auto* q = addChild(std::make_unique<Quad>(100, 100));
      q->name = "q" + std::to_string(i);
      q->x = float(engine()->random().next() * 1000);
      q->y = float(engine()->random().next() * 600);
      q->addEventListener(display_events::kTouch, this, &ReplayState::onTouch);
    }
  }
  void onTouch(const Event& e) {
    auto ev = e.data.record<TouchEvent>();
    // A tap has a began and an ended phase; acting on one of them moves the quad by 10 and stamps
    // its name once for each tap.
    if (ev->touch.phase != TouchPhase::Ended) return;
    ev->target->y += 10;
    ev->target->name += "@" + std::to_string(engine()->calendarNowMs());
  }
  void update(double) override {
    // One more draw for each update, so the dump also shows a difference in the number of updates,
    // or an extra draw made anywhere else.
    if (auto* q = getChildAt(0)) q->rotation += float(engine()->random().next());
  }
};

// Runs ReplayState to the dump at frame 30 and returns the dump's text. `tag` keeps the script and
// dump of each run apart, while the data folder is shared between runs.
std::string runReplay(const TempDir& dir, const std::string& tag, uint64_t seed,
                      const std::string& script) {
  const std::string dump = dir.file(tag + ".json");
  std::string err;
  auto o = parseArgs(
      {"--headless", "--seed", std::to_string(seed), "--script", dir.file(tag + ".script", script),
       "--dump-tree", "30:" + dump, "--data-dir", dir.file("data")},
      err);
  EXPECT_TRUE(o) << err;
  // Local to this call, so the data folder is free again before the next replay asks for it.
  HeadlessHost host(*o);
  host.engine().makeCurrent(std::make_unique<ReplayState>());
  EXPECT_EQ(host.run(), 0);
  std::ifstream in(dump);
  // A dump that was not written reads as an empty string, so callers must check for that before
  // they compare two results.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A script that sets the calendar and taps whatever quad `seed` put first, so the touch changes
// the dump.
std::string touchingFirstQuad(uint64_t seed) {
  // A second engine with the same seed gives the same first two numbers as the run to come, so the
  // quad's place is known without running the state.
  NullRenderer r;
  Engine probe(r, seed);
  // The two declarators are evaluated in order, x before y, as in ReplayState. Adding 50 aims at
  // the middle of the 100 by 100 quad: a corner at 300, 200 is tapped at 350, 250.
  const float x = float(probe.random().next() * 1000) + 50,
              y = float(probe.random().next() * 600) + 50;
  return "2 calendar 2026-05-05T10:00:00Z\n10 touch began " + std::to_string(x) + " " +
         std::to_string(y) + "\n12 touch ended " + std::to_string(x) + " " + std::to_string(y) +
         "\n";
}

}  // namespace

// From a width to height ratio of 2 up, both scales come from the height and the rest of the width
// is split into two side bars. 1500x750 has scale 1 and bars of (1500 - 1334) / 2 = 83; 2000x1000
// has scale 1.333, a picture 1778.67 wide and bars of 110.67. Below 2 each axis has its own scale
// and there are no bars.
TEST(Viewport, LetterboxFromRatioTwoElseStretch) {
  struct Case {
    int w, h;
    Viewport want;
  } cases[] = {
      {1334, 750, {0, 0, 1, 1, 1334, 750}},
      {1500, 750, {83, 0, 1, 1, 1500, 750}},  // 2.0: letterboxed
      {2000, 1000, {(2000 - 1334 * 1000 / 750.f) / 2, 0, 1000 / 750.f, 1000 / 750.f, 2000, 1000}},
      {1990, 1000, {0, 0, 1990 / 1334.f, 1000 / 750.f, 1990, 1000}},  // 1.99: stretched
      {800, 600, {0, 0, 800 / 1334.f, 600 / 750.f, 800, 600}},
  };
  for (const Case& c : cases) {
    const Viewport v = viewportFor(c.w, c.h);
    EXPECT_NEAR(v.offsetX, c.want.offsetX, 1e-3) << c.w << "x" << c.h;
    EXPECT_NEAR(v.offsetY, c.want.offsetY, 1e-3) << c.w << "x" << c.h;
    // The scales are held tighter than the offsets because an error in them grows over the stage:
    // 1e-5 across 1334 units is already about 0.013.
    EXPECT_NEAR(v.scaleX, c.want.scaleX, 1e-5) << c.w << "x" << c.h;
    EXPECT_NEAR(v.scaleY, c.want.scaleY, 1e-5) << c.w << "x" << c.h;
    // The stage's corners land inside the screen, and screen points map back.
    const Point back = screenToStage(v, v.offsetX + 1334 * v.scaleX, v.scaleY * 750);
    // For 1500x750 the far corner is at screen x 83 + 1334 = 1417 and y 750, and must come back as
    // 1334, 750. The y above has no offset added because no case here has one.
    EXPECT_NEAR(back.x, 1334, 1e-2);
    EXPECT_NEAR(back.y, 750, 1e-2);
  }
}

TEST(HostOptions, ParsesEveryOptionAndRejectsBadOnes) {
  std::string err;
  auto o = parseArgs({"--headless",
                      "--frames",
                      "120",
                      "--seed",
                      "7",
                      "--script",
                      "s.txt",
                      "--screenshot",
                      "60:a.png",
                      "--screenshot",
                      "61:b.png",
                      "--dump-tree",
                      "5:t.json",
                      "--data-dir",
                      "/tmp/d",
                      "--settings",
                      "x.json",
                      "--log",
                      "l.txt",
                      "--calendar",
                      "2026-03-04T05:06:07Z",
                      "--screen",
                      "2000x1000"},
                     err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(*o->frames, 120u);
  EXPECT_EQ(*o->seed, 7u);
  EXPECT_EQ(o->screenshots.size(), 2u);
  // An option given twice adds to the list in the order of the command line; the second does not
  // replace the first.
  EXPECT_EQ(o->screenshots[1], (std::pair<uint64_t, std::string>{61, "b.png"}));
  EXPECT_EQ(o->dumps[0].first, 5u);
  // Formatting the parsed time again checks it without a long number of milliseconds; the output
  // has three decimals even where the input had none.
  EXPECT_EQ(Calendar::formatIso(*o->calendarMs), "2026-03-04T05:06:07.000Z");
  EXPECT_EQ(o->screenWidth, 2000);
  EXPECT_EQ(o->screenHeight, 1000);

  // Covers a missing value, words that are not numbers, a frame without its file, a screen without
  // a height or with zero width, and an unknown option. 9007199254740993 is one past the largest
  // frame accepted, and 18446744073709551615 is the largest 64-bit unsigned value, so it parses as
  // a number but must still be refused.
  const std::vector<std::vector<std::string>> bad = {{"--frames"},
                                                     {"--frames", "ten"},
                                                     {"--screenshot", "60"},
                                                     {"--screenshot", "x:a.png"},
                                                     {"--screen", "1334"},
                                                     {"--screen", "0x5"},
                                                     {"--calendar", "yesterday"},
                                                     {"--frames", "18446744073709551615"},
                                                     {"--frames", "9007199254740993"},
                                                     {"--dump-tree", "18446744073709551615:x"},
                                                     {"--screenshot", "9007199254740993:x.png"},
                                                     {"--wat"}};
  for (const auto& args : bad) {
    // Cleared for each case, so that a message left by the one before cannot pass for this one's.
    err.clear();
    EXPECT_FALSE(parseArgs(args, err)) << args[0];
    EXPECT_FALSE(err.empty()) << args[0];
  }
}

// The bound itself, 9007199254740992, is accepted both as a frame count and as a dump's frame. One
// more is refused in the test above.
TEST(HostOptions, FrameNumbersGoUpToTwoToTheFiftyThird) {
  std::string err;
  auto o = parseArgs({"--frames", "9007199254740992", "--dump-tree", "9007199254740992:x"}, err);
  ASSERT_TRUE(o) << err;
  EXPECT_EQ(*o->frames, HostOptions::kMaxFrame);
  EXPECT_FALSE(parseArgs({"--dump-tree", "18446744073709551615:x"}, err));
  // The message has to tell the user the bound, not just that the number was bad.
  EXPECT_NE(err.find("up to 9007199254740992"), std::string::npos) << err;
}

TEST(Calendar, IsoTimesRoundTripAndAdvanceWithTheClock) {
  struct Case {
    const char* text;
    int64_t ms;
  } cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-01-01T00:00:00Z", Calendar::kDefaultStart},
      {"2026-01-01T01:00:00+01:00", Calendar::kDefaultStart},
      {"2024-02-29T12:30:15.250Z", 1709209815250},
  };
  // An offset is taken off to reach UTC: 01:00 at +01:00 is midnight UTC, the same instant as the
  // case before it. The last case checks a leap day and a fraction, whose .250 becomes the final
  // 250 ms.
  for (const Case& c : cases) EXPECT_EQ(Calendar::parseIso(c.text), c.ms) << c.text;
  // Refused are an empty text, a month 13, a date without a time, and a good time with more text
  // behind it.
  for (const char* bad : {"", "2026-13-01T00:00:00Z", "2026-01-01", "2026-01-01T00:00:00Zjunk"})
    EXPECT_FALSE(Calendar::parseIso(bad)) << bad;
  Calendar cal;
  cal.set(Calendar::kDefaultStart, 60);
  // The second argument of set() is the frame at which that time holds. At 60 frames a second,
  // 3600 * 60 frames later is 3600 seconds, so the calendar has moved on by 3,600,000 ms.
  EXPECT_EQ(cal.nowMs(60 + 3600 * 60), Calendar::kDefaultStart + 3600 * 1000);
}

TEST(ScriptGrammar, BuiltInKindsAndKindsAddedLater) {
  NullRenderer r;
  Engine e(r);
  int pings = 0;
  // A kind's parser returns an error text, empty when the line is good, and hands back through
  // `out` the action to run later. `words` holds what follows the kind: "5 ping 1" gives the one
  // word "1".
  e.scriptGrammar().addKind("ping",
                            [&pings](const ScriptArgs& a, std::function<void(Engine&)>& out) {
                              if (a.words.size() != 1) return std::string("expected 'ping N'");
                              out = [&pings](Engine&) { ++pings; };
                              return std::string();
                            });
  const char* script =
      "# a comment\n"
      "\n"
      "3 touch began 10 20\n"
      "3 touch ended 10.5 20 1\n"
      "1 console  give gold 5\n"
      "2 text hello world\n"
      "4 calendar 2026-06-01T00:00:00Z\n"
      "5 activate\n"
      "5 ping 1\n"
      "6 exit\n";
  auto res = e.scriptGrammar().parse(script);
  ASSERT_TRUE(res.ok) << res.errorLine << ": " << res.error;
  std::vector<std::string> kinds;
  for (auto& a : res.actions) kinds.push_back(std::to_string(a.frame) + a.kind);
  // Actions come back sorted by frame, and those of one frame keep the order of the script: the
  // console line written after both touches is first, and activate stays before ping. The comment
  // and the blank line give no action.
  EXPECT_EQ(kinds, (std::vector<std::string>{"1console", "2text", "3touch", "3touch", "4calendar",
                                             "5activate", "5ping", "6exit"}));
  std::vector<std::string> console, typed;
  e.consoleLines().connect([&](const std::string& s) { console.push_back(s); });
  e.textInput().connect([&](const std::string& s) { typed.push_back(s); });
  // The actions are run by hand whatever their frame; the single frame after them delivers the
  // lines that were queued.
  for (auto& a : res.actions) a.run(e);
  e.runFrame(false);
  // One space after the kind is the separator and the rest is kept as written, so the second space
  // of "console  give" is still there.
  EXPECT_EQ(console, std::vector<std::string>{" give gold 5"});
  EXPECT_EQ(typed, std::vector<std::string>{"hello world"});
  EXPECT_EQ(pings, 1);
  EXPECT_TRUE(e.exitRequested());
  // The first 19 characters stop at the seconds, because the frame just run may have added some
  // milliseconds.
  EXPECT_EQ(Calendar::formatIso(e.calendarNowMs()).substr(0, 19), "2026-06-01T00:00:00");

  struct Bad {
    const char* text;
    int line;
    const char* says;
  } bad[] = {
      {"1 touch began 10\n", 1, "touch"},
      {"# ok\n1 activate\nx touch began 1 2\n", 3, "not a frame number"},
      {"1 fly away\n", 1, "unknown kind of line 'fly'"},
      {"1 touch pressed 1 2\n", 1, "unknown touch phase"},
      {"1 calendar soon\n", 1, "not an ISO time"},
      {"2 exit now\n", 1, "takes no arguments"},
      {"5\n", 1, "expected"},
  };
  for (const Bad& b : bad) {
    auto r2 = e.scriptGrammar().parse(b.text);
    EXPECT_FALSE(r2.ok) << b.text;
    EXPECT_EQ(r2.errorLine, b.line) << b.text;
    EXPECT_NE(r2.error.find(b.says), std::string::npos) << b.text << " -> " << r2.error;
  }
}

TEST(HeadlessHost, OneSeedAndOneScriptReplayToTheSameDump) {
  TempDir dir;
  const std::string script =
      "2 calendar 2026-05-05T10:00:00Z\n"
      "10 touch began 0 0\n10 touch ended 0 0\n";
  const std::string touching = touchingFirstQuad(3);
  const std::string a = runReplay(dir, "a", 3, touching);
  const std::string b = runReplay(dir, "b", 3, touching);
  // Two dumps that were never written would both be empty and compare equal below.
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  // The calendar is set at frame 2 and the touch ends at frame 12. Ten frames at 60 a second are
  // 166.67 ms, cut to 166, on top of 1777975200000 for 10:00:00Z. The closing quote makes sure the
  // number ends there.
  EXPECT_NE(a.find("@1777975200166\""), std::string::npos);  // touched at frame 12: 10 frames on
  EXPECT_NE(a, runReplay(dir, "c", 4, touching));            // another seed, another scene
  EXPECT_NE(a, runReplay(dir, "d", 3, script));              // other input, another dump
}

// A driver's lines are queued as the script's: the same lines from a driver give the same run,
// and the trace's lines reach a listener in the process. A line for another frame, or one that
// does not parse, is skipped with a log line.
TEST(HeadlessHost, ADriversLinesActAsTheSameScriptLinesWould) {
  TempDir dir;
  const std::string touching = touchingFirstQuad(3);
  const std::string scripted = runReplay(dir, "s", 3, touching);

  std::string err;
  const std::string dump = dir.file("driven.json");
  // Frames count from 0, so 31 of them end with frame 30, the one that is dumped.
  auto o = parseArgs({"--headless", "--seed", "3", "--frames", "31", "--dump-tree", "30:" + dump,
                      "--data-dir", dir.file("data")},
                     err);
  ASSERT_TRUE(o) << err;
  HeadlessHost host(*o);
  std::vector<std::string> trace;
  // Set before the state is made current, so that the change to the first state is heard too.
  host.engine().eventTrace().setListener(
      [&](const nlohmann::json& line) { trace.push_back(line.dump()); });
  host.engine().makeCurrent(std::make_unique<ReplayState>());
  // Called with a frame number, the driver returns the script lines for that frame, or nothing.
  // std::stoull reads the leading number and stops at the space, which picks out the lines of
  // `touching` that belong to the frame.
  host.setDriver([&](uint64_t frame) {
    std::string out;
    std::istringstream lines(touching);
    for (std::string line; std::getline(lines, line);)
      if (std::stoull(line) == frame) out += line + "\n";
    // Two lines that must have no effect: a good one for another frame, and one for the right
    // frame whose X is not a number. The dump still has to equal the scripted one.
    if (frame == 5) out += "6 activate\n";
    if (frame == 7) out += "7 touch began nowhere 1\n";
    return out;
  });
  LogCapture cap;
  EXPECT_EQ(host.run(), 0);
  std::ifstream in(dump);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), scripted);
  EXPECT_TRUE(cap.contains("driver: a line for frame 6 came at frame 5; skipped"));
  // The line number counts within the text returned for that frame, not over the whole run.
  EXPECT_TRUE(cap.contains("driver: frame 7: line 1: touch: X and Y must be numbers"));
  ASSERT_FALSE(trace.empty());
  EXPECT_EQ(trace.front(), R"({"frame":0,"state":"State"})");
}

TEST(HeadlessHost, BadScriptLineStopsTheRunWithItsLineNumber) {
  TempDir dir;
  std::string err;
  auto o = parseArgs({"--headless", "--frames", "10", "--script",
                      dir.file("bad.script", "1 activate\n2 touch began here 5\n")},
                     err);
  ASSERT_TRUE(o);
  HeadlessHost host(*o);
  int frames = 0;
  // The engine owns the state, so the count is kept in the test's own variable and can be read
  // after the run.
  struct Count : State {
    int* n;
    explicit Count(int* c) : n(c) {}
    void update(double) override { ++*n; }
  };
  host.engine().makeCurrent(std::make_unique<Count>(&frames));
  LogCapture cap;
  EXPECT_EQ(host.run(), 2);
  EXPECT_TRUE(cap.contains("bad.script:2: touch: X and Y must be numbers")) << cap.lines().size();
  // The bad line is for frame 2, yet not even frame 0 was updated: the script is parsed whole
  // before the run begins.
  EXPECT_EQ(frames, 0);
}

TEST(HeadlessHost, RunsItsFramesThenSendsExitingAndBrokenSettingsFallBack) {
  TempDir dir;
  std::string err;
  auto o = parseArgs(
      {"--headless", "--frames", "7", "--settings", dir.file("s.json", "{ not json")}, err);
  ASSERT_TRUE(o);
  // Starts before the host is built, because the settings are read, and the complaint logged, in
  // its constructor.
  LogCapture cap;
  HeadlessHost host(*o);
  EXPECT_TRUE(cap.contains("s.json"));
  // With nothing loaded, the lookup returns the default passed in. Broken JSON is logged and the
  // run goes on, whereas a settings path that is not a usable file ends with code 2, as tested
  // further down.
  EXPECT_EQ(host.engine().settings().getInt("anything", 5), 5);
  std::vector<std::string> heard;
  host.engine().addListener(
      app_events::kExiting, ListenerKey::tagged(&heard, "x"), [&](const Event&) {
        heard.push_back("exiting at " + std::to_string(host.engine().clock().frame()));
      });
  host.engine().makeCurrent(std::make_unique<State>());
  EXPECT_EQ(host.run(), 0);
  // Seven frames are numbered 0 to 6, so the clock stands at 7 when the exit is announced.
  EXPECT_EQ(heard, std::vector<std::string>{"exiting at 7"});
}

// The window keeps to 60 frames a second on any display: the refresh paces it only where it is
// 60 Hz; a faster one gets a timer with the present on the refresh; a slower or unknown one, or
// no vsync, a timer alone.
TEST(FramePacing, TheRefreshPacesOnlyAt60Hz) {
  // 59 counts as 60 because a 59.94 Hz display may be reported in whole numbers as 59. A rate of 0
  // is the unknown one.
  struct Case {
    bool vsync;
    int hz;
    FramePacing want;
  } cases[] = {{true, 60, FramePacing::Vsync},          {true, 59, FramePacing::Vsync},
               {true, 144, FramePacing::VsyncAndTimer}, {true, 120, FramePacing::VsyncAndTimer},
               {true, 50, FramePacing::Timer},          {true, 0, FramePacing::Timer},
               {false, 60, FramePacing::Timer},         {false, 144, FramePacing::Timer}};
  for (const Case& c : cases)
    EXPECT_EQ(choosePacing(c.vsync, c.hz), c.want) << c.vsync << " " << c.hz << " Hz";
}

namespace {

// Runs a headless host on `args` (a fresh data folder added) with an empty state; the exit code.
int runHost(const TempDir& dir, std::vector<std::string> args) {
  args.push_back("--data-dir");
  args.push_back(dir.file("data"));
  std::string err;
  auto o = parseArgs(args, err);
  EXPECT_TRUE(o) << err;
  // EXPECT_TRUE does not leave the function, so this keeps an empty option set from being
  // dereferenced.
  if (!o) return -1;
  HeadlessHost host(*o);
  // A host that is not ok gets no state, but run() is still called, since it gives the exit code
  // the tests look for.
  if (host.ok()) host.engine().makeCurrent(std::make_unique<State>());
  return host.run();
}

}  // namespace

TEST(HeadlessHost, AnOutputThatWasNotWrittenEndsTheRunNonZero) {
  TempDir dir;
  // The parent folder does not exist, so the file cannot even be opened. /dev/full is the other
  // way to fail: it opens, and then each write reports a full disk, so the error shows only if
  // writing is checked.
  const std::string missing = dir.file("no-such-folder/out");
  struct Case {
    std::vector<std::string> args;
    int code;
    std::string logged;
  } cases[] = {
      {{"--frames", "10", "--dump-tree", "9:" + dir.file("ok.json")}, 0, "dump: frame 9 ->"},
      {{"--frames", "10", "--dump-tree", "5:" + missing}, 1, "was not written to " + missing},
      {{"--frames", "10", "--dump-tree", "5:/dev/full"}, 1, "was not written to /dev/full"},
      {{"--frames", "10", "--screenshot", "5:" + missing}, 1, "was not written to " + missing},
      {{"--frames", "10", "--screenshot", "5:/dev/full"}, 1, "was not written to /dev/full"},
      {{"--frames", "10", "--screenshot", "20:" + dir.file("late.png")},
       2,
       "frame 20 is after the last frame of the run (9)"},
      {{"--frames", "10", "--dump-tree", "10:" + dir.file("late.json")},
       2,
       "frame 10 is after the last frame of the run (9)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[3]);
    LogCapture log;
    // Ten frames end at frame 9, so a dump at 9 is written and one at 10 is already too late. Code
    // 1 means the run took place and its file failed; code 2 means the request could never be met.
    EXPECT_EQ(runHost(dir, c.args), c.code);
    EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines());
    if (c.code != 0) {
      EXPECT_FALSE(log.contains("->")) << "nothing is said to be written";
    }
  }
  std::ifstream written(dir.file("ok.json"));
  // The `false` turns exceptions off: text that is not JSON gives a discarded value, which is not
  // an object, and the check fails normally.
  EXPECT_TRUE(nlohmann::json::parse(written, nullptr, false).is_object());
  EXPECT_FALSE(fs::exists(dir.file("late.png")) || fs::exists(dir.file("late.json")));
}

TEST(HeadlessHost, ScriptAndSettingsMustBeRegularFilesWithinABound) {
  TempDir dir;
  fs::create_directories(dir.path / "folder");
  // Opening a FIFO to read waits for a writer, and reading /dev/zero never ends, so a host that
  // opened either without looking at its type would hang this test.
  const std::string fifo = dir.file("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir.file("big");
  { std::ofstream(big) << "0 activate\n"; }
  // Grows the file with zero bytes to one past the limit. Its first line is a good one, so size is
  // the reason to refuse it.
  fs::resize_file(big, Host::kMaxScriptBytes + 1);
  // This is 2 to the 62nd, which fits a 64-bit number but lies far past the largest frame.
  const std::string far = dir.file("far.script", "4611686018427387904 activate\n");
  struct Case {
    const char* option;
    std::string path;
    std::string logged;
  } cases[] = {
      {"--script", dir.file("folder"), "it is a folder"},
      {"--script", "/dev/zero", "it is not a regular file"},
      {"--script", fifo, "it is not a regular file"},
      {"--script", big, "it is larger than"},
      {"--script", far, "is past the last frame a run can have"},
      {"--settings", dir.file("folder"), "it is a folder"},
      {"--settings", "/dev/zero", "it is not a regular file"},
      {"--settings", fifo, "it is not a regular file"},
      {"--settings", big, "it is larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.option) + " " + c.path);
    LogCapture log;
    EXPECT_EQ(runHost(dir, {"--headless", "--frames", "3", c.option, c.path}), 2);
    EXPECT_TRUE(log.contains(c.path)) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(log.contains(c.logged)) << ::testing::PrintToString(log.lines());
  }
}

TEST(HeadlessHost, ASecondCopyOnOneDataFolderStopsAndTheLockGoesWithItsProcess) {
  TempDir dir;
  const std::string data = dir.file("data");
  fs::create_directories(data);
  std::string err;
  auto o = parseArgs({"--headless", "--frames", "2", "--data-dir", data}, err);
  ASSERT_TRUE(o) << err;
  {
    HeadlessHost first(*o);
    ASSERT_TRUE(first.ok());
    LogCapture log;
    HeadlessHost second(*o);
    EXPECT_FALSE(second.ok());
    // A host that did not get the folder can still be asked to run; it returns at once with the
    // refusal code.
    EXPECT_EQ(second.run(), 2);
    EXPECT_TRUE(log.contains("data folder: " + data + " is in use by another copy of the game"));
  }
  // The host is a temporary and is gone at the end of this statement, which frees the folder again
  // for the child below.
  EXPECT_TRUE(HeadlessHost(*o).ok()) << "the lock went with the first copy";

  // A copy killed while it runs leaves the folder free.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = ::fork();
  if (child == 0) {
    // The child takes the lock directly, reports y or n through the pipe, and then sleeps until it
    // is killed. It leaves by _exit, so the destructors copied from the parent, TempDir's among
    // them, never run here and the folder stays.
    DataFolderLock lock;
    std::string why;
    char c = lock.take(data, &why) ? 'y' : 'n';
    if (::write(ready[1], &c, 1) != 1) _exit(1);
    ::pause();
    _exit(0);
  }
  char c = 0;
  // Waits until the child has tried the lock; without this the next host could get there first.
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  EXPECT_EQ(c, 'y');
  {
    HeadlessHost whileItRuns(*o);
    EXPECT_FALSE(whileItRuns.ok());
  }
  ::kill(child, SIGKILL);
  // SIGKILL lets the child clean nothing up, so the system itself must release the lock. Waiting
  // here makes sure the process has ended before the folder is tried again.
  int status = 0;
  ::waitpid(child, &status, 0);
  HeadlessHost afterTheKill(*o);
  EXPECT_TRUE(afterTheKill.ok());
}

// A dump's header counts the draw batches of its frame's picture, headless too.
TEST(HeadlessHost, TheDumpCountsTheFramesDrawBatches) {
  // The two images of texture a share a batch, the quad has no texture and starts a second, and
  // texture b starts a third. The hidden quad adds none, which gives 3.
  struct Three : State {
    std::shared_ptr<Texture> a = std::make_shared<Texture>(4, 4, "a");
    std::shared_ptr<Texture> b = std::make_shared<Texture>(4, 4, "b");
    void initialize() override {
      addChild(std::make_unique<Image>(TextureRegion(a)));
      addChild(std::make_unique<Image>(TextureRegion(a)))->x = 10;  // same batch
      addChild(std::make_unique<Quad>(5, 5))->x = 20;
      addChild(std::make_unique<Image>(TextureRegion(b)))->x = 30;
      addChild(std::make_unique<Quad>(5, 5))->visible = false;  // draws nothing
    }
  };
  TempDir dir;
  std::string err;
  auto o = parseArgs(
      {"--headless", "--dump-tree", "3:" + dir.file("t.json"), "--data-dir", dir.file("data")},
      err);
  ASSERT_TRUE(o) << err;
  HeadlessHost host(*o);
  host.engine().makeCurrent(std::make_unique<Three>());
  ASSERT_EQ(host.run(), 0);
  std::ifstream in(dir.file("t.json"));
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(j.is_discarded());
  EXPECT_EQ(j.value("batches", -1), 3);
}

// --dump-only keeps the two roots and, as their children, each object of those names whole;
// what it keeps is what the whole dump holds for it, in tree order.
TEST(HeadlessHost, ADumpOfSomeNamesKeepsThoseObjectsWhole) {
  // The stage gets box, coin and creature. Inside box are other and a creature at x 7, which
  // itself holds a child named creature.
  struct Nested : State {
    void initialize() override {
      auto box = std::make_unique<Sprite>();
      box->name = "box";
      auto inner = std::make_unique<Sprite>();
      inner->name = "creature";
      inner->x = 7;
      inner->addChild(std::make_unique<Quad>(3, 3))->name = "creature";  // kept with its parent
      box->addChild(std::make_unique<Quad>(4, 4))->name = "other";
      box->addChild(std::move(inner));
      addChild(std::move(box));
      addChild(std::make_unique<Quad>(5, 5))->name = "coin";
      addChild(std::make_unique<Quad>(6, 6))->name = "creature";
    }
  };
  TempDir dir;
  auto dumpWith = [&](const std::string& tag, std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--dump-tree", "2:" + dir.file(tag + ".json"),
                                     "--data-dir", dir.file("data")};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string err;
    auto o = parseArgs(args, err);
    EXPECT_TRUE(o) << err;
    if (!o) return nlohmann::json();
    HeadlessHost host(*o);
    host.engine().makeCurrent(std::make_unique<Nested>());
    EXPECT_EQ(host.run(), 0);
    std::ifstream in(dir.file(tag + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
  };
  const nlohmann::json whole = dumpWith("whole", {});
  const nlohmann::json some = dumpWith("some", {"--dump-only", "creature", "--dump-only", "coin"});
  ASSERT_TRUE(whole.is_object() && some.is_object());
  const nlohmann::json& all = whole["stage"]["children"];
  // Guards the fixed indexes used next.
  ASSERT_EQ(all.size(), 3u);
  // The nested creature moves up to the root, ahead of coin and the outer creature, as in tree
  // order. Box and other are dropped, and the innermost creature appears once, inside its parent,
  // not again on its own.
  const nlohmann::json want = {all[0]["children"][1], all[1], all[2]};
  EXPECT_EQ(some["stage"]["children"], want);
  // The root's own fields stay (its type says which state is on).
  nlohmann::json root = whole["stage"], kept = some["stage"];
  root.erase("children");
  kept.erase("children");
  EXPECT_EQ(kept, root);
  EXPECT_TRUE(some["nativeLayer"]["children"].empty());
  // The defaults differ, so two dumps that both lack the field do not count as equal.
  EXPECT_EQ(some.value("batches", -1), whole.value("batches", -2));

  std::string err;
  EXPECT_FALSE(parseArgs({"--dump-only"}, err));
  EXPECT_FALSE(parseArgs({"--dump-only", ""}, err));
}
