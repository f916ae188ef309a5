// The model cache's decoder, on the bytes of either cache file: any bytes
// give an object or an error, never a crash; a model info answers its
// questions, and a decoded application model can be written again.

#include "NQFoundation/archiving/NQKeyedArchiver.h"
#include "NQFoundation/archiving/NQKeyedUnarchiver.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "NQObjectsModel/model/NQApplicationModel.h"
#include "NQObjectsModel/model/NQModelInfo.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    NQObjectsModelInitialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    NQResult<std::shared_ptr<NQObject>> root = NQKeyedUnarchiver::unarchiveObjectWithData(bytes);
    if (!root || !*root) {
        return 0;
    }
    if (auto info = std::dynamic_pointer_cast<NQModelInfo>(*root)) {
        (void)info->isModelInfoCompatible();
        (void)info->isDigestOfApplicationModelData(bytes);
    } else if (auto model = std::dynamic_pointer_cast<NQApplicationModel>(*root)) {
        (void)model->description();
        (void)NQKeyedArchiver::archivedDataWithRootObject(model);
    } else {
        (void)(*root)->description();
    }
    return 0;
}
