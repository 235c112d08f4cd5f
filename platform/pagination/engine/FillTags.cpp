#include "engine/FillTags.h"

namespace pagination {

ErrorCode FillTags(const UIDRef&, const UIDRef&, const PMString&, IQVRecord&, PMString&) {
    return kSuccess;
}

} // namespace pagination
