/*
 * Keeps game time as a base instant plus the clock time passed since a base frame, and converts
 * Unix milliseconds to and from ISO text. Both conversions go through a day count, with years
 * counted from March so that the leap day falls at the year's end.
 */
#include "engine/framework/Calendar.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  // Division rounds toward zero, so negative years are shifted first to round down: year -1
  // belongs to era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01,
  // which therefore gives 0.
  return era * 146097 + int64_t(doe) - 719468;
}

void civilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // Takes out the leap days before dividing by 365. The last term keeps the era's final day,
  // 146096, in year 399 instead of 400.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y += m <= 2;
}

bool digits(std::string_view s, size_t at, size_t n, int& out) {
  if (at + n > s.size()) return false;
  out = 0;
  for (size_t i = at; i < at + n; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

}  // namespace

void Calendar::set(int64_t unixMs, uint64_t frame) {
  baseMs_ = unixMs;
  baseFrame_ = frame;
}

int64_t Calendar::nowMs(uint64_t frame) const {
  // Measured from the base frame each time, so rounding to whole milliseconds does not add up over
  // frames.
  const double passed = SimClock::msAtFrame(frame) - SimClock::msAtFrame(baseFrame_);
  return baseMs_ + int64_t(std::floor(passed));
}

std::optional<int64_t> Calendar::parseIso(std::string_view s) {
  int Y, M, D, h, m, sec;
  // The length test comes before the first separator is read, so the fixed positions up to 18
  // exist.
  if (!digits(s, 0, 4, Y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, M) || s[7] != '-' ||
      !digits(s, 8, 2, D) || (s[10] != 'T' && s[10] != ' ') || !digits(s, 11, 2, h) ||
      s[13] != ':' || !digits(s, 14, 2, m) || s[16] != ':' || !digits(s, 17, 2, sec))
    return std::nullopt;
  // Second 60 is let through for leap seconds and carries over: 23:59:60 becomes 00:00:00 of the
  // next day.
  if (M < 1 || M > 12 || D < 1 || D > 31 || h > 23 || m > 59 || sec > 60) return std::nullopt;
  size_t i = 19;
  int ms = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    // ".25" gives 200 + 50 = 250 ms. From the fourth digit on the scale is 0, so finer digits are
    // read but add nothing.
    int scale = 100;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
      ms += (s[i] - '0') * scale;
      scale /= 10;
      ++i;
    }
  }
  int64_t offsetMin = 0;
  if (i < s.size() && s[i] == 'Z') {
    ++i;
  } else if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    int oh, om;
    if (!digits(s, i + 1, 2, oh) || i + 3 >= s.size() || s[i + 3] != ':' ||
        !digits(s, i + 4, 2, om))
      return std::nullopt;
    // The offset is subtracted later: 12:00+02:00 gives 120 minutes and ends as 10:00 UTC.
    offsetMin = (s[i] == '-' ? -1 : 1) * (oh * 60 + om);
    i += 6;
  }
  if (i != s.size()) return std::nullopt;
  const int64_t days = daysFromCivil(Y, unsigned(M), unsigned(D));
  return ((days * 86400 + h * 3600 + m * 60 + sec) - offsetMin * 60) * 1000 + ms;
}

std::string Calendar::formatIso(int64_t unixMs) {
  // Rounds down before 1970 too, keeping the parts positive: -1 gives second -1 and 999 ms, so
  // 1969-12-31T23:59:59.999Z.
  int64_t secs = unixMs >= 0 ? unixMs / 1000 : (unixMs - 999) / 1000;
  const int ms = int(unixMs - secs * 1000);
  int64_t days = secs >= 0 ? secs / 86400 : (secs - 86399) / 86400;
  const int64_t rem = secs - days * 86400;
  int64_t y;
  unsigned m, d;
  civilFromDays(days, y, m, d);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02d:%02d:%02d.%03dZ", (long long)y, m, d,
                int(rem / 3600), int(rem % 3600 / 60), int(rem % 60), ms);
  return buf;
}

}  // namespace engine
