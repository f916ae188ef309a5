#pragma once

#include "NQObjectsModel/application/NQApplicationDescriptor.h"

#include <memory>

class NQMiniProgramId;

// A mini-program loaded like any other application: the server base URL of
// its services and its single main entry point, a menu or a WorkWith object.
class NQMiniProgramApplication : public NQApplicationDescriptor {
    struct ConstructionKey {
        explicit ConstructionKey() = default;
    };

public:
    NQ_OBJECT_CLASS(NQMiniProgramApplication)

    static std::shared_ptr<NQMiniProgramApplication> create(std::shared_ptr<const NQMiniProgramId> miniProgramId);
    NQMiniProgramApplication(ConstructionKey, std::shared_ptr<const NQMiniProgramId> miniProgramId);

    const std::shared_ptr<const NQMiniProgramId>& miniProgramId() const { return _miniProgramId; }

    // The record's identifier for a mini-app, else none.
    std::optional<std::string> appMiniAppId() const override;
    // The mini-app identifier, else the decimal text of the program id's hash
    // (which is the same in every process, so the cached model is found again).
    std::optional<std::string> appUUID() const override;
    // A mini-app's record version; not answered for another mini-program or
    // a negative version.
    std::optional<uint64_t> appVersion() const override;

private:
    std::shared_ptr<const NQMiniProgramId> _miniProgramId;
};
