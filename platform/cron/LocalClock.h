#pragma once

#include <cstdint>
#include <ctime>
#include <optional>

namespace quorvel::cron {

/// A local date and time counted as the seconds since 1970-01-01 00:00 on the local clock, as if the
/// clock never changed its offset. The clock may show one value twice or skip it.
using WallSeconds = std::int64_t;

/// What the local clock shows at INSTANT; nothing when the C library cannot say.
std::optional<WallSeconds> WallTimeAt(std::time_t instant);

/// The first instant at which the local clock shows WALL; nothing when the clock skips it.
std::optional<std::time_t> FirstInstantShowing(WallSeconds wall);

/// For a WALL that the clock skips: the first value it shows after the skip.
WallSeconds EndOfSkip(WallSeconds wall);

/// For a WALL that the clock skips: the instant that the clock would have called WALL had it kept the
/// offset it had before the skip, as late after the skip as WALL lies inside it.
std::time_t InstantBehindSkip(WallSeconds wall);

/// When the clock skipped forward less than a day before INSTANT and would show a skipped value at
/// INSTANT had it kept its old offset: that value. Times skipped so recently still lie ahead.
std::optional<WallSeconds> SkippedReadingAt(std::time_t instant);

} // namespace quorvel::cron
