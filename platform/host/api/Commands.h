#pragma once
// Changes are made by commands, which can be undone. Commands done inside a sequence are undone together
// when the sequence is aborted, so a failed multi-step change leaves nothing behind.

#include "host/api/PMString.h"

#include <memory>

class QV_HOST_API ICommand {
public:
    virtual ~ICommand() = default;

    virtual PMString GetName() const = 0;
    /// Makes the change; on failure it must leave everything as it was.
    virtual ErrorCode Do() = 0;
    /// Takes back a change that Do made.
    virtual void Undo() = 0;
};

class CommandSequence;

namespace CmdUtils {

/// Does the command. On success it joins the open sequence, or the undo history when none is open.
QV_HOST_API ErrorCode ProcessCommand(std::unique_ptr<ICommand> command);
/// Opens a sequence inside the current one (sequences nest).
QV_HOST_API CommandSequence* BeginAbortableCmdSeq(const PMString& name);
/// Closes a sequence: its commands stay done and are undone as one step.
QV_HOST_API void EndCommandSequence(CommandSequence* sequence);
/// Closes a sequence and undoes its commands, the last first.
QV_HOST_API void AbortCommandSequence(CommandSequence* sequence);
/// Undoes the last command or closed sequence; false when there is none.
QV_HOST_API bool UndoLast();
/// How many steps can be undone.
QV_HOST_API std::size_t UndoDepth();
/// Grows with every command done or undone and every document closed, so that what is worked out from
/// documents knows when to work it out again.
QV_HOST_API uint64 GetChangeCount();

} // namespace CmdUtils

/// Holds a sequence for a scope: ends it when the change was marked done, aborts it otherwise.
class AbortableSequence {
public:
    explicit AbortableSequence(const PMString& name) : sequence_(CmdUtils::BeginAbortableCmdSeq(name)) {}
    AbortableSequence(const AbortableSequence&) = delete;
    AbortableSequence& operator=(const AbortableSequence&) = delete;
    ~AbortableSequence() {
        if (succeeded_)
            CmdUtils::EndCommandSequence(sequence_);
        else
            CmdUtils::AbortCommandSequence(sequence_);
    }

    void MarkSucceeded() { succeeded_ = true; }

private:
    CommandSequence* sequence_;
    bool succeeded_ = false;
};
