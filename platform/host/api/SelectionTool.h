#pragma once
// The host's selection tool, the first of the tool box. A press on a frame selects it (Shift adds it to
// the selection, or takes a selected one out); a drag then moves the selected frames, a drag on one of
// the handles around a selected frame resizes it, and a drag on the empty pasteboard selects the frames
// it touches; a click on one of several selected frames keeps only that one. Each move or resize is one
// step to undo. The selected frames show their box and handles.

#include "host/api/Types.h"

inline constexpr ClassID kSelectionToolBoss{0x1D010};
inline constexpr ClassID kSelectionToolRegisterBoss{0x1D011};
inline constexpr ClassID kSelectionTrackerBoss{0x1D012};
inline constexpr ClassID kSelectionDrawingBoss{0x1D013};
