#include "NQFoundation/archiving/NQFreshPages.h"

#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;

std::size_t roundedUp(std::size_t size, std::size_t unit) {
    return (size + unit - 1) / unit * unit;
}

void* mapped(std::size_t size) {
    void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return pages;
}

} // namespace

NQFreshPages::NQFreshPages(std::size_t size, Use use) : _size(size) {
    if (use == Use::Sparse || size < hugePage) {
        _mapped = size == 0 ? 1 : size;
        _pages = mapped(_mapped);
        return;
    }
    // Huge pages lie at multiples of their size: a mapping one huge page
    // larger holds such a stretch, and what lies outside it goes back.
    _mapped = roundedUp(size, hugePage);
    auto* start = static_cast<std::byte*>(mapped(_mapped + hugePage));
    auto* aligned = reinterpret_cast<std::byte*>(roundedUp(reinterpret_cast<uintptr_t>(start), hugePage));
    if (aligned > start) {
        munmap(start, static_cast<std::size_t>(aligned - start));
    }
    munmap(aligned + _mapped, hugePage - static_cast<std::size_t>(aligned - start));
    _pages = aligned;
    // Advice only: where the system has no huge pages to give, small ones serve.
    (void)madvise(_pages, _mapped, MADV_HUGEPAGE);
}

NQFreshPages::~NQFreshPages() {
    release();
}

NQFreshPages::NQFreshPages(NQFreshPages&& other) noexcept
    : _pages(std::exchange(other._pages, nullptr)), _size(std::exchange(other._size, 0)),
      _mapped(std::exchange(other._mapped, 0)) {}

NQFreshPages& NQFreshPages::operator=(NQFreshPages&& other) noexcept {
    if (this != &other) {
        release();
        _pages = std::exchange(other._pages, nullptr);
        _size = std::exchange(other._size, 0);
        _mapped = std::exchange(other._mapped, 0);
    }
    return *this;
}

void NQFreshPages::release() noexcept {
    if (_pages) {
        munmap(_pages, _mapped);
    }
}
