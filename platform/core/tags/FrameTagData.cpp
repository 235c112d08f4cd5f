// The tag of a frame, kept in the frame's script labels under a key of the core's: labels are copied,
// undone and stored with the frame, and so is its tag.
#include "core/api/IQVFrameTagData.h"
#include "host/api/CPMUnknown.h"
#include "host/api/PageItems.h"
#include "host/api/Registration.h"
#include "ids/CoreImplementations.h"

namespace core {
namespace {

// Stored with the frames: under a different key, the tags they already have would no longer be
// found.
const PMString kFrameTagKey("QVFrameTag");
constexpr char16_t kSeparator = u'\t';

// Writes five fields, each ended by a tab. Decode reads them by position, so their order must stay
// the same in both.
PMString Encode(const FrameTag& tag) {
    std::u16string out;
    const auto append = [&out](const PMString& field) {
        for (const char16_t c : field.view()) {
            if (c == u'\\' || c == kSeparator)
                out.push_back(u'\\');
            // A tab inside a name becomes a backslash and the letter t, and a backslash is
            // doubled, so a bare tab can only be the end of a field.
            out.push_back(c == kSeparator ? u't' : c);
        }
        out.push_back(kSeparator);
    };
    append(PMString::FromNumber(int64{static_cast<int32>(tag.kind)}));
    append(PMString(tag.mayUpdate ? "1" : "0"));
    append(tag.dataSource);
    append(tag.key);
    append(tag.field);
    return PMString(out);
}

FrameTag Decode(const PMString& text) {
    std::vector<std::u16string> fields(1);
    const std::u16string_view all = text.view();
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == kSeparator) {
            fields.emplace_back();
        } else if (all[i] == u'\\' && i + 1 < all.size()) {
            // The character after a backslash is taken as it is, except t, which gives a tab. A
            // lone backslash at the very end is kept.
            fields.back().push_back(all[++i] == u't' ? kSeparator : all[i]);
        } else {
            fields.back().push_back(all[i]);
        }
    }
    FrameTag tag;
    // Five ended fields give six pieces, the last one empty; fewer than five mean no usable tag.
    if (fields.size() < 5)
        return tag;
    const auto kind = PMString(fields[0]).ToInteger();
    // Checked before the cast, so that only the kinds 1 to 3 get through.
    if (!kind || *kind < 1 || *kind > 3)
        return tag;
    tag.kind = static_cast<FrameTagKind>(*kind);
    tag.mayUpdate = fields[1] != u"0";
    tag.dataSource = fields[2];
    tag.key = fields[3];
    tag.field = fields[4];
    return tag;
}

class FrameTagData final : public CPMUnknown<IQVFrameTagData> {
public:
    using CPMUnknown::CPMUnknown;

    FrameTag GetTag() const override {
        const InterfacePtr<IScriptLabel> label(Boss());
        return label ? Decode(label->GetTag(kFrameTagKey)) : FrameTag();
    }

    ErrorCode SetTag(const FrameTag& tag) override {
        const InterfacePtr<IScriptLabel> label(Boss());
        if (!label)
            return kObjectDeletedError;
        // Locked items refuse every change, including the removal of a tag.
        if (const auto lock = InterfacePtr<IItemLock>(Boss()); lock && lock->IsLocked())
            return kItemLockedError;
        return label->SetTag(kFrameTagKey, tag.kind == FrameTagKind::None ? PMString() : Encode(tag));
    }
};

QV_REGISTER_IMPLEMENTATION(FrameTagData, IQVFrameTagData, kFrameTagDataImpl)

} // namespace
} // namespace core
