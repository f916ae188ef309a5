#pragma once

#include "NQObjectsModel/styles/NQStyleClassHelper.h"

#include <span>
#include <string>
#include <string_view>

// The own properties of a theme-class kind: a table of rows that is read,
// listed as token-convertible and converted as a property helper's, but is
// none of the registered property groups (only the kind's classes, and a
// design system's classes, read it). Also the loaders and token conversions
// that the kinds' rows share.
class NQThemeClassProperties final : public NQStyleClassHelper {
public:
    // A property made of several keys of the metadata (a JSON object); none
    // of its values is a token to convert.
    struct ComposedRow {
        NQStyleClassPropertyName name;
        NQValue (*load)(const NQValue& metadata, NQObjectType styleObjectType);
    };

    // The composed properties are read first, then the rows.
    explicit NQThemeClassProperties(std::span<const NQStylePropertyRow> rows,
                                    std::span<const ComposedRow> composed = {})
        : _rows(rows), _composed(composed) {}

    std::span<const NQStylePropertyRow> rows() const override { return _rows; }
    void loadPropertiesValuesByName(NQStyleClassPropertyValues& values, const NQValue& metadata,
                                    NQObjectType styleObjectType) const override;

    // The name of the image the value refers to.
    static NQValue loadImageReferenceProperty(const NQValue& value, NQObjectType styleObjectType);
    // A token's text as an image name; absent when it names none.
    static NQValue imageNameToken(std::string_view tokenText);
    // The filter of names that an empty text does not give.
    static bool isNonEmpty(const std::string& text) { return !text.empty(); }
    // A token's text as the name of a class; "(none)" exactly is absent.
    static NQValue classReferenceToken(std::string_view tokenText);

private:
    std::span<const NQStylePropertyRow> _rows;
    std::span<const ComposedRow> _composed;
};
