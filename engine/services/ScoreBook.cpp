/*
 * Holds leaderboard scores and achievement percentages in maps and mirrors them to a JSON file.
 * The constructor loads the file once; after that the maps are the truth, and submit() and
 * setAchievement() write the whole document again only when a stored value changes. The window
 * methods format the maps into text rows and write nothing. Names given through nameAchievement()
 * stay in memory, so they have to be given again in each run.
 */
#include "engine/services/ScoreBook.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// 0..100, whatever was reported or read from the file.
double percentage(double reported) {
  // NaN would pass through std::clamp because its comparisons are all false, hence the finite test
  // first; infinity becomes 0, not 100.
  return std::isfinite(reported) ? std::clamp(reported, 0.0, 100.0) : 0.0;
}
}  // namespace

ScoreBook::ScoreBook(std::string path) : path_(std::move(path)) {
  load();
}

void ScoreBook::load() {
  if (path_.empty()) return;
  std::ifstream in(path_, std::ios::binary);
  if (!in) return;  // first run
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  // With exceptions turned off, broken JSON gives a discarded value that is not an object, so an
  // empty or cut file takes the same damaged path as a wrong layout.
  const auto doc = nlohmann::json::parse(text.str(), nullptr, false);
  bool ok = doc.is_object();
  // Filled apart from the members, so a fault in a late row leaves the book empty instead of half
  // loaded.
  std::map<std::string, std::vector<LeaderboardScore>> boards;
  std::map<std::string, double> achievements;
  if (ok && doc.contains("leaderboards")) {
    const auto& lbs = doc["leaderboards"];
    ok = lbs.is_object();
    for (auto it = lbs.begin(); ok && it != lbs.end(); ++it) {
      ok = it->is_array();
      for (const auto& row : ok ? *it : nlohmann::json::array()) {
        // The null default makes a missing key fail the type test just as a wrong type does,
        // before the row is read below.
        if (!row.is_object() || !row.value("player", nlohmann::json()).is_string() ||
            !row.value("score", nlohmann::json()).is_number_integer()) {
          ok = false;
          break;
        }
        boards[it.key()].push_back({row["player"].get<std::string>(), row["score"].get<int>()});
      }
    }
  }
  if (ok && doc.contains("achievements")) {
    const auto& achs = doc["achievements"];
    ok = achs.is_object();
    for (auto it = achs.begin(); ok && it != achs.end(); ++it) {
      ok = it->is_number();
      if (ok) achievements[it.key()] = percentage(it->get<double>());
    }
  }
  if (!ok) {
    // Never overwrite an earlier damaged copy.
    std::string aside = path_ + ".damaged";
    // With .damaged and .damaged.1 both present, the file becomes .damaged.2.
    for (int n = 1; fs::exists(aside); ++n) aside = path_ + ".damaged." + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, aside, ec);
    log("game services: ", path_, " is damaged; moved aside to ", aside,
        ", starting with no scores or achievements");
    return;
  }
  boards_ = std::move(boards);
  achievements_ = std::move(achievements);
}

void ScoreBook::save() const {
  if (path_.empty()) return;
  nlohmann::json doc = {{"leaderboards", nlohmann::json::object()},
                        {"achievements", nlohmann::json::object()}};
  for (const auto& [id, rows] : boards_) {
    auto& list = doc["leaderboards"][id] = nlohmann::json::array();
    for (const auto& r : rows) list.push_back({{"player", r.playerId}, {"score", r.score}});
  }
  for (const auto& [id, pct] : achievements_) doc["achievements"][id] = pct;
  std::error_code ec;
  fs::create_directories(fs::path(path_).parent_path(), ec);
  // Beside the target, so the rename stays within one file system.
  const std::string tmp = path_ + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(2);
    if (!out) {
      log("game services: cannot write ", tmp, "; the last score stays unsaved");
      return;
    }
  }
  fs::rename(tmp, path_, ec);
  if (ec) log("game services: cannot replace ", path_, ": ", ec.message());
}

void ScoreBook::submit(const std::string& leaderboardId, const std::string& playerId, int score) {
  auto& rows = boards_[leaderboardId];
  auto it = std::find_if(rows.begin(), rows.end(),
                         [&](const LeaderboardScore& r) { return r.playerId == playerId; });
  if (it == rows.end()) {
    rows.push_back({playerId, score});
  } else if (score > it->score) {
    it->score = score;
  } else {
    // An equal or lower score changes nothing: after 300, a 250 leaves the file unwritten.
    return;
  }
  save();
}

std::vector<LeaderboardScore> ScoreBook::scores(const std::string& leaderboardId) const {
  auto it = boards_.find(leaderboardId);
  if (it == boards_.end()) return {};
  auto rows = it->second;
  // Sorts a copy; the stored rows keep the order of first submission, which the stable sort falls
  // back on for ties.
  std::stable_sort(
      rows.begin(), rows.end(),
      [](const LeaderboardScore& a, const LeaderboardScore& b) { return a.score > b.score; });
  return rows;
}

void ScoreBook::setAchievement(const std::string& achievementId, double percent) {
  percent = percentage(percent);
  // A first report is stored even at 0, so the achievement gets a row in the window; later ones
  // must exceed the stored value.
  auto [it, added] = achievements_.try_emplace(achievementId, percent);
  if (!added) {
    if (percent <= it->second) return;
    it->second = percent;
  }
  save();
}

void ScoreBook::nameAchievement(const std::string& achievementId, std::string name) {
  names_[achievementId] = std::move(name);
}

ServiceWindow ScoreBook::leaderboardWindow(const std::string& leaderboardId) const {
  ServiceWindow w{"Leaderboard", {}};
  int rank = 1;
  for (const auto& r : scores(leaderboardId))
    w.rows.push_back(std::to_string(rank++) + ". " + r.playerId + "  " + std::to_string(r.score));
  if (w.rows.empty()) w.rows.push_back("No scores yet");
  return w;
}

ServiceWindow ScoreBook::achievementsWindow() const {
  ServiceWindow w{"Achievements", {}};
  for (const auto& [id, pct] : achievements_) {
    auto named = names_.find(id);
    std::ostringstream row;
    // The cast cuts the fraction off, so 99.9 shows as 99% and only a full 100 reads complete.
    row << (named == names_.end() ? std::string("Unnamed achievement") : named->second) << "  "
        << (pct >= 100 ? std::string("complete") : std::to_string(static_cast<int>(pct)) + "%");
    w.rows.push_back(row.str());
  }
  if (w.rows.empty()) w.rows.push_back("No achievements yet");
  return w;
}

}  // namespace engine
