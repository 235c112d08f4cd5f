#include "LocalClock.h"

#include <algorithm>

namespace quorvel::cron {
namespace {

constexpr std::time_t kDay = 86400;

std::optional<long> OffsetAt(std::time_t instant) {
    std::tm local{};
    if (localtime_r(&instant, &local) == nullptr)
        return std::nullopt;
    return local.tm_gmtoff;
}

/// The offsets in force within a day of WALL. The instant that shows WALL lies less than a day from
/// it, and offsets change at most once in two days, so it has one of these.
struct Offsets {
    long smallest;
    long largest;
};

std::optional<Offsets> OffsetsAround(WallSeconds wall) {
    std::optional<Offsets> found;
    for (const std::time_t instant : {wall - kDay, wall, wall + kDay}) {
        const auto offset = OffsetAt(instant);
        if (!offset)
            continue;
        if (!found)
            found = Offsets{*offset, *offset};
        found->smallest = std::min(found->smallest, *offset);
        found->largest = std::max(found->largest, *offset);
    }
    return found;
}

} // namespace

std::optional<WallSeconds> WallTimeAt(std::time_t instant) {
    const auto offset = OffsetAt(instant);
    if (!offset)
        return std::nullopt;
    return instant + *offset;
}

std::optional<std::time_t> FirstInstantShowing(WallSeconds wall) {
    const auto offsets = OffsetsAround(wall);
    if (!offsets)
        return std::nullopt;
    // The larger offset belongs to the earlier instant.
    for (const long offset : {offsets->largest, offsets->smallest}) {
        const std::time_t instant = wall - offset;
        if (WallTimeAt(instant) == wall)
            return instant;
    }
    return std::nullopt;
}

WallSeconds EndOfSkip(WallSeconds wall) {
    const auto offsets = OffsetsAround(wall);
    if (!offsets)
        return wall + 1;
    // Before the skip the clock shows less than WALL, after it more: find the first instant after it.
    std::time_t before = wall - offsets->largest;
    std::time_t after = wall - offsets->smallest;
    const auto shown = WallTimeAt(after);
    if (!shown || *shown <= wall)
        return wall + 1;
    while (after - before > 1) {
        const std::time_t middle = before + (after - before) / 2;
        const auto middleShows = WallTimeAt(middle);
        if (middleShows && *middleShows > wall) {
            after = middle;
        } else {
            before = middle;
        }
    }
    return std::max(wall + 1, *WallTimeAt(after));
}

std::time_t InstantBehindSkip(WallSeconds wall) {
    // The clock skips forward when its offset grows, so the smaller offset is the one before.
    const auto offsets = OffsetsAround(wall);
    return wall - (offsets ? offsets->smallest : 0);
}

std::optional<WallSeconds> SkippedReadingAt(std::time_t instant) {
    const auto shown = WallTimeAt(instant);
    const auto offsets = OffsetsAround(instant);
    if (!shown || !offsets)
        return std::nullopt;
    const WallSeconds earlier = instant + offsets->smallest;
    if (earlier >= *shown || FirstInstantShowing(earlier))
        return std::nullopt;
    return earlier;
}

} // namespace quorvel::cron
