#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

// Leaves a new element of a plain type unset, so that a buffer of a million rows that is filled right
// after it is sized is written once rather than zeroed first (and every page of it touched twice).
template <class T> struct UnsetAllocator : std::allocator<T> {
    template <class U> struct rebind { using other = UnsetAllocator<U>; };
    UnsetAllocator() = default;
    template <class U> UnsetAllocator(const UnsetAllocator<U> &) {}
    template <class U, class... Args> void construct(U *p, Args &&...args) {
        if constexpr (sizeof...(Args) == 0)
            ::new (static_cast<void *>(p)) U;
        else
            ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
};
template <class T> using UnsetBuffer = std::vector<T, UnsetAllocator<T>>;

// Sorts items by bits bits of theirs from bit from up, keeping the order of equal ones: a digit of up to
// 11 bits at a time from the lowest (a digit the same in every item is passed over), for a million rows
// several times quicker than comparing. The counts of every digit come from one read of the items, as
// moving them changes no count. bitsAt(item, shift) gives the item's bits from shift up.
template <class Item, class BitsAt> void RadixSort(UnsetBuffer<Item> &items, int from, int bits, BitsAt bitsAt) {
    const std::size_t n = items.size();
    if (n < 2 || bits <= 0)
        return;
    constexpr int kMostBits = 11;
    const int passes = (bits + kMostBits - 1) / kMostBits;
    const int width = (bits + passes - 1) / passes;
    const std::size_t buckets = std::size_t(1) << width;
    const std::uint64_t mask = buckets - 1;
    std::vector<std::size_t> count(std::size_t(passes) * buckets, 0);
    for (const Item &item : items) {
        for (int d = 0; d < passes; ++d)
            ++count[std::size_t(d) * buckets + (bitsAt(item, from + d * width) & mask)];
    }
    UnsetBuffer<Item> other(n);
    for (int d = 0; d < passes; ++d) {
        std::size_t *at = count.data() + std::size_t(d) * buckets;
        const int shift = from + d * width;
        if (at[bitsAt(items.front(), shift) & mask] == n)
            continue;
        std::size_t sum = 0;
        for (std::size_t i = 0; i < buckets; ++i)
            sum += std::exchange(at[i], sum);
        for (const Item &item : items)
            other[at[bitsAt(item, shift) & mask]++] = item;
        items.swap(other);
    }
}
