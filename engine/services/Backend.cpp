/*
 * Holds the back-end steps that do not depend on where entities are kept: reading the keys,
 * logging a start and answering a load. An implementation looks up its copies first and passes
 * them to answerLoad(), which posts one answer, either the entity or an error.
 */
#include "engine/services/Backend.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {
// The lambda takes unsigned char because isalnum() is undefined for negative char values.
bool sixteenLettersAndDigits(std::string_view s) {
  return s.size() == 16 &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}
}  // namespace

BackendKeys BackendKeys::fromSettings(const Settings& settings) {
  return {settings.getString("backendGameId", ""), settings.getString("backendGameKey", "")};
}

void Backend::logStart(std::string_view gameId, std::string_view gameKey,
                       std::string_view version) {
  // A malformed id or key is logged, but the start goes on.
  if (!sixteenLettersAndDigits(gameId))
    log("back-end: the game id is not 16 letters and digits (", redact(gameId), ")");
  if (!sixteenLettersAndDigits(gameKey))
    log("back-end: the game key is not 16 letters and digits (", redact(gameKey), ")");
  log("back-end: started, version ", version);
}

void Backend::answerLoad(bool reachable, std::string_view type, std::string_view id,
                         std::optional<StoredEntity> found, bool damaged,
                         std::optional<StoredEntity> cached, OnEntity onLoaded,
                         OnLoadError onError) {
  LoadError error;
  error.cached = std::move(cached);
  std::string name = std::string(type) + "/" + std::string(id);
  // Reachability is tested first, so an unreachable back-end answers 503 even when a copy was
  // found; `damaged` counts only when nothing was found.
  if (!reachable) {
    error.status = kUnreachable;
    error.message = "the back-end is unreachable";
  } else if (found) {
    // The entity and callback move into the closure because the answer runs after this call has
    // returned.
    answer([e = std::move(*found), onLoaded = std::move(onLoaded)] {
      if (onLoaded) onLoaded(e);
    });
    return;
  } else if (damaged) {
    error.status = kDamaged;
    error.message = "the stored copy of " + name + " is damaged";
  } else {
    error.status = kNotFound;
    error.message = "no entity " + name;
  }
  answer([error = std::move(error), onError = std::move(onError)] {
    if (onError) onError(error);
  });
}

}  // namespace engine
