#pragma once
// Cursors. A tool or tracker holds a modal cursor while it waits for a click or follows a drag; the
// host shows the one held last, and the window draws it (the tests read it).

#include "host/api/Types.h"

#include <memory>

/// A cursor: one of the host's, or a plug-in's by the number of its resource.
struct CursorSpec {
    /// PluginID() for the host's own cursors.
    PluginID plugin;
    uint32 resource = 0;

    bool operator==(const CursorSpec&) const = default;
};

// The host's cursors.
inline constexpr CursorSpec kArrowCursor{{}, 0x100};
inline constexpr CursorSpec kCrossCursor{{}, 0x101};
/// Nothing would happen on a release here.
inline constexpr CursorSpec kNoTargetCursor{{}, 0x135};
/// A release here would link.
inline constexpr CursorSpec kLinkCursor{{}, 0x180};
/// A release here would unlink.
inline constexpr CursorSpec kUnlinkCursor{{}, 0x181};

/// How long a modal cursor stays when the pointer leaves the view: as long as it is held.
enum class CursorScope : int32 { View = 1, Application = 3 };

namespace CursorUtils {

/// The cursor shown now: the modal cursor held last, or the arrow.
QV_HOST_API CursorSpec GetCurrentCursor();
/// Changes the cursor that the modal cursor held last shows; without one, nothing.
QV_HOST_API void ChangeModalCursor(const CursorSpec& cursor);

} // namespace CursorUtils

/// Holds a modal cursor while it lives; the one held before shows again when it goes.
class QV_HOST_API AcquireModalCursor {
public:
    explicit AcquireModalCursor(const CursorSpec& cursor, CursorScope scope = CursorScope::Application);
    AcquireModalCursor(const AcquireModalCursor&) = delete;
    AcquireModalCursor& operator=(const AcquireModalCursor&) = delete;
    ~AcquireModalCursor();

private:
    uint64 token_;
};
