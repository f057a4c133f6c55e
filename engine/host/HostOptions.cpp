/*
 * Walks argv once from left to right, turns each option into a field and stops at the first bad
 * one with a message in `error`. Numbers must use up their whole text, and frame numbers and
 * screen sizes are bounded here so that later code can rely on them. No file or folder is looked
 * at. Options left out stay empty or keep the struct's defaults, which lets each host put in its
 * own seed, folder and calendar.
 */
#include "engine/host/HostOptions.h"

#include <charconv>
#include <cstring>

#include "engine/framework/Calendar.h"

namespace engine {
namespace {

// from_chars stops quietly at the first character that is not a digit, so the end is compared as
// well: "12x" is refused. A sign, a leading space or a number past 64 bits fails too.
bool toU64(std::string_view s, uint64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

bool framePath(std::string_view s, std::pair<uint64_t, std::string>& out) {
  // The first colon splits, so the path may hold more of them: "30:a:b.png" is frame 30 and path
  // "a:b.png". "30:" is refused for its empty path.
  const size_t colon = s.find(':');
  if (colon == std::string_view::npos || colon + 1 >= s.size()) return false;
  if (!toU64(s.substr(0, colon), out.first) || out.first > HostOptions::kMaxFrame) return false;
  out.second = std::string(s.substr(colon + 1));
  return true;
}

}  // namespace

const char* HostOptions::usage() {
  return "usage: plinkplink [--headless] [--frames N] [--seed S] [--script FILE] "
         "[--screenshot FRAME:PATH]... [--dump-tree FRAME:PATH]... [--dump-only NAME]... "
         "[--trace FILE] [--data-dir DIR] "
         "[--settings FILE] [--log FILE] [--calendar ISO-TIME] [--screen WxH]";
}

std::optional<HostOptions> HostOptions::parse(int argc, const char* const* argv,
                                              std::string& error) {
  HostOptions o;
  // For messages made in the loop below; value() sets `error` itself, so its callers just return
  // nullopt.
  auto fail = [&error](std::string message) -> std::optional<HostOptions> {
    error = std::move(message);
    return std::nullopt;
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&](std::string_view& v) {
      if (i + 1 >= argc) {
        error = std::string(a) + " needs a value";
        return false;
      }
      // Moves the loop's own index, so the value is not read again as an option. It is taken even
      // when it starts with dashes. The view points into argv; the fields store copies.
      v = argv[++i];
      return true;
    };
    std::string_view v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      uint64_t n;
      if (!value(v)) return std::nullopt;
      if (!toU64(v, n) || n > kMaxFrame)
        return fail("--frames needs a whole number up to " + std::to_string(kMaxFrame) + ", not '" +
                    std::string(v) + "'");
      // When a single-valued option is repeated the later one wins, while screenshots, dumps and
      // --dump-only names add up.
      o.frames = n;
    } else if (a == "--seed") {
      uint64_t n;
      if (!value(v)) return std::nullopt;
      if (!toU64(v, n)) return fail("--seed needs a whole number, not '" + std::string(v) + "'");
      o.seed = n;
    } else if (a == "--script") {
      if (!value(v)) return std::nullopt;
      o.script = v;
    } else if (a == "--screenshot" || a == "--dump-tree") {
      std::pair<uint64_t, std::string> fp;
      if (!value(v)) return std::nullopt;
      if (!framePath(v, fp))
        return fail(std::string(a) + " needs FRAME:PATH with FRAME a whole number up to " +
                    std::to_string(kMaxFrame) + ", not '" + std::string(v) + "'");
      (a == "--screenshot" ? o.screenshots : o.dumps).push_back(fp);
    } else if (a == "--dump-only") {
      if (!value(v)) return std::nullopt;
      if (v.empty()) return fail("--dump-only needs a name");
      o.dumpOnly.emplace_back(v);
    } else if (a == "--data-dir") {
      if (!value(v)) return std::nullopt;
      o.dataDir = v;
    } else if (a == "--settings") {
      if (!value(v)) return std::nullopt;
      o.settings = v;
    } else if (a == "--log") {
      if (!value(v)) return std::nullopt;
      o.logFile = v;
    } else if (a == "--trace") {
      if (!value(v)) return std::nullopt;
      o.trace = v;
    } else if (a == "--calendar") {
      if (!value(v)) return std::nullopt;
      auto t = Calendar::parseIso(v);
      if (!t)
        return fail("--calendar needs an ISO time like 2026-01-01T00:00:00Z, not '" +
                    std::string(v) + "'");
      o.calendarMs = *t;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      // Splits at the first small "x": "1334x750" gives 1334 and 750, while "800x600x2" fails
      // because "600x2" is not a whole number.
      const size_t x = v.find('x');
      uint64_t w = 0, h = 0;
      if (x == std::string_view::npos || !toU64(v.substr(0, x), w) || !toU64(v.substr(x + 1), h) ||
          w == 0 || h == 0 || w > 16384 || h > 16384)
        return fail("--screen needs WxH like 1334x750, not '" + std::string(v) + "'");
      // Both sides are 1 to 16384 by now, so the narrowing to int loses nothing.
      o.screenWidth = int(w);
      o.screenHeight = int(h);
    } else {
      error = "unknown option '" + std::string(a) + "'";
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace engine
