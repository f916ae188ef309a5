#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQValue.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class NQReadContext;
class NQWorkWithData;
class NQWorkWithDetail;
class NQWorkWithLevel;
class NQWorkWithModel;
class NQWorkWithSection;
class NQWorkWithSections;

// The reader of a panel document: a work-with object (".ww") or a
// stand-alone panel (".panel"), both of the same shape, into a work-with
// model with its levels, list and detail panels, sections, variables,
// parameters and data providers. The events, layouts and rules of a panel
// are read by the readers their subsystems register.
class NQWorkWithModelReader {
public:
    static constexpr std::string_view workWithSuffix = ".ww";
    static constexpr std::string_view panelSuffix = ".panel";

    NQWorkWithModelReader() = delete;

    // The document of the name (lower-cased, with the suffix), on the
    // processing path while it is read; none for a master document.
    static NQResult<std::shared_ptr<NQWorkWithModel>>
    loadWorkWithFromURL(NQReadContext& context, std::string_view workWithName,
                        std::string_view suffix = workWithSuffix);
    static NQResult<std::shared_ptr<NQWorkWithModel>> loadQVPanelFromURL(NQReadContext& context,
                                                                         std::string_view qvPanelName);
    // The object of a document already read; none for a master document.
    static NQResult<std::shared_ptr<NQWorkWithModel>>
    loadWorkWithFromMetadata(NQReadContext& context, const NQValue& document, std::string_view workWithName);

    static NQResult<std::shared_ptr<NQWorkWithLevel>> workWithLevelFromMetadata(NQReadContext& context,
                                                                                const NQValue& metadata);
    static NQResult<std::shared_ptr<NQWorkWithDetail>> workWithDetailFromMetadata(NQReadContext& context,
                                                                                  const NQValue& metadata);
    // None for no sections metadata.
    static NQResult<std::shared_ptr<NQWorkWithSections>>
    workWithSectionsFromMetadata(NQReadContext& context, const NQValue& metadata);
    // The flag, true for the first section of the list, does not change the result.
    static NQResult<std::shared_ptr<NQWorkWithSection>>
    workWithSectionFromMetadata(NQReadContext& context, const NQValue& metadata, bool isFirtsSection);

    // The first data provider whose name is exactly the name.
    static std::shared_ptr<NQWorkWithData>
    dataItemFromDataArray(const std::vector<std::shared_ptr<NQWorkWithData>>& dataArray,
                          std::string_view dataProviderName);
};
