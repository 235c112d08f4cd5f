// Modal cursors: a stack of held cursors, the last one shown.
#include "host/api/Cursors.h"

#include <algorithm>
#include <vector>

namespace {

struct HeldCursor {
    uint64 token;
    CursorSpec cursor;
};

std::vector<HeldCursor>& Held() {
    static std::vector<HeldCursor> held;
    return held;
}

uint64 gNextToken = 1;

} // namespace

CursorSpec CursorUtils::GetCurrentCursor() {
    return Held().empty() ? kArrowCursor : Held().back().cursor;
}

void CursorUtils::ChangeModalCursor(const CursorSpec& cursor) {
    if (!Held().empty())
        Held().back().cursor = cursor;
}

AcquireModalCursor::AcquireModalCursor(const CursorSpec& cursor, CursorScope) : token_(gNextToken++) {
    Held().push_back({token_, cursor});
}

AcquireModalCursor::~AcquireModalCursor() {
    std::erase_if(Held(), [this](const HeldCursor& held) { return held.token == token_; });
}
