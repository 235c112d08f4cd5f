#pragma once
// A script that runs whenever its cron expression comes due; a failed run leaves a line in a log beside it.

#include "cron/api/CronExpression.h"
#include "host/api/IDFile.h"

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace scripting::jobs {

/// Trims blanks, tabs and line ends from both ends; five fields get a seconds field of 0 in front.
std::string NormaliseCronExpression(std::string_view text);

class QVScriptingCRONJob {
public:
    /// The job, or none when the expression is refused or never comes due.
    static std::optional<QVScriptingCRONJob> Parse(const IDFile& script, std::string_view expression);

    /// Runs the script when its time has come, and then finds its next time after the run ended.
    void RunIfDue();

    /// None once no time matches any more: the job is then never due again.
    std::optional<std::time_t> NextRun() const { return nextRun_; }

private:
    QVScriptingCRONJob(IDFile script, quorvel::cron::CronExpression schedule, std::time_t next)
        : script_(std::move(script)), schedule_(std::move(schedule)), nextRun_(next) {}

    void AppendErrorLog(const std::string& text) const;

    IDFile script_;
    quorvel::cron::CronExpression schedule_;
    std::optional<std::time_t> nextRun_;
};

} // namespace scripting::jobs
