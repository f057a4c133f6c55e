#include "engine/framework/State.h"

#include "engine/framework/StateObjects.h"

namespace engine {

State::State() = default;
State::~State() = default;

void State::update(double timeDelta) {
  if (objects_) objects_->update(timeDelta);
}

StateObjects& State::objects() {
  if (!objects_) objects_ = std::make_unique<StateObjects>(*this);
  return *objects_;
}

}  // namespace engine
