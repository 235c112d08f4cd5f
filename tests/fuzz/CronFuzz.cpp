// Cron expressions as a person types them: parsing, and the search for the next times.
#include "cron/api/CronExpression.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto parsed = quorvel::cron::CronExpression::Parse(text);
    if (!parsed)
        return 0;
    // From a day of the daylight saving change in spring, then on through two further matches.
    std::time_t time = 1711846800;
    for (int step = 0; step < 3; ++step) {
        const auto next = parsed->NextAfter(time);
        if (!next)
            break;
        if (*next <= time)
            __builtin_trap();
        time = *next;
    }
    return 0;
}
