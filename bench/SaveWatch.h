#pragma once
// SaveWatch: stands between a benchmark's running game and its back-end (PlinkPlink::backend,
// put back when the watch goes) and forwards every call unchanged. It counts the durable
// writes the game asks for, queueSave() and flush() (each is written to disk before it
// returns), and the time they take, so that a frame that saves can be told from one that does
// not and its figure can say how much of it was the save.
// Make it after the game is started and drop it before the game goes.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/framework/Engine.h"
#include "engine/services/Backend.h"
#include "game/core/PlinkPlink.h"

namespace bench {

class SaveWatch : public engine::Backend {
 public:
  // Answers are the inner back-end's: it posts them itself, this one never does.
  explicit SaveWatch(engine::Engine& engine)
      : Backend([](std::function<void()>) {}, engine.timers()), inner_(PlinkPlink::backend) {
    if (inner_) PlinkPlink::backend = this;
  }
  ~SaveWatch() override {
    if (PlinkPlink::backend == this) PlinkPlink::backend = inner_;
  }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;

  // The durable writes asked for so far, and the milliseconds they took.
  uint64_t writes() const { return writes_; }
  double ms() const { return ms_; }

  void start(std::string_view gameId, std::string_view gameKey, std::string_view version) override {
    inner_->start(gameId, gameKey, version);
  }
  engine::BackendPlayer currentPlayer() const override { return inner_->currentPlayer(); }
  void login(std::string_view externalId, OnPlayer onSuccess, OnMessage onError) override {
    inner_->login(externalId, std::move(onSuccess), std::move(onError));
  }
  void load(std::string_view type, std::string_view id, OnEntity onLoaded,
            OnLoadError onError) override {
    inner_->load(type, id, std::move(onLoaded), std::move(onError));
  }
  void queueSave(std::string_view type, std::string_view id,
                 const nlohmann::ordered_json& data) override {
    timed([&] { inner_->queueSave(type, id, data); });
  }
  using Backend::queueSave;
  void flush() override {
    timed([&] { inner_->flush(); });
  }

 private:
  template <class Fn>
  void timed(Fn&& fn) {
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    ms_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    ++writes_;
  }

  engine::Backend* inner_;
  uint64_t writes_ = 0;
  double ms_ = 0;
};

}  // namespace bench
