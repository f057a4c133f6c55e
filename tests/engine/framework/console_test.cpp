/*
 * Checks how a text line becomes a command call: the first word picks the command and the rest
 * reaches it as one string. Commands are registered with a member function of an Object or with a
 * plain callable, and one tied to an object goes away with it. execute answers whether a command
 * ran, and the log capture shows the message for a line that did not.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/framework/Console.h"

using engine::Console;

namespace {

struct Registrant : engine::Object {
  std::vector<std::string> heard;
  std::string tag;
  void onRepair(const std::string& arg) { heard.push_back(tag + ":" + arg); }
  void onPause() { heard.push_back(tag + ":pause"); }
};

}  // namespace

TEST(Console, SplitsNameAndOneTextArgument) {
  Console c;
  c.setEnabled(true);
  Registrant r;
  c.registerCommand("repairBridge", &r, &Registrant::onRepair);
  c.registerCommand("pauseGame", &r, &Registrant::onPause);
  // Spaces before the name and around the argument are dropped, those inside it stay. A missing
  // argument arrives as an empty string, and a handler without a parameter runs whatever text
  // follows. The tag is empty here, so the entries start with the colon.
  const std::pair<const char*, const char*> cases[] = {
      {"repairBridge 20", ":20"},
      {"  repairBridge   fullRestore  ", ":fullRestore"},
      {"repairBridge two words", ":two words"},
      {"repairBridge", ":"},
      {"pauseGame ignored", ":pause"},
  };
  for (auto [line, want] : cases) {
    r.heard.clear();
    EXPECT_TRUE(c.execute(line)) << line;
    EXPECT_EQ(r.heard, std::vector<std::string>{want}) << line;
  }
}

TEST(Console, ReRegistrationReplacesAndLifetimeRemoves) {
  Console c;
  c.setEnabled(true);
  engine::LogCapture cap;
  auto icon = std::make_unique<Registrant>();
  icon->tag = "icon";
  Registrant level;
  level.tag = "level";
  c.registerCommand("bonusLevel", icon.get(), &Registrant::onRepair);
  c.registerCommand("bonusLevel", &level, &Registrant::onRepair);
  c.execute("bonusLevel x");
  EXPECT_TRUE(icon->heard.empty());
  EXPECT_EQ(level.heard, std::vector<std::string>{"level:x"});
  // The replaced registrant going away does not take the new command with it.
  icon.reset();
  EXPECT_TRUE(c.execute("bonusLevel y"));

  // The optional lets the test end the registrant's life with reset() while the console lives on.
  std::optional<Registrant> row;
  row.emplace();
  c.registerCommand("requestBunntail", &*row, &Registrant::onPause);
  EXPECT_TRUE(c.hasCommand("requestBunntail"));
  row.reset();
  EXPECT_FALSE(c.hasCommand("requestBunntail"));
  EXPECT_FALSE(c.execute("requestBunntail"));
  EXPECT_TRUE(cap.contains("console: unknown command 'requestBunntail'"));
  EXPECT_FALSE(c.execute("noSuchThing 3"));
  EXPECT_TRUE(cap.contains("console: unknown command 'noSuchThing'"));
}

TEST(Console, CommandMayRemoveItselfAndSettingTurnsItOff) {
  Console c;
  c.setEnabled(true);
  int runs = 0;
  c.registerCommand("once", [&](const std::string&) {
    ++runs;
    // Removes the entry while its own callable is still running; the second execute then finds no
    // command and the count stays at 1.
    c.removeCommand("once");
  });
  EXPECT_TRUE(c.execute("once"));
  EXPECT_FALSE(c.execute("once"));
  EXPECT_EQ(runs, 1);

  engine::LogCapture cap;
  const auto offSettings = engine::Settings::fromText(R"({"console": false})", "test");
  Console off(&offSettings);
  // The setting wins over this call: enabled() stays false and the line is logged instead of run.
  off.setEnabled(true);
  off.registerCommand("x", [&](const std::string&) { ++runs; });
  EXPECT_FALSE(off.enabled());
  EXPECT_FALSE(off.execute("x"));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(cap.contains("console: off, line ignored: x"));

  Console notYet;
  notYet.registerCommand("x", [&](const std::string&) { ++runs; });
  EXPECT_FALSE(notYet.execute("x"));
  const engine::Settings defaults;
  EXPECT_TRUE(Console(&defaults).allowed());
}
