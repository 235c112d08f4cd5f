/*
 * Switches the process's zone through the TZ variable, with tzset after each change so that the C
 * library takes it up. The two text helpers convert with timegm and gmtime_r, so their results do
 * not depend on the zone in force.
 */
#include "TimeZone.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace quorvel::cron::test {

ScopedTimeZone::ScopedTimeZone(const char* zone) {
    if (const char* previous = std::getenv("TZ"))
        m_previous = previous;
    setenv("TZ", zone, 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    // An unset TZ and an empty one mean different things, so a variable that was absent is removed
    // again.
    if (m_previous) {
        setenv("TZ", m_previous->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

std::time_t Utc(const char* text) {
    std::tm fields{};
    if (std::sscanf(text, "%d-%d-%d %d:%d:%d", &fields.tm_year, &fields.tm_mon, &fields.tm_mday,
                    &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6)
        throw std::invalid_argument(text);
    // std::tm counts years from 1900 and months from 0: July 2024 becomes 124 and 6.
    fields.tm_year -= 1900;
    fields.tm_mon -= 1;
    return timegm(&fields);
}

std::string FormatUtc(std::optional<std::time_t> time) {
    if (!time)
        return "none";
    std::tm fields{};
    gmtime_r(&*time, &fields);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &fields);
    return text;
}

} // namespace quorvel::cron::test
