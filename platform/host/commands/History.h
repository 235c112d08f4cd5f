#pragma once

namespace host {

/// Drops every step of the undo history and every open sequence, when the host stops: the objects that
/// the commands change go with it.
void ForgetCommandHistory();
/// Counts a change made outside commands, such as a document closing.
void CountChange();

} // namespace host
