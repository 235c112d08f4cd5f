#pragma once
// What a walk over tags calls for each tag it finds, in text order; answering false ends the walk.

#include "core/api/IQVFrameTagData.h"
#include "core/api/IQVTextTag.h"

class IQVTagProcessor {
public:
    virtual ~IQVTagProcessor() = default;

    virtual bool TextTagFound(const UIDRef& story, int32 position, core::IQVTextTag& tag) = 0;
    virtual bool FrameTagFound(const UIDRef& frame, IQVFrameTagData& tag) = 0;
};
