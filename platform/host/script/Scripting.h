#pragma once
// The scripting part of the host's start and stop.

#include "host/api/ScriptID.h"

#include <string>

namespace host::script {

/// Defines the host's script bosses; called when the host starts, before the plug-ins load.
void StartScripting();
/// Forgets the named engines, the root and every registered class; called when the host stops, before
/// the plug-ins' code goes.
void StopScripting();

// Parts of StopScripting, each in the file that holds the state.
void ForgetNamedEngines();
void ForgetScriptRoot();
void ForgetScriptClasses();

/// The name scripts see for a member or parameter ID, or its four characters when none is registered. A
/// parameter of the method asked for (the request's ID) takes that method's name for it.
std::string ScriptNameOf(ScriptID id, ScriptID request = {});

} // namespace host::script
