/*
 * Forwards queue calls to a shared core that holds the operations and worker threads, and keeps
 * only the name here, under a mutex of its own. Blocks are wrapped in an operation first, so both
 * kinds take the same path.
 */
#include "NQFoundation/threading/NQOperationQueue.h"

#include "NQFoundation/threading/NQBlockOperation.h"
#include "NQFoundation/threading/NQOperationQueueCore.h"

// The public header only forward-declares the core, so the constant exists twice and must agree.
static_assert(NQOperationQueue::defaultMaxConcurrentOperationCount == NQOperationQueueCore::defaultWidth);

NQOperationQueue::NQOperationQueue() : _core(std::make_shared<NQOperationQueueCore>()) {}

NQOperationQueue::~NQOperationQueue() {
    // Workers hold the core by shared pointer, so releasing _core would not stop them; close()
    // does.
    _core->close();
}

void NQOperationQueue::addOperation(const std::shared_ptr<NQOperation>& operation) {
    _core->addOperation(operation);
}

void NQOperationQueue::addOperationWithBlock(std::function<void()> block) {
    _core->addOperation(std::make_shared<NQBlockOperation>(std::move(block)));
}

std::vector<std::shared_ptr<NQOperation>> NQOperationQueue::operations() const {
    return _core->operations();
}

std::size_t NQOperationQueue::operationCount() const {
    // Leaves out an operation that has finished but whose completion block still runs.
    return _core->operations().size();
}

void NQOperationQueue::setMaxConcurrentOperationCount(int count) {
    _core->setMaxConcurrentOperationCount(count);
}

int NQOperationQueue::maxConcurrentOperationCount() const {
    return _core->maxConcurrentOperationCount();
}

void NQOperationQueue::setSuspended(bool suspended) {
    _core->setSuspended(suspended);
}

bool NQOperationQueue::isSuspended() const {
    return _core->isSuspended();
}

void NQOperationQueue::cancelAllOperations() {
    _core->cancelAllOperations();
}

void NQOperationQueue::waitUntilAllOperationsAreFinished() {
    _core->waitUntilAllOperationsAreFinished();
}

std::optional<std::string> NQOperationQueue::name() const {
    std::lock_guard lock(_nameMutex);
    return _name;
}

void NQOperationQueue::setName(std::optional<std::string> name) {
    std::lock_guard lock(_nameMutex);
    _name = std::move(name);
}
