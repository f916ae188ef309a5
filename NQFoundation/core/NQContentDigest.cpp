/*
 * Computes 128-bit XXH3 digests, either in one call or piece by piece through a Hasher. Both paths
 * end in canonical(), so their results can be compared and stored across machines.
 */
#include "NQFoundation/core/NQContentDigest.h"

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <algorithm>
#include <iterator>

namespace {
// The hash's canonical form: its bytes in the same order on every machine.
NQContentDigest::Digest canonical(XXH128_hash_t hash) {
    XXH128_canonical_t bytes;
    XXH128_canonicalFromHash(&bytes, hash);
    NQContentDigest::Digest digest;
    std::copy(std::begin(bytes.digest), std::end(bytes.digest), digest.begin());
    return digest;
}
} // namespace

NQContentDigest::Digest NQContentDigest::digest(std::span<const uint8_t> bytes) {
    return canonical(XXH3_128bits(bytes.data(), bytes.size()));
}

struct NQContentDigest::Hasher::State {
    XXH3_state_t state;
};

NQContentDigest::Hasher::Hasher() : _state(std::make_unique<State>()) {
    // The state must be reset before the first update, as allocating it doesn't start a hash.
    XXH3_128bits_reset(&_state->state);
}

// Defined here because unique_ptr needs the complete State to delete it.
NQContentDigest::Hasher::~Hasher() = default;

void NQContentDigest::Hasher::update(std::span<const uint8_t> bytes) {
    XXH3_128bits_update(&_state->state, bytes.data(), bytes.size());
}

NQContentDigest::Digest NQContentDigest::Hasher::finish() {
    const Digest digest = canonical(XXH3_128bits_digest(&_state->state));
    XXH3_128bits_reset(&_state->state);
    return digest;
}
