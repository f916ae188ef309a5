#pragma once

#include "NQFoundation/core/NQResult.h"
#include "NQFoundation/ui/NQColor.h"
#include "NQObjectsModel/model/NQNamedModelObjectChild.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NQReadContext;
class NQStyleClass;
class NQStyleCustomFont;
class NQStyleKBObjectMetadataLoader;
class NQTransformation;
class NQValue;

// Base of the style objects, themes and design systems: the style classes,
// transformations and custom fonts of one style document, looked up by name
// without regard to case. Only its kinds are made, by their loaders or from
// an archive. Archived, after the base, under "styleClassesByName.nq",
// "trfByName.nq" and "customFonts.nq" (the last two only when not empty).
class NQStyleKBObject : public NQNamedModelObjectChild {
public:
    NQ_OBJECT_CLASS(NQStyleKBObject)

    using MetadataLoader = NQStyleKBObjectMetadataLoader;
    // Keyed by lower-cased name.
    using StyleClasses = std::map<std::string, std::shared_ptr<NQStyleClass>>;
    using Transformations = std::map<std::string, std::shared_ptr<NQTransformation>>;

    // The style object of the kind that its loader builds from the document
    // (a JSON object; none reads as one without sections), seeing the style
    // objects loaded before it; the first error of the loading otherwise,
    // saying where in the document it was met. The kind gives its loader:
    //     static std::unique_ptr<MetadataLoader> metadataLoader(
    //         std::string name, std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects);
    template <typename Kind>
    static NQResult<std::shared_ptr<Kind>>
    styleKBObjectWithName(NQReadContext& context, std::string name, const NQValue& metadata,
                          std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects);
    // The same for a document in memory, outside a load.
    template <typename Kind>
    static NQResult<std::shared_ptr<Kind>>
    styleKBObjectWithName(std::string name, const NQValue& metadata,
                          std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects);

    // The current model's current style object; none without a current model.
    static std::shared_ptr<NQStyleKBObject> currentStyleObject();

    const StyleClasses& styleClassesByName() const { return _styleClassesByName; }
    // Keyed again by each class's lower-cased name, so that lookups find them
    // (replaceStyleClasses); none are left out.
    std::optional<NQError> setStyleClassesByName(const StyleClasses& styleClasses);
    // Empty when the object has none.
    const Transformations& transformationsByName() const { return _transformationsByName; }
    // Keyed again by each transformation's lower-cased name; none are left out.
    void setTransformationsByName(const Transformations& transformations);
    // Empty when the object declares none.
    const std::vector<std::shared_ptr<NQStyleCustomFont>>& customFonts() const { return _customFonts; }
    void setCustomFonts(std::vector<std::shared_ptr<NQStyleCustomFont>> fonts) {
        _customFonts = std::move(fonts);
    }

    // The colour the user interface tints actions with: the action tint
    // colour that the class "Application" sets itself; none without one.
    virtual std::optional<NQColor> keyColor() const;
    virtual std::shared_ptr<NQStyleClass> styleClassForName(const std::string& name) const;
    virtual std::shared_ptr<NQTransformation> transformationForName(const std::string& name) const;

    // Stores the class under its lower-cased name, replacing any class there;
    // none is ignored. A kind that holds classes of its own kind only answers
    // an error for another class and changes nothing.
    virtual std::optional<NQError> addStyleClass(const std::shared_ptr<NQStyleClass>& styleClass);
    // Replaces every class by those given, keyed by lower-cased name (none are
    // ignored); a kind refuses the whole list, unchanged, when a class is not
    // of its kind.
    virtual std::optional<NQError> replaceStyleClasses(const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses);
    // A transformation made from the metadata (a JSON object, or none) with
    // "Name" set to the name, stored under the lower-cased name; nothing
    // happens when the metadata makes no transformation.
    void addTransformation(const std::string& name, const NQValue& metadata);

    std::string description() const override;
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    // The classes must be a dictionary of style classes, the transformations
    // (when there) one of transformations and the fonts a list of fonts, and
    // the object must have a name; else no object.
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // The empty instance that an archive fills.
    NQStyleKBObject() = default;
    // The classes and transformations keyed by lower-cased name (a later one
    // replaces an earlier of the same key, none are left out); the owner of
    // the classes is the kind's to set.
    NQStyleKBObject(std::string name, const std::vector<std::shared_ptr<NQStyleClass>>& styleClasses,
                    const std::vector<std::shared_ptr<NQTransformation>>& transformations,
                    std::vector<std::shared_ptr<NQStyleCustomFont>> customFonts);

private:
    StyleClasses _styleClassesByName;
    Transformations _transformationsByName;
    std::vector<std::shared_ptr<NQStyleCustomFont>> _customFonts;
};

#include "NQObjectsModel/model/NQReadContext.h"
#include "NQObjectsModel/styles/NQStyleKBObjectMetadataLoader.h"

template <typename Kind>
NQResult<std::shared_ptr<Kind>>
NQStyleKBObject::styleKBObjectWithName(NQReadContext& context, std::string name, const NQValue& metadata,
                                       std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects) {
    std::unique_ptr<MetadataLoader> loader =
        Kind::metadataLoader(std::move(name), std::move(loadedStyleObjects));
    NQ_TRY_VOID(loader->loadStyleSections(context, metadata));
    std::shared_ptr<NQStyleKBObject> built = NQ_TRY(loader->makeStyleObject(context));
    auto styleObject = std::dynamic_pointer_cast<Kind>(built);
    if (!styleObject) {
        return NQFailure(NQError::defaultNQErrorWithDeveloperDescription(
            "Invalid " + std::string(Kind::staticClassName()) + " metadata loader type"));
    }
    return styleObject;
}

template <typename Kind>
NQResult<std::shared_ptr<Kind>>
NQStyleKBObject::styleKBObjectWithName(std::string name, const NQValue& metadata,
                                       std::vector<std::shared_ptr<NQStyleKBObject>> loadedStyleObjects) {
    NQReadContext context;
    return styleKBObjectWithName<Kind>(context, std::move(name), metadata, std::move(loadedStyleObjects));
}
