#include "jobs/QVScriptingCRONJob.h"

#include "host/api/Script.h"
#include "jobs/HotFolderRun.h"
#include "jobs/JobFiles.h"

#include <chrono>
#include <cstdio>
#include <fmt/format.h>

namespace scripting::jobs {

namespace {

std::time_t CurrentTime() {
    return std::chrono::system_clock::to_time_t(Now());
}

} // namespace

std::string NormaliseCronExpression(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
    int words = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto start = text.find_first_not_of(kSpace, at);
        if (start == std::string_view::npos)
            break;
        ++words;
        at = std::min(text.find_first_of(kSpace, start), text.size());
    }
    return words == 5 ? "0 " + std::string(text) : std::string(text);
}

std::optional<QVScriptingCRONJob> QVScriptingCRONJob::Parse(const IDFile& script,
                                                            std::string_view expression) {
    const auto parsed = quorvel::cron::CronExpression::Parse(NormaliseCronExpression(expression));
    if (!parsed)
        return std::nullopt;
    const auto next = parsed->NextAfter(CurrentTime());
    if (!next)
        return std::nullopt;
    return QVScriptingCRONJob(script, *parsed, *next);
}

void QVScriptingCRONJob::RunIfDue() {
    if (!nextRun_ || CurrentTime() < *nextRun_)
        return;
    const ScriptResult result = RunScriptFile(script_, {}, kJobEngine);
    // The log beside the script holds the message alone; where it was thrown goes to the host's error log.
    if (!result.succeeded) {
        AppendErrorLog(result.message);
        LogJobMessage(result.error);
    }
    nextRun_ = schedule_.NextAfter(CurrentTime());
}

void QVScriptingCRONJob::AppendErrorLog(const std::string& text) const {
    std::filesystem::path log = script_.path();
    log.replace_extension("log");
    std::FILE* file = std::fopen(log.c_str(), "ab");
    if (!file)
        return;
    const std::time_t now = CurrentTime();
    std::tm local{};
    localtime_r(&now, &local);
    const std::string line =
        fmt::format("{:02}/{:02}/{:02} {:02}:{:02}:{:02} Error: \"{}\"\r\n", local.tm_year + 1900,
                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, text);
    std::fwrite(line.data(), 1, line.size(), file);
    std::fclose(file);
}

} // namespace scripting::jobs
