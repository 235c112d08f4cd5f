// Compiled into each plug-in (and into the host library): its own list of implementations, which the
// static initialisers of its source files fill before GetPlugIn is called.
#include "host/api/Registration.h"

std::vector<ImplementationRecord>& registration::LocalImplementations() {
    static std::vector<ImplementationRecord> implementations;
    return implementations;
}
