#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQOperationQueue;

// Reads the objects of one list at once, on threads of its own, each in a
// context of its own (NQReadContext::readingBeside), and takes them back on
// the load's thread in list order, as reading them one after the other
// would: the documents read are told in list order; the first error in list
// order ends the reading with nothing taken of the objects after it; the
// load's cancellation is checked after each object taken. With a width of 1
// each object is read on the load's thread, in the load's context, when its
// turn comes.
class NQObjectsReading {
public:
    // The objects of a list, by their place in it.
    struct Objects {
        std::size_t count = 0;
        // Whether the object at the place is read on the threads, ahead of
        // its turn; any other is read, if wanted, on the load's thread when
        // its turn comes. None: every object is.
        std::function<bool(std::size_t)> readAhead{};
        // Whether the object at the place is taken when its turn comes; one
        // that is not is left out, nothing of it told. None: every object is.
        std::function<bool(std::size_t)> wanted{};
        // Reads the object at the place in the context given.
        std::function<std::optional<NQError>(NQReadContext&, std::size_t)> read;
        // On the load's thread, once the object's context is taken back,
        // whether its reading failed or not. None: nothing more is taken.
        std::function<void(std::size_t)> taken{};
    };

    // `width` threads at most.
    explicit NQObjectsReading(int width);
    NQObjectsReading(const NQObjectsReading&) = delete;
    NQObjectsReading& operator=(const NQObjectsReading&) = delete;
    ~NQObjectsReading();

    std::optional<NQError> read(NQReadContext& context, const Objects& objects);

    // Reads the listed objects of a kind into the context's tables: an
    // object of a name the tables hold already, or that an object before it
    // in the list gave, is not kept. While they are read, the load's tables
    // fill only with the objects taken back. Each object hands out the
    // element ids of a block of its own (NQElementIds), by its place in the list.
    std::optional<NQError> read(NQReadContext& context, const NQMetadataReaders::ObjectKind& kind,
                                const std::vector<std::string>& names);

private:
    struct Reading;

    std::optional<NQError> readOneAfterTheOther(NQReadContext& context, const Objects& objects);

    int _width;
    // None with a width of 1.
    std::unique_ptr<NQOperationQueue> _queue;
};
