/*
 * Serves key lookups on one element's metadata from a table of pointers instead of searching the
 * dictionary each time. The constructor walks the dictionary once and fills a slot for each entry
 * of the key list, in list order. Key turns a written key into an index into that same list during
 * compilation, and the subscript operator uses the index to pick the slot, so a lookup compares no
 * text at run time. The view owns nothing: it borrows the value and its members, so the metadata
 * must stay alive and unchanged while the view, or a reference obtained through it, is in use.
 */
#pragma once

#include "NQFoundation/core/NQValue.h"
#include "NQFoundation/utilities/NQMetadataKeys.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

// A layout element's metadata, with the members under the keys the element
// kinds read found in one walk over its members when the element is read. An
// element reads a dozen or more keys of its small dictionary, most of them
// absent; a search per key would compare each with every member. A reader
// names a key as it is written (metadata["@hAlign"]); its place in the list
// is found when the reader is compiled, so a key missing from the list does
// not compile. The view converts to the metadata itself for everything else.
class NQLayoutElementMetadata {
public:
    // Every key an element kind reads from its own dictionary.
    static constexpr auto keys = std::to_array<std::string_view>({"@controlName",
                                                                  "@class",
                                                                  "@visible",
                                                                  "@enabled",
                                                                  "@invisibleMode",
                                                                  "@width",
                                                                  "@height",
                                                                  "@FixedWidthSum",
                                                                  "@FixedHeightSum",
                                                                  "@hAlign",
                                                                  "@vAlign",
                                                                  "@AutoGrow",
                                                                  "@pullToRefresh",
                                                                  "@inverseLoad",
                                                                  "@enableMultipleSelection",
                                                                  "@expandBounds",
                                                                  "@expandDirection",
                                                                  "@expandLimit",
                                                                  "CellBounds",
                                                                  "@rowSpan",
                                                                  "@empty",
                                                                  "CustomProperties",
                                                                  "table",
                                                                  "row",
                                                                  "cell",
                                                                  "item",
                                                                  "parameters",
                                                                  "@ControlType",
                                                                  "@controlType",
                                                                  "@EnterEvent",
                                                                  "@EnterKeyCaption",
                                                                  "@ScrollAttachment",
                                                                  "@ScrollFactor",
                                                                  "@ZoomFactor",
                                                                  "@actionElement",
                                                                  "@attribute",
                                                                  "@autolink",
                                                                  "@background",
                                                                  "@caption",
                                                                  "@content",
                                                                  "@defaultSelectedItemLayout",
                                                                  "@defaultTable",
                                                                  "@display",
                                                                  "@enableHeaderRowPattern",
                                                                  "@fieldSpecifier",
                                                                  "@format",
                                                                  "@headerRowApplicationBarsClass",
                                                                  "@id",
                                                                  "@image",
                                                                  "@inviteMessage",
                                                                  "@labelCaption",
                                                                  "@labelPosition",
                                                                  "@moreButtonSelectedImage",
                                                                  "@moreButtonUnselectedImage",
                                                                  "@object",
                                                                  "@objectPanel",
                                                                  "@overflowBehavior",
                                                                  "@readonly",
                                                                  "@rowHeight",
                                                                  "@rows",
                                                                  "@scrollLeftIndicator",
                                                                  "@scrollRightIndicator",
                                                                  "@selectionFlag",
                                                                  "@selectionFlagFieldSpecifier",
                                                                  "@selectionType",
                                                                  "@showSectionTitle",
                                                                  "@showSelector",
                                                                  "@tabSectionClass",
                                                                  "@tableType",
                                                                  "@tabsBehavior",
                                                                  "@tabsNavigation",
                                                                  "@collection",
                                                                  "@dataInSelection",
                                                                  "@defaultAction",
                                                                  "@emptyDataSetBackground",
                                                                  "@emptyDataSetBackgroundClass",
                                                                  "@emptyDataSetText",
                                                                  "@emptyDataSetTextClass",
                                                                  "@DataProvider",
                                                                  "NQWorkWithLayoutElement",
                                                                  "NQWorkWithLayoutOneCellElement",
                                                                  "NQWorkWithLayoutElementCell",
                                                                  "@disabledImage",
                                                                  "@imagePosition"});

    // One of the keys above, by its place in the list.
    class Key {
    public:
        // Takes a string literal, whose N counts the ending null character, hence N - 1: "@id" has
        // N = 4 and a text of length 3. With the null included, the text would equal no entry of
        // the list. The constructor is implicit so that a literal can stand directly between the
        // subscript brackets; going through std::string_view first would take two user
        // conversions, which the language does not chain.
        template <std::size_t N> consteval Key(const char (&text)[N]) : Key(std::string_view(text, N - 1)) {}
        // Both constructors end up here, for the one search. Being consteval, it accepts only a
        // text known during compilation; a key put together at run time has to be looked up
        // through the value itself.
        consteval Key(std::string_view text) : _position(positionOf(text)) {}
        // Below keys.size() by construction, since a Key gets its position from the search or from
        // another Key. That is why the subscript operator needs no range check.
        std::size_t position() const { return _position; }

    private:
        // Compares the text with the list from the start, so "@hAlign" gives 9. The length of the
        // list costs compile time only.
        static consteval std::size_t positionOf(std::string_view text) {
            for (std::size_t position = 0; position < keys.size(); ++position) {
                // The match is exact and case-sensitive: "@ControlType" and "@controlType" are
                // separate entries with separate slots. The first match is returned, so if a key
                // were listed twice the later slot would not be reachable by key.
                if (keys[position] == text) {
                    return position;
                }
            }
            // Reaching a throw ends constant evaluation, so the compiler rejects the key where it
            // is written and nothing is thrown at run time. Adding the key to the list is enough,
            // because the slots and the search both follow the list.
            throw "not a layout element key: add it to NQLayoutElementMetadata::keys";
        }
        // Counts both in the key list and in the view's slots, which have to keep the same order.
        std::size_t _position;
    };

    // A view of the metadata, which outlives it.
    explicit NQLayoutElementMetadata(const NQValue& value);
    // Functions take the view by reference. A copy would carry the same borrowed pointers, one for
    // each key, and could be kept longer than the metadata. With the copy deleted there is no
    // implicit move either.
    NQLayoutElementMetadata(const NQLayoutElementMetadata&) = delete;
    NQLayoutElementMetadata& operator=(const NQLayoutElementMetadata&) = delete;

    // The very object given to the constructor, not a copy, so the reference is good for as long
    // as the metadata is.
    const NQValue& value() const { return _value; }
    // Implicit, so the view can be passed where a function expects the plain value. That function
    // sees none of the slots, and its own lookups search the dictionary again.
    operator const NQValue&() const { return _value; }

    // The member under the key, or absent.
    const NQValue& operator[](Key key) const { return NQMetadataKeys::valueOf(_members[key.position()]); }
    // The constructor takes a value of whatever kind without reporting it, so a reader that must
    // have a dictionary asks here.
    bool isDictionary() const { return _value.isDictionary(); }
    // Concerns the element's metadata as a whole. For a single member, ask the value that the
    // subscript operator returns.
    bool isAbsent() const { return _value.isAbsent(); }
    // The members of the metadata itself, including those whose keys are not in the list and so
    // have no slot. The span is borrowed from the metadata.
    std::span<const NQValueMember> members() const { return _value.members(); }

private:
    // Bound once by the constructor. A temporary passed there would leave this reference dangling
    // as soon as the declaration ends.
    const NQValue& _value;
    // Sized from the list, so a new key gets its slot without a change here. The array has no
    // initializer: its pointers mean nothing until the constructor's search has written them, and
    // that search has to write the slots of keys it does not find as well, since the subscript
    // operator reads a slot without knowing whether its key was present.
    std::array<const NQValue*, keys.size()> _members;
};
