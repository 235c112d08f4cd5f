#pragma once

#include "LocalClock.h"
#include "cron/api/CronExpression.h"

#include <optional>

namespace quorvel::cron {

/// The dates the search starts from lie within this many seconds of 1970 (some 28,000 years), which
/// leaves room for the search itself within the years that std::chrono names.
constexpr WallSeconds kSearchLimit = 900'000'000'000;

/// The year of the local date WALL.
int YearOf(WallSeconds wall);

/// The first local date and time at or after FROM that FIELDS allow, if there is one by the end of
/// the year LAST_YEAR. Pure calendar arithmetic: it knows nothing of clock changes.
std::optional<WallSeconds> NextAllowedWallTime(const CronFields& fields, WallSeconds from, int lastYear);

} // namespace quorvel::cron
