#pragma once

namespace host {

/// Drops every step of the undo history and every open sequence, when the host stops: the objects that
/// the commands change go with it.
void ForgetCommandHistory();

} // namespace host
