#pragma once
// ScoreBook: the scores and achievements a game-service stand-in keeps for the player, in one
// JSON file in the data folder. Each leaderboard keeps every player's best score; each
// achievement keeps its highest percentage (an achievement reported again stays complete).
// Every change is written at once, through a temporary file and a rename, so a killed run
// leaves the old file or the new one. A damaged file is moved aside with a log line naming it
// and the book starts empty; nothing else is lost. A percentage read from the file is clamped
// to 0..100 as a reported one is. The achievements window shows each achievement by the name
// the game gave it (nameAchievement), never by its id, which is a platform's identifier.
#include <map>
#include <string>
#include <vector>

#include "engine/services/GameServices.h"

namespace engine {

class ScoreBook {
 public:
  // `path` empty: kept in memory only.
  explicit ScoreBook(std::string path);

  // Keeps `score` when it beats the player's best on that leaderboard.
  void submit(const std::string& leaderboardId, const std::string& playerId, int score);
  // Best first; ties in the order the players first scored.
  std::vector<LeaderboardScore> scores(const std::string& leaderboardId) const;
  // Keeps the highest percentage (0..100) reported for the achievement.
  void setAchievement(const std::string& achievementId, double percent);
  // The name the achievements window shows for `achievementId`; an achievement without one
  // shows as "Unnamed achievement".
  void nameAchievement(const std::string& achievementId, std::string name);
  // Achievement id -> percentage.
  const std::map<std::string, double>& achievements() const { return achievements_; }

  // The windows the stand-ins show.
  ServiceWindow leaderboardWindow(const std::string& leaderboardId) const;
  ServiceWindow achievementsWindow() const;

 private:
  void load();
  void save() const;
  std::string path_;
  std::map<std::string, std::vector<LeaderboardScore>> boards_;
  std::map<std::string, double> achievements_;
  std::map<std::string, std::string> names_;
};

}  // namespace engine
