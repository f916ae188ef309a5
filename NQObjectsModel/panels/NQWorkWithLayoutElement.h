#pragma once

#include "NQFoundation/archiving/NQCoding.h"
#include "NQFoundation/core/NQObject.h"
#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/core/NQSharedValues.h"
#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/model/NQElementKinds.h"
#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/panels/NQLayoutElement.h"
#include "NQObjectsModel/panels/NQLayoutElementMetadata.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class NQWorkWithLayoutModelLoadContext;

// The base of every layout element: its process-wide id, control name,
// style-class name and properties (visible, enabled, invisible mode, and the
// keys its kind adds).
//
// Every kind is built the same way, by the factory of its class:
//   1. the kind chooses the instance to fill (workWithLayoutElementInstanceClassFromMentadata,
//      when the kind declares one; else a new instance of the kind);
//   2. initWithMetadata: metadata that is present and no dictionary is refused;
//      the element takes the next id, before anything is read, so a tree is
//      numbered in pre-order; then initalizeWithMetadataDictionary reads the
//      kind's keys (each override calls its base first) and
//      workWithLayoutElementPropertiesFromMetadata gives the properties (each
//      override starts from its base's); containers then read their size
//      record and their children;
//   3. an element that discards itself once built (an empty cell) is no element, and no error.
// The first error stops the build and travels up unchanged, located where it was met.
//
// The kinds are a registry keyed by the metadata key their element sits
// under ("table", "row", "cell", "data", ...), filled from ElementKinds.def
// with NQ_REGISTER_LAYOUT_ELEMENT_KIND; elements are read-only once built.
class NQWorkWithLayoutElement : public NQObject, public NQCoding, public virtual NQLayoutElement {
public:
    NQ_OBJECT_CLASS(NQWorkWithLayoutElement)

    using Context = NQWorkWithLayoutModelLoadContext;
    using Kinds = NQElementKinds<NQWorkWithLayoutElement, const Context*>;
    using Element = std::shared_ptr<NQWorkWithLayoutElement>;

    // Elements deeper inside what is being read are refused. No parsed
    // document is deeper than this, so only trees built in code reach it.
    static constexpr std::size_t maximumNesting = NQJSON::maximumDepth;

    static constexpr std::string_view invalidMetadataMessage = "Layout element has invalid metadata";
    static constexpr std::string_view nestedTooDeeplyMessage = "Layout element is nested too deeply";

    // The empty element an archive fills.
    NQWorkWithLayoutElement() = default;

    // The next id (NQElementIds): process-wide, from 1, every id handed out
    // once, whatever the thread.
    static uint64_t newUniqueLayoutElementId();
    // Ids read back from the cache are never handed out again (from the
    // moment the archive they come from is handed out: NQElementIds::didUse).
    static void didUseLayoutElementId(uint64_t elementId, const NQKeyedUnarchiver& coder);
    // The next id is 1 again: for tests that compare the models of separate
    // loads byte for byte. Elements built before keep their ids.
    static void restartLayoutElementIds();

    // ---- Building ----

    // The factory of the kind Kind: a new element built from the metadata
    // (absent metadata is accepted), none without error where the kind says
    // so, or the error that stopped it. `context` may be none.
    template <typename Kind>
    static NQResult<Element> workWithLayoutElementFromMentadata(NQReadContext& reading,
                                                                const NQValue& metadata,
                                                                const Context* context) {
        if (reading.pathLength() > maximumNesting) {
            return NQFailure(
                reading.located(NQError::defaultNQErrorWithDeveloperDescription(nestedTooDeeplyMessage)));
        }
        Element element;
        if constexpr (requires {
                          Kind::workWithLayoutElementInstanceClassFromMentadata(reading, metadata, context);
                      }) {
            element =
                NQ_TRY(Kind::workWithLayoutElementInstanceClassFromMentadata(reading, metadata, context));
            if (!element) {
                return Element();
            }
        } else {
            element = std::make_shared<Kind>();
        }
        NQ_TRY_VOID(element->initWithMetadata(reading, NQLayoutElementMetadata(metadata), context));
        return element->isDiscardedOnceBuilt() ? Element() : element;
    }
    // The element of the kind registered under `kind`, with `kind` entered on
    // the path; an unregistered kind is an error.
    static NQResult<Element> workWithLayoutElementOfKind(NQReadContext& reading, std::string_view kind,
                                                         const NQValue& metadata, const Context* context);

    // The build's steps (see the class comment). Overrides call their base first.
    virtual std::optional<NQError>
    initWithMetadata(NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context);
    // "@controlName" and "@class".
    virtual std::optional<NQError> initalizeWithMetadataDictionary(NQReadContext& reading,
                                                                   const NQLayoutElementMetadata& metadata,
                                                                   const Context* context);
    // A dictionary of the properties that differ from their defaults, or absent
    // when none does: "visible" false, "enabled" false, "invisibleMode" 1
    // (for "@invisibleMode" "Collapse Space").
    virtual NQResult<NQValue> workWithLayoutElementPropertiesFromMetadata(
        NQReadContext& reading, const NQLayoutElementMetadata& metadata, const Context* context) const;
    // True for an element that the factory drops once built.
    virtual bool isDiscardedOnceBuilt() const { return false; }

    // ---- Reading it ----

    uint64_t layoutElementId() const override { return _elementId; }
    std::string layoutElementControlName() const override;
    // Raises: each kind answers it.
    NQLayoutElementType layoutElementType() const override;
    std::optional<std::string> layoutElementClassFullName() const override {
        return NQSharedValues::textOf(_classFullName);
    }
    std::optional<std::string> controlName() const { return NQSharedValues::textOf(_controlName); }
    // Absent when every property has its default; a shared value (NQSharedValues)
    // otherwise, since many elements differ from the defaults alike.
    const NQValue& workWithLayoutElementProperties() const { return _properties; }
    bool layoutElementVisible() const override;
    bool layoutElementEnabled() const override;
    uint8_t layoutElementInvisibleMode() const override;

    std::string description() const override;

    // "elementId.nq", "controlName.nq", "classFullName.nq", "properites.nq".
    // Decoding refuses an element without id or with properties that are no
    // dictionary, and keeps the counter past the id it reads.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

private:
    uint64_t _elementId = 0;
    // Optional texts, here and in the kinds, are kept as shared string values
    // (NQSharedValues::text), absent for none: most elements have none, and the
    // names, classes and captions of a model's elements have few distinct texts.
    NQValue _controlName;
    NQValue _classFullName;
    NQValue _properties;
};

// Defines the registration of one layout element kind under the metadata
// keys its element sits under, named in the folder's ElementKinds.def (next
// to NQ_REGISTER_CODING_CLASS in the kind's source).
#define NQ_REGISTER_LAYOUT_ELEMENT_KIND(ClassName, ...)                                                      \
    void NQRegisterElementKind_##ClassName() {                                                               \
        for (std::string_view key : std::initializer_list<std::string_view>{__VA_ARGS__}) {                  \
            NQWorkWithLayoutElement::Kinds::registry().add(                                                  \
                std::string(key),                                                                            \
                NQWorkWithLayoutElement::Kinds::Kind::concurrent(                                            \
                    &NQWorkWithLayoutElement::workWithLayoutElementFromMentadata<ClassName>));               \
        }                                                                                                    \
    }
