#pragma once

#include "NQObjectsModel/datatypes/NQEntityDataDescriptor.h"
#include "NQObjectsModel/datatypes/NQEntityDataKeyDescriptor.h"
#include "NQObjectsModel/model/NQModelObjectChild.h"

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class NQWorkWithDataElement;
class NQWorkWithDataSublevel;

// What a data provider and a collection sub-level have in common: their data
// elements, the business-component level they belong to and the sub-levels
// they contain, with the field lookups the runtime asks of them. Built whole
// and not changed afterwards; the lookup tables are built on first use, once,
// from any thread.
class NQWorkWithDataBase : public NQModelObjectChild,
                           public NQEntityDataDescriptor,
                           public NQEntityDataKeyDescriptor {
public:
    NQ_OBJECT_CLASS(NQWorkWithDataBase)

    using Elements = std::vector<std::shared_ptr<NQWorkWithDataElement>>;
    using Sublevels = std::vector<std::shared_ptr<NQWorkWithDataSublevel>>;
    using ElementsByName = std::map<std::string, std::shared_ptr<NQWorkWithDataElement>, std::less<>>;

    NQWorkWithDataBase() = default;
    // Call adoptChildren() on the shared object, as the subclasses' make() do.
    NQWorkWithDataBase(Elements elements, std::optional<std::string> level, Sublevels sublevels);

    const Elements& elements() const { return _elements; }
    const std::optional<std::string>& level() const { return _level; }
    const Sublevels& sublevels() const { return _sublevels; }
    virtual bool isCollection() const;

    // One entry per element under its field name; of two elements of one
    // name, the first.
    const ElementsByName& elementsByName() const;
    // The attribute elements that are part of the key, in element order.
    const Elements& keyElements() const;
    // With a key, the key elements followed by every variable element; without, empty.
    const Elements& storageKeyElements() const;

    // The first sub-level whose field name (its level) is exactly the name.
    std::shared_ptr<NQWorkWithDataSublevel> sublevelWithFieldName(std::string_view name) const;

    // An element by its name, by its name without a leading "&", a sub-level
    // by its name, then either by the name with its first letter capitalized.
    // Elements of sub-levels are not searched.
    std::shared_ptr<NQEntityDataFieldDescriptor>
    entityDataFieldDescriptorForName(std::string_view name) const override;
    // The elements followed by the sub-levels.
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataFieldDescriptors() const override;
    std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> entityDataKeyFieldsDescriptors() const override;
    std::shared_ptr<NQEntityDataKeyDescriptor> parentEntityDataKeyDescriptor() const override {
        return nullptr;
    }

    std::string description() const override;

    // The base's fields, "elements.nq", "level.nq" and "sublevels.nq"; no
    // object without the elements or the sub-levels.
    void encodeWithCoder(NQKeyedArchiver& coder) const override;
    bool initWithCoder(NQKeyedUnarchiver& coder) override;

protected:
    // Makes this object the parent of its sub-levels and elements.
    void adoptChildren();

private:
    std::shared_ptr<NQEntityDataFieldDescriptor> fieldNamed(std::string_view name) const;

    Elements _elements;
    std::optional<std::string> _level;
    Sublevels _sublevels;

    // The lookup tables, made together on first use of any: most data
    // objects of a model are never asked, and keep a pointer instead.
    struct Lookups {
        ElementsByName elementsByName;
        Elements keyElements;
        Elements storageKeyElements;
        std::vector<std::shared_ptr<NQEntityDataFieldDescriptor>> fieldDescriptors;
    };
    const Lookups& lookups() const;

    mutable std::once_flag _lookupsOnce;
    mutable std::unique_ptr<const Lookups> _lookups;
};
