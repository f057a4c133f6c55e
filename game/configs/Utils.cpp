#include "game/configs/Utils.h"

#include <cassert>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "game/core/PlinkPlink.h"

double Utils::R2D(double radians) {
  return std::floor(radians / (PI / 180));
}

double Utils::getRadians(double delta_x, double delta_y) {
  // Adding +0 turns a negative zero into +0, so (-1, -0) points at pi like (-1, 0) and (-0, 0)
  // gives 0; atan2 would otherwise answer -pi and pi for them.
  delta_x += 0.0;
  delta_y += 0.0;
  double a = std::atan2(delta_y, delta_x);
  if (delta_y < 0) {
    a += 2 * PI;
    // A direction a hair below +x would round up to 2 pi itself.
    if (a >= 2 * PI) a = std::nextafter(2 * PI, 0.0);
  }
  return a;
}

int32_t Utils::randomNumber(double low, double high) {
  engine::Random* random = PlinkPlink::random;
  assert(random && "Utils::randomNumber needs PlinkPlink::random set at start-up");
  if (!random) {
    engine::log("RANDOM NUMBER WITHOUT A RANDOM SOURCE: taking ", low);
    return static_cast<int32_t>(std::trunc(low));
  }
  double r = random->next();
  double v = std::floor(r * (1 + high - low)) + low;
  // Far outside the int range the conversion would be undefined; such bounds are a caller's
  // mistake, answered with the nearest int.
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (!(v >= kMin)) return std::numeric_limits<int32_t>::min();
  if (v > kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(v));
}
