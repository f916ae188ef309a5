/*
 * Declares the content class that carries an auto-grow flag on top of what a section content
 * holds, and exposes it through the auto-grow interface.
 */
#pragma once

#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"
#include "NQObjectsModel/panels/NQLayoutElementWithAutoGrow.h"
#include "NQObjectsModel/panels/NQWorkWithLayoutElementContent.h"

// An inline section content, which grows with its section unless "@AutoGrow" says otherwise.
class NQWorkWithLayoutElementContentWithAutoGrow : public NQWorkWithLayoutElementContent,
                                                   public virtual NQLayoutElementWithAutoGrow {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElementContentWithAutoGrow)

    NQWorkWithLayoutElementContentWithAutoGrow() = default;

    // Replaces the flag's default after the base has read the content successfully.
    std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                           const NQLayoutElementMetadata& metadata,
                                                           const Context* context) override;

    bool layoutElementAutoGrow() const override { return _autoGrow; }

    // The content's keys, then "autoGrow.nq".
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // Refuses what the base refuses; a missing flag alone is no reason to refuse.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    // Starts as true so that an element not yet read already agrees with the fallback in both
    // reading routes.
    bool _autoGrow = true;
};
