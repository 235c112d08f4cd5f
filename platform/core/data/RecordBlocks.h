#pragma once
// The memory that records are made in. A large file is mostly records, and one heap allocation each
// costs a call to make it, another to free it and a header beside it: records are laid one after the
// other in large blocks instead, and a block goes when the last record made in it goes. A record that
// would fill much of a block gets an allocation of its own.

#include <cstddef>

namespace core::record_blocks {

/// Whether records are laid in blocks. Under AddressSanitizer each record has an allocation of its
/// own, so that a read beyond a record's room is caught.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QV_RECORDS_UNDER_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QV_RECORDS_UNDER_ADDRESS_SANITIZER)
inline constexpr bool kInBlocks = false;
#else
inline constexpr bool kInBlocks = true;
#endif

/// The size of a block; a record lies less than this far behind the start of its block.
inline constexpr std::size_t kBlockSize = std::size_t{64} << 10;
/// The alignment of the room given out, which a record needs.
inline constexpr std::size_t kRoomAlignment = alignof(void*);

/// Room for a record in the block that records are being made in, and that block.
struct Room {
    void* memory = nullptr;
    void* block = nullptr;
};

/// Room of that many bytes, aligned for any record; none when the record is to be allocated on its own.
Room Take(std::size_t size);
/// Gives back room that Take gave, by its block.
void Give(void* block);

} // namespace core::record_blocks
