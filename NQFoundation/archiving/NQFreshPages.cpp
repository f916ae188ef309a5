#include "NQFoundation/archiving/NQFreshPages.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr std::size_t hugePage = std::size_t(2) << 20;
// A block smaller than this comes from the heap, zeroed: a mapping of its
// own (a system call to make it, one to let it go, a fault per page) would
// cost more than writing its zeros.
constexpr std::size_t smallestMapping = std::size_t(64) << 10;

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

// Takes the pages of a part of a block written throughout at once, ready to
// be written. Left to the threads that use it, a page first read is mapped
// to the system's page of zeros and faulted again when written, and that
// second fault has the system drop the old mapping on every processor that
// runs one of the process's threads: tables that several threads look in
// before they claim a place (the unarchiver's) pay it for each page. Advice
// only: a system without it leaves the pages to be taken as they are used.
void takeAtOnce(void* pages, std::size_t size) {
    if (size > 0) {
        (void)madvise(pages, size, MADV_POPULATE_WRITE);
    }
}

} // namespace

NQFreshPages::NQFreshPages(std::size_t size, Use use) : _size(size) {
    if (size < smallestMapping) {
        _pages = std::calloc(size == 0 ? 1 : size, 1);
        if (!_pages) {
            throw std::bad_alloc();
        }
        return;
    }
    if (use == Use::Sparse || size < hugePage) {
        _mapped = size;
        _pages = mapped(_mapped);
        if (use == Use::Throughout) {
            takeAtOnce(_pages, _mapped);
        }
        return;
    }
    // Huge pages lie at multiples of their size: a mapping one huge page
    // larger holds a block that starts at one, and what lies outside the
    // block goes back. Its end, short of a whole huge page, lies on small
    // pages, so that no memory is taken beyond the block's own pages.
    _mapped = roundedUp(size, static_cast<std::size_t>(sysconf(_SC_PAGESIZE)));
    auto* start = static_cast<std::byte*>(mapped(_mapped + hugePage));
    auto* aligned = reinterpret_cast<std::byte*>(roundedUp(reinterpret_cast<uintptr_t>(start), hugePage));
    if (aligned > start) {
        munmap(start, static_cast<std::size_t>(aligned - start));
    }
    munmap(aligned + _mapped, hugePage - static_cast<std::size_t>(aligned - start));
    _pages = aligned;
    // Advice only: where the system has no huge pages to give, small ones serve.
    (void)madvise(_pages, _mapped, MADV_HUGEPAGE);
    const std::size_t onHugePages = _mapped / hugePage * hugePage;
    takeAtOnce(aligned + onHugePages, _mapped - onHugePages);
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
    if (_mapped != 0) {
        munmap(_pages, _mapped);
    } else {
        std::free(_pages);
    }
}
