#include "data/RecordBlocks.h"

#include <cstdint>
#include <new>

namespace core::record_blocks {
namespace {

/// A block is a huge page and aligned to one, so that the kernel can back it with one and its header
/// is found from any room in it.
constexpr std::size_t kBlockSize = std::size_t{2} << 20;
constexpr std::align_val_t kBlockAlignment{kBlockSize};
/// Larger records are allocated on their own: a block wastes at most this much at its end.
constexpr std::size_t kLargestRoom = kBlockSize / 32;
constexpr std::size_t kGrain = alignof(std::max_align_t);

constexpr std::size_t Rounded(std::size_t size) {
    return (size + kGrain - 1) / kGrain * kGrain;
}

struct Block {
    /// The rooms given out and not yet given back, and one while records are made in the block.
    std::size_t users = 1;
    std::size_t used = Rounded(sizeof(Block));
};

Block* BlockOf(void* room) {
    return reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(room) & ~(kBlockSize - 1));
}

void Leave(Block* block) {
    if (--block->users == 0) {
        block->~Block();
        ::operator delete(block, kBlockAlignment);
    }
}

/// The block that records are being made in. Records live on the main thread only, as their reference
/// counts do.
struct CurrentBlock {
    CurrentBlock() = default;
    CurrentBlock(const CurrentBlock&) = delete;
    CurrentBlock& operator=(const CurrentBlock&) = delete;
    ~CurrentBlock() {
        if (block)
            Leave(block);
    }

    Block* block = nullptr;
};

CurrentBlock current;

} // namespace

void* Take(std::size_t size) {
    if (!kInBlocks || size > kLargestRoom)
        return nullptr;
    size = Rounded(size);
    Block* block = current.block;
    if (!block || kBlockSize - block->used < size) {
        Block* fresh = new (::operator new(kBlockSize, kBlockAlignment)) Block;
        if (block)
            Leave(block);
        current.block = block = fresh;
    }
    void* room = reinterpret_cast<std::byte*>(block) + block->used;
    block->used += size;
    ++block->users;
    return room;
}

void Give(void* room) {
    Leave(BlockOf(room));
}

} // namespace core::record_blocks
