#pragma once
// Stops or fails this process at one of the calls through which it changes files, counted from the
// moment it is armed: "kill:N" dies at the N-th such call (a write of data gets half its bytes out
// first), "fail:N" lets that call fail as on a full disk or a read-only folder, "count" only counts.
// The calls are the C library's, taken over in this program for itself and every library it loads.

#include <string>

namespace fault {

/// Reads the plan from the text ("", "count", "kill:N" or "fail:N").
void Plan(const std::string& plan);
void Arm();
void Disarm();
/// The calls counted while armed.
long Calls();

} // namespace fault
