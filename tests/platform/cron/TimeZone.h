#pragma once

#include <ctime>
#include <optional>
#include <string>

namespace quorvel::cron::test {

/// Sets the process's local time zone for the life of the object, and puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone);
    ~ScopedTimeZone();
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> m_previous;
};

/// "YYYY-MM-DD HH:MM:SS" read as UTC.
std::time_t Utc(const char* text);

/// TIME as "YYYY-MM-DD HH:MM:SS" in UTC, or "none".
std::string FormatUtc(std::optional<std::time_t> time);

} // namespace quorvel::cron::test
