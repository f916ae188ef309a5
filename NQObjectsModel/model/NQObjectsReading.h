#pragma once

#include "NQFoundation/core/NQError.h"
#include "NQObjectsModel/model/NQMetadataReaders.h"
#include "NQObjectsModel/model/NQReadContext.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQOperationQueue;

// Reads the objects listed for one kind at once, on threads of its own,
// each in a context of its own (NQReadContext::readingBeside), and takes
// them back on the load's thread in list order, as reading them one after
// the other would: an object of a name the tables hold already, or that an
// object before it in the list gave, is not kept; the documents read are
// told in list order; the first error in list order ends the reading with
// nothing kept of the objects after it. While they are read, the load's
// tables fill only with the objects taken back. Each object hands out the
// element ids of a block of its own (NQElementIds), by its place in the list.
class NQObjectsReading {
public:
    // `width` threads at most.
    explicit NQObjectsReading(int width);
    NQObjectsReading(const NQObjectsReading&) = delete;
    NQObjectsReading& operator=(const NQObjectsReading&) = delete;
    ~NQObjectsReading();

    // Reads the objects of the names into the context's tables.
    std::optional<NQError> read(NQReadContext& context, const NQMetadataReaders::ObjectKind& kind,
                                const std::vector<std::string>& names);

private:
    struct Reading;

    int _width;
    std::unique_ptr<NQOperationQueue> _queue;
};
