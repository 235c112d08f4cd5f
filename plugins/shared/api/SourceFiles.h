#pragma once
// The file that a source's stored path names.

#include "host/api/IDFile.h"
#include "host/api/PMString.h"

/// The path as the core's file utilities read it; without them the path as it stands.
IDFile SourceFile(const PMString& path);
