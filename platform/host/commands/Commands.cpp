#include "host/api/Commands.h"

#include "commands/History.h"
#include "host/api/Subject.h"

#include <algorithm>
#include <vector>

/// Commands done together; undone together, the last first. A closed sequence is one step of the history.
class CommandSequence final : public ICommand {
public:
    explicit CommandSequence(PMString name) : name_(std::move(name)) {}

    PMString GetName() const override { return name_; }
    ErrorCode Do() override { return kSuccess; }
    void Undo() override {
        for (auto command = commands_.rbegin(); command != commands_.rend(); ++command)
            (*command)->Undo();
        commands_.clear();
    }

    void Add(std::unique_ptr<ICommand> command) { commands_.push_back(std::move(command)); }
    bool empty() const { return commands_.empty(); }

private:
    PMString name_;
    std::vector<std::unique_ptr<ICommand>> commands_;
};

namespace {

struct History {
    std::vector<std::unique_ptr<ICommand>> steps;
    /// The open sequences, innermost last; each is owned here until it is closed.
    std::vector<std::unique_ptr<CommandSequence>> open;
};

History& TheHistory() {
    static History history;
    return history;
}

uint64 changes = 0;

void Keep(std::unique_ptr<ICommand> command) {
    auto& history = TheHistory();
    if (!history.open.empty()) {
        history.open.back()->Add(std::move(command));
    } else {
        history.steps.push_back(std::move(command));
    }
}

/// Takes the sequence off the open list. Sequences close innermost first; one left open inside it by
/// mistake is folded into it, so that its commands end or abort with it.
std::unique_ptr<CommandSequence> Close(CommandSequence* sequence) {
    auto& open = TheHistory().open;
    const auto found = std::find_if(open.begin(), open.end(),
                                    [sequence](const auto& each) { return each.get() == sequence; });
    if (found == open.end())
        return nullptr;
    while (open.back().get() != sequence) {
        std::unique_ptr<CommandSequence> inner = std::move(open.back());
        open.pop_back();
        open.back()->Add(std::move(inner));
    }
    std::unique_ptr<CommandSequence> closed = std::move(open.back());
    open.pop_back();
    return closed;
}

/// Lazy observers hear of the changes once no sequence is open any more.
void Settle() {
    if (TheHistory().open.empty())
        SubjectUtils::DeliverLazyNotifications();
}

} // namespace

namespace CmdUtils {

ErrorCode ProcessCommand(std::unique_ptr<ICommand> command) {
    if (!command)
        return kFailure;
    ++changes;
    const ErrorCode result = command->Do();
    if (result == kSuccess)
        Keep(std::move(command));
    Settle();
    return result;
}

CommandSequence* BeginAbortableCmdSeq(const PMString& name) {
    auto& open = TheHistory().open;
    open.push_back(std::make_unique<CommandSequence>(name));
    return open.back().get();
}

void EndCommandSequence(CommandSequence* sequence) {
    auto closed = Close(sequence);
    if (closed && !closed->empty())
        Keep(std::move(closed));
    Settle();
}

void AbortCommandSequence(CommandSequence* sequence) {
    if (auto closed = Close(sequence)) {
        ++changes;
        closed->Undo();
    }
    Settle();
}

bool UndoLast() {
    auto& steps = TheHistory().steps;
    if (steps.empty())
        return false;
    std::unique_ptr<ICommand> last = std::move(steps.back());
    steps.pop_back();
    ++changes;
    last->Undo();
    Settle();
    return true;
}

std::size_t UndoDepth() {
    return TheHistory().steps.size();
}

uint64 GetChangeCount() {
    return changes;
}

} // namespace CmdUtils

namespace host {

void CountChange() {
    ++changes;
}

void ForgetCommandHistory() {
    TheHistory() = {};
}

} // namespace host
