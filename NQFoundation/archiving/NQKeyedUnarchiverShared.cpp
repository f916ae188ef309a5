/*
 * Sets up and tears down the state that the decoders of one archive share, keeps their per-entry
 * values and records the error that ends decoding. Each decoder appends to its own results, and an
 * entry's word tells the others where to look. Results must therefore exist before their decoder
 * stores anything.
 */
#include "NQFoundation/archiving/NQKeyedUnarchiverShared.h"

#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// The reader binds through this->plist because the parameter of that name is already moved from;
// plist must stay declared before reader.
NQKeyedUnarchiverShared::NQKeyedUnarchiverShared(std::shared_ptr<const NQBinaryPlistReader> plist,
                                                 const NQCodingRegistry& registry,
                                                 NQKeyedUnarchiver::Context* context, Layout layout,
                                                 bool mayDecodeAhead)
    : plist(std::move(plist)), reader(*this->plist), registry(registry), context(context), layout(layout),
      objects(layout.objects), words(objects.size(), NQFreshPages::Use::Throughout),
      entryWords(reader.count(), NQFreshPages::Use::Throughout),
      marks(reader.count(), NQFreshPages::Use::Throughout), mayDecodeAhead(mayDecodeAhead) {
    addResults(0);
}

NQKeyedUnarchiverShared::~NQKeyedUnarchiverShared() {
    auto release = [this](unsigned decoder) {
        aheadDecoders[decoder].reset();
        results[decoder].reset();
    };
    std::vector<std::jthread> threads;
    // Decoder 0 is left to member destruction, and 1 is released on this thread below. The
    // jthreads join when the vector goes, before any member does.
    for (unsigned decoder = 2; decoder < decoderCount && aheadDecoders[decoder]; ++decoder) {
        try {
            threads.emplace_back(release, decoder);
        } catch (const std::system_error&) {
            // No thread to be had: the members go here, in order.
        }
    }
    release(1);
}

void NQKeyedUnarchiverShared::addResults(unsigned decoder) {
    // Existing results stay, since words already published point into them.
    if (!results[decoder]) {
        results[decoder] = std::make_unique<Results>(objects.size(), reader.count());
    }
}

NQValue NQKeyedUnarchiverShared::keepEntryValue(Ref ref, unsigned decoder, NQValue value) {
    const uint32_t held = results[decoder]->entryValues.append(std::move(value));
    uint64_t none = 0;
    // The value is appended before its word is published, so a reader never finds it unbuilt.
    // Decoder 2's first value has held 1, giving 0x200000001, which entryValue reads as
    // results[2], element 0. If another decoder published first, the exchange fails and that
    // decoder's value is returned.
    std::atomic_ref(entryWords[ref])
        .compare_exchange_strong(none, (uint64_t(decoder) << 32) | held, std::memory_order_acq_rel);
    return *entryValue(ref);
}

void NQKeyedUnarchiverShared::fail(NQError failure) {
    {
        std::scoped_lock lock(errorMutex);
        if (error) {
            return;
        }
        error = std::move(failure);
    }
    // Set only after error is written, because errorIfAny reads error without the lock once it
    // sees this flag.
    hasFailed.store(true, std::memory_order_seq_cst);
    wakeWaiters();
}
