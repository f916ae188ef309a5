/*
 * Checks that a transformation is built correctly from JSON metadata and from a keyed archive,
 * together with its translation, resize and scale transforms. The metadata tests show a lenient
 * reader: apart from the required name, a missing or unreadable value falls back to a default. The
 * archive tests show a strict one: a wrong type, size or code makes the class refuse the whole
 * object. Refused archives are written key by key through an impostor, since the classes' own
 * encoders would not produce them.
 */
#include "NQObjectsModel/styles/NQBasicTransform.h"
#include "NQObjectsModel/styles/NQTransformation.h"
#include "NQObjectsModel/styles/NQTranslationTransform.h"

#include "NQFoundation/json/NQJSON.h"
#include "NQObjectsModel/NQObjectsModelInitialize.h"
#include "support/NQArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using R = NQTransformRelativeTo;
constexpr auto Dip = NQTransformUnit::Dip;
constexpr auto Percent = NQTransformUnit::Percent;

// A parse failure is recorded without ending the test, and a default NQValue is returned.
// ASSERT_TRUE cannot be used here because it returns from the function without a value.
NQValue json(std::string_view text) {
    auto value = NQJSON::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value ? *value : NQValue();
}

class NQTransformationTest : public ::testing::Test {
protected:
    // GoogleTest calls this before each test of the fixture, so the initialisation has to bear
    // being repeated within one process.
    void SetUp() override { NQObjectsModelInitialize(); }
};

TEST_F(NQTransformationTest, ReadsEveryKey) {
    auto transformation = NQTransformation::initWithProperties(json(R"({
        "Name": "Slide",
        "nqtranslation_value_x": "10dip", "nqtranslation_value_y": "-25%",
        "nqtranslation_relative_to": "parent", "nqtransform_translation_type": "translate_by",
        "nqresize_value_x": "200dip", "nqresize_value_y": "12", "nqresize_relative_to": "form",
        "nqscale_value_x": "150%", "nqscale_relative_to": "headerView",
        "nqtransform_anchor_point_x": "left", "nqtransform_anchor_point_y": "75%",
        "nqrotate_value": 45.5
    })"));
    ASSERT_TRUE(transformation);
    EXPECT_EQ(transformation->name(), "Slide");

    const auto& translation = *transformation->translation();
    EXPECT_EQ(translation.x(), NQTransformValueMake(10, Dip));
    EXPECT_EQ(translation.y(), NQTransformValueMake(-25, Percent));
    EXPECT_EQ(translation.relativeTo(), R::Parent);
    // The custom text is present only for a Custom reference; "parent" is fully described by its
    // code.
    EXPECT_FALSE(translation.customRelativeTo());
    EXPECT_EQ(translation.type(), NQTranslationType::translateBy);

    const auto& resize = *transformation->resize();
    EXPECT_EQ(resize.x(), NQTransformValueMake(200, Dip));
    // "12" has no unit marker, so the optional getter has no value, while yValue() turns the same
    // state into the undefined value. The missing scale y key below gives the same absence.
    EXPECT_FALSE(resize.y());
    EXPECT_EQ(resize.yValue(), _nqTransformValue::undefined());
    EXPECT_EQ(resize.relativeTo(), R::Form);

    const auto& scale = *transformation->scale();
    EXPECT_EQ(scale.x(), NQTransformValueMake(150, Percent));
    EXPECT_FALSE(scale.y());
    EXPECT_EQ(scale.relativeTo(), R::Custom);
    EXPECT_EQ(scale.customRelativeTo(), "headerView");

    EXPECT_EQ(transformation->anchorX(), NQTransformValueMake(0, Dip));
    EXPECT_EQ(transformation->anchorY(), NQTransformValueMake(75, Percent));
    EXPECT_FLOAT_EQ(transformation->angle(), 45.5f);
}

TEST_F(NQTransformationTest, OnlyANameGivesTheDefaults) {
    auto transformation = NQTransformation::initWithProperties(json(R"({"Name": "Plain"})"));
    ASSERT_TRUE(transformation);
    // The pointers are borrowed from the transformation, which stays alive through the loop. The
    // translation fits in the array because its class derives from NQBasicTransform, so one loop
    // can check the defaults that the three share.
    const std::array<const NQBasicTransform*, 3> transforms = {
        transformation->translation().get(), transformation->resize().get(), transformation->scale().get()};
    for (const NQBasicTransform* transform : transforms) {
        EXPECT_FALSE(transform->x());
        EXPECT_FALSE(transform->y());
        EXPECT_EQ(transform->relativeTo(), R::Current);
        EXPECT_FALSE(transform->customRelativeTo());
    }
    EXPECT_EQ(transformation->translation()->type(), NQTranslationType::translateBy);
    EXPECT_EQ(transformation->anchorX(), NQTransformValueMake(50, Percent));
    EXPECT_EQ(transformation->anchorY(), NQTransformValueMake(50, Percent));
    EXPECT_EQ(transformation->angle(), 0.0f);
}

TEST_F(NQTransformationTest, NeedsANonEmptyName) {
    // The key is matched with its exact case, so "name" does not count as "Name". Null, an empty
    // text and a root that is not a dictionary are refused as well.
    for (std::string_view metadata :
         {R"({})", R"({"Name": ""})", R"({"Name": null})", R"({"name": "lower"})", R"([])"}) {
        EXPECT_FALSE(NQTransformation::initWithProperties(json(metadata))) << metadata;
    }
    EXPECT_FALSE(NQTransformation::initWithProperties(NQValue()));
}

// A value that cannot be read does not make the object fail. The x and y values become absent, the
// anchors take 50 percent, the angle takes 0 and an empty reference means Current.
TEST_F(NQTransformationTest, AbsorbsValuesThatDoNotParse) {
    auto transformation = NQTransformation::initWithProperties(json(R"({
        "Name": "Odd", "nqtranslation_value_x": "12", "nqscale_value_y": "12px",
        "nqtransform_anchor_point_x": " center", "nqtransform_anchor_point_y": "",
        "nqrotate_value": [1], "nqresize_relative_to": ""
    })"));
    ASSERT_TRUE(transformation);
    EXPECT_FALSE(transformation->translation()->x());
    EXPECT_FALSE(transformation->scale()->y());
    EXPECT_EQ(transformation->resize()->relativeTo(), R::Current);
    EXPECT_EQ(transformation->anchorX(), NQTransformValueMake(50, Percent));
    EXPECT_EQ(transformation->anchorY(), NQTransformValueMake(50, Percent));
    EXPECT_EQ(transformation->angle(), 0.0f);
}

TEST_F(NQTransformationTest, TranslationType) {
    struct Case {
        const char* metadata;
        NQTranslationType type;
    };
    const std::vector<Case> cases = {
        // Relative to current (no key, an empty text, or the word): always by.
        {R"({"nqtransform_translation_type": "translate_to"})", NQTranslationType::translateBy},
        {R"({"nqtranslation_relative_to": "", "nqtransform_translation_type": "translate_to"})",
         NQTranslationType::translateBy},
        {R"({"nqtranslation_relative_to": "current", "nqtransform_translation_type": "translate_to"})",
         NQTranslationType::translateBy},
        // Any other reference reads the type, "translate_to" unless it says by.
        {R"({"nqtranslation_relative_to": "parent"})", NQTranslationType::translateTo},
        {R"({"nqtranslation_relative_to": "parent", "nqtransform_translation_type": "translate_by"})",
         NQTranslationType::translateBy},
        {R"({"nqtranslation_relative_to": "form", "nqtransform_translation_type": "translate_to"})",
         NQTranslationType::translateTo},
        {R"({"nqtranslation_relative_to": "x", "nqtransform_translation_type": "Translate_By"})",
         NQTranslationType::translateTo},
        {R"({"nqtranslation_relative_to": "x", "nqtransform_translation_type": 1})",
         NQTranslationType::translateTo},
    };
    for (const Case& c : cases) {
        // The transform is built directly from a prefix and metadata, so the rows need no name.
        // The reference is settled before the type: with Current, "translate_to" still gives
        // translateBy. Otherwise only the exact text "translate_by" gives translateBy, so
        // "Translate_By" and the number 1 both end as translateTo.
        EXPECT_EQ(NQTranslationTransform("nqtranslation", json(c.metadata)).type(), c.type) << c.metadata;
    }
    // These raw values are the codes archived under "tType.nq". The conversion returns nothing for
    // other numbers, which lets a decoder refuse them.
    EXPECT_EQ(NQTranslationTypeFromRawValue(0), NQTranslationType::translateTo);
    EXPECT_EQ(NQTranslationTypeFromRawValue(1), NQTranslationType::translateBy);
    EXPECT_FALSE(NQTranslationTypeFromRawValue(2));
    EXPECT_FALSE(NQTranslationTypeFromRawValue(255));
}

TEST_F(NQTransformationTest, ReplacingTheDefinitionKeepsTheName) {
    auto transformation = NQTransformation::initWithProperties(
        json(R"({"Name": "Keep", "nqresize_value_x": "5dip", "nqrotate_value": 90})"));
    ASSERT_TRUE(transformation);
    // Replacing is not merging: the new metadata has no resize value or angle, so the old 5 dip
    // disappears and 90 goes back to 0. The "Name" in the new metadata is ignored.
    transformation->replaceDefinitionWithMetadata(json(R"({"Name": "Other", "nqscale_value_x": "10%"})"));
    EXPECT_EQ(transformation->name(), "Keep");
    EXPECT_FALSE(transformation->resize()->x());
    EXPECT_EQ(transformation->scale()->x(), NQTransformValueMake(10, Percent));
    EXPECT_EQ(transformation->angle(), 0.0f);
    // A null value acts as metadata without keys, so the definition returns to its defaults and
    // the name stays.
    transformation->replaceDefinitionWithMetadata(NQValue());
    EXPECT_EQ(transformation->name(), "Keep");
    EXPECT_EQ(transformation->anchorX(), NQTransformValueMake(50, Percent));
}

TEST_F(NQTransformationTest, SettersKeepTheTransformsPresent) {
    auto transformation = NQTransformation::initWithProperties(json(R"({"Name": "S"})"));
    ASSERT_TRUE(transformation);
    // The first argument is the key prefix: "r" makes the transform read "r_value_x".
    auto resize = std::make_shared<NQBasicTransform>("r", json(R"({"r_value_x": "1dip"})"));
    transformation->setResize(resize);
    // Null is ignored and the previous transform stays, so code that dereferences resize() can
    // rely on finding an object. The comparison below is between pointers, which shows that the
    // setter shares the object instead of copying it.
    transformation->setResize(nullptr);
    EXPECT_EQ(transformation->resize(), resize);
    transformation->setAnchorX(NQTransformValueMake(3, Dip));
    transformation->setAngle(12);
    // The setter stores the type as given. The rule that Current forces translateBy applies when
    // metadata is read, not here, where the reference is still Current.
    transformation->translation()->setType(NQTranslationType::translateTo);
    EXPECT_EQ(transformation->anchorX(), NQTransformValueMake(3, Dip));
    EXPECT_EQ(transformation->angle(), 12.0f);
    EXPECT_EQ(transformation->translation()->type(), NQTranslationType::translateTo);
}

// The metadata mixes present and absent values so that both survive the trip. The translation
// names a parent but no type, which gives translateTo, and the angle is written as text to show
// that "-30" is read as a number. -7.25 has an exact binary form, so it can be compared for
// equality.
TEST_F(NQTransformationTest, ArchiveRoundTrip) {
    auto transformation = NQTransformation::initWithProperties(json(R"({
        "Name": "Round", "nqtranslation_value_x": "-7.25dip", "nqtranslation_relative_to": "parent",
        "nqresize_value_y": "33%", "nqresize_relative_to": "anchorView",
        "nqscale_value_x": "2dip", "nqscale_value_y": "3dip",
        "nqtransform_anchor_point_x": "right", "nqrotate_value": "-30"
    })"));
    ASSERT_TRUE(transformation);
    auto decoded = nqtest::roundTrip<NQTransformation>(transformation);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->name(), "Round");
    EXPECT_EQ(decoded->translation()->x(), NQTransformValueMake(-7.25f, Dip));
    EXPECT_FALSE(decoded->translation()->y());
    EXPECT_EQ(decoded->translation()->relativeTo(), R::Parent);
    EXPECT_EQ(decoded->translation()->type(), NQTranslationType::translateTo);
    EXPECT_FALSE(decoded->resize()->x());
    EXPECT_EQ(decoded->resize()->y(), NQTransformValueMake(33, Percent));
    EXPECT_EQ(decoded->resize()->customRelativeTo(), "anchorView");
    EXPECT_EQ(decoded->scale()->x(), NQTransformValueMake(2, Dip));
    EXPECT_EQ(decoded->scale()->y(), NQTransformValueMake(3, Dip));
    EXPECT_EQ(decoded->scale()->relativeTo(), R::Current);
    EXPECT_EQ(decoded->anchorX(), NQTransformValueMake(100, Percent));
    EXPECT_EQ(decoded->anchorY(), NQTransformValueMake(50, Percent));
    EXPECT_FLOAT_EQ(decoded->angle(), -30.0f);
}

TEST_F(NQTransformationTest, AnAbsentValueIsNotWritten) {
    auto transform = std::make_shared<NQBasicTransform>("t", json(R"({"t_value_y": "1%"})"));
    auto data = NQKeyedArchiver::archivedDataWithRootObject(transform);
    ASSERT_TRUE(data.has_value());
    const std::string bytes(data->begin(), data->end());
    // Keys appear as plain text in the archive bytes. Finding "yvalue.nq" below proves that the
    // search works, so not finding "xvalue.nq" really means that the key was left out.
    EXPECT_EQ(bytes.find("xvalue.nq"), std::string::npos);
    EXPECT_NE(bytes.find("yvalue.nq"), std::string::npos);
    auto decoded = nqtest::roundTrip<NQBasicTransform>(transform);
    ASSERT_TRUE(decoded);
    EXPECT_FALSE(decoded->x());
    EXPECT_EQ(decoded->y(), NQTransformValueMake(1, Percent));
}

void encodeBlock(NQKeyedArchiver& coder, std::string_view key, std::vector<uint8_t> bytes) {
    coder.encodeValue(NQValue::data(bytes), key);
}

// The first four bytes are the little-endian float 0x3F800000, the fifth is the unit code, 0 for
// dip and 1 for percent, and the last three are zero.
const std::vector<uint8_t> goodBlock = {0, 0, 0x80, 0x3F, 0, 0, 0, 0}; // 1.0 dip

TEST_F(NQTransformationTest, BasicTransformRefusesBrokenArchives) {
    using Encoder = nqtest::ArchiveImpostor::Encoder;
    // The block cases surround the required size of eight bytes with seven and nine. Code 3 is
    // Custom and needs a text. Code 256 has a low byte of 0, the code for parent, so the range
    // must be checked before the number is narrowed to a byte.
    const std::vector<std::pair<const char*, Encoder>> refused = {
        {"short block",
         [](NQKeyedArchiver& c) {
             encodeBlock(c, "xvalue.nq", {0, 0, 0, 0, 0, 0, 0});
         }},
        {"long block", [](NQKeyedArchiver& c) { encodeBlock(c, "yvalue.nq", std::vector<uint8_t>(9, 0)); }},
        {"not a block", [](NQKeyedArchiver& c) { c.encodeString("1dip", "xvalue.nq"); }},
        {"unknown unit",
         [](NQKeyedArchiver& c) {
             encodeBlock(c, "xvalue.nq", {0, 0, 0, 0, 7, 0, 0, 0});
         }},
        {"custom without text", [](NQKeyedArchiver& c) { c.encodeInteger(3, "relative1.nq"); }},
        {"custom with null",
         [](NQKeyedArchiver& c) {
             c.encodeInteger(3, "relative1.nq");
             c.encodeString(std::nullopt, "relative2.nq");
         }},
        {"code beyond the enumeration", [](NQKeyedArchiver& c) { c.encodeInteger(4, "relative1.nq"); }},
        {"code beyond a byte", [](NQKeyedArchiver& c) { c.encodeInteger(256, "relative1.nq"); }},
        {"negative code", [](NQKeyedArchiver& c) { c.encodeInteger(-1, "relative1.nq"); }},
        {"code of another type", [](NQKeyedArchiver& c) { c.encodeString("1", "relative1.nq"); }},
    };
    for (const auto& [label, encoder] : refused) {
        // A refusal must arrive as a successful decode with a null root. If the unarchiver
        // reported an error instead, the expectation inside roundTrip would fail the test even
        // though null is returned.
        EXPECT_FALSE(nqtest::decodeImpostor<NQBasicTransform>(encoder)) << label;
    }

    // No keys at all: relative to parent (code 0), nothing else.
    auto empty = nqtest::decodeImpostor<NQBasicTransform>([](NQKeyedArchiver&) {});
    ASSERT_TRUE(empty);
    // The archive default differs from the metadata default: a missing "relative1.nq" reads as 0,
    // which is Parent, whereas a missing metadata key means Current.
    EXPECT_EQ(empty->relativeTo(), R::Parent);
    EXPECT_FALSE(empty->x());

    // A stray custom text is ignored for the three words.
    auto form = nqtest::decodeImpostor<NQBasicTransform>([](NQKeyedArchiver& c) {
        encodeBlock(c, "xvalue.nq", goodBlock);
        c.encodeInteger(2, "relative1.nq");
        c.encodeString("stray", "relative2.nq");
    });
    ASSERT_TRUE(form);
    EXPECT_EQ(form->x(), NQTransformValueMake(1, Dip));
    EXPECT_EQ(form->relativeTo(), R::Form);
    EXPECT_FALSE(form->customRelativeTo());
}

TEST_F(NQTransformationTest, TranslationRefusesBadTypes) {
    // 2 is the first number past the two types. The low byte of 256 is 0, the code of translateTo,
    // so it would pass if it were narrowed before the check.
    for (int64_t code : {2, -1, 256}) {
        EXPECT_FALSE(nqtest::decodeImpostor<NQTranslationTransform>([code](NQKeyedArchiver& c) {
            c.encodeInteger(code, "tType.nq");
        })) << code;
    }
    auto by = nqtest::decodeImpostor<NQTranslationTransform>([](NQKeyedArchiver& c) {
        c.encodeInteger(0, "relative1.nq");
        c.encodeInteger(1, "tType.nq");
    });
    ASSERT_TRUE(by);
    EXPECT_EQ(by->type(), NQTranslationType::translateBy);
}

TEST_F(NQTransformationTest, TransformationRefusesBrokenArchives) {
    auto source = NQTransformation::initWithProperties(json(R"({"Name": "T"})"));
    ASSERT_TRUE(source);
    // The enumerators index both arrays below, so the writers must keep this order. Count is the
    // array size and also stands for "replace no part".
    enum Part { Name, Translation, Resize, Scale, AnchorX, AnchorY, Count };
    using Writer = std::function<void(NQKeyedArchiver&)>;
    const std::array<Writer, Count> parts = {
        [](NQKeyedArchiver& c) { c.encodeString("T", "name.nq"); },
        [source](NQKeyedArchiver& c) { c.encodeObject(source->translation(), "translation.nq"); },
        [source](NQKeyedArchiver& c) { c.encodeObject(source->resize(), "resize.nq"); },
        [source](NQKeyedArchiver& c) { c.encodeObject(source->scale(), "scale.nq"); },
        [](NQKeyedArchiver& c) { encodeBlock(c, "axvalue.nq", goodBlock); },
        [](NQKeyedArchiver& c) { encodeBlock(c, "ayvalue.nq", goodBlock); },
    };
    // A value of another kind under each key.
    const std::array<Writer, Count> mistypedParts = {
        [](NQKeyedArchiver& c) { c.encodeInteger(1, "name.nq"); },
        [source](NQKeyedArchiver& c) { c.encodeObject(source->resize(), "translation.nq"); },
        [](NQKeyedArchiver& c) { c.encodeString("resize", "resize.nq"); },
        [](NQKeyedArchiver& c) { c.encodeString("scale", "scale.nq"); },
        [](NQKeyedArchiver& c) { c.encodeString("1dip", "axvalue.nq"); },
        [](NQKeyedArchiver& c) {
            // This is the right kind of value with the wrong size, three bytes instead of eight.
            // The translation entry is a subtler mismatch: a plain NQBasicTransform where the
            // derived translation class is needed.
            encodeBlock(c, "ayvalue.nq", {1, 2, 3});
        },
    };
    // Every part, with the one at `replaced` left out or replaced by `replacement`.
    auto encoder = [&parts](int replaced, Writer replacement) {
        // The returned writer holds its own copy of the parts, and through their captures a share
        // of the source, so it does not depend on references into this lambda's call.
        return [parts, replaced, replacement](NQKeyedArchiver& c) {
            for (int part = 0; part < Count; ++part) {
                if (part != replaced) {
                    parts[part](c);
                } else if (replacement) {
                    // An empty writer, made from nullptr, is skipped here, which leaves the part
                    // out of the archive altogether.
                    replacement(c);
                }
            }
        };
    };
    // This is the control case: with each part in place the archive decodes, so a refusal below
    // comes from the one part that changed. It has no "angle.nq", which shows that the angle is
    // optional and reads as 0.
    auto whole = nqtest::decodeImpostor<NQTransformation>(encoder(Count, nullptr));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->angle(), 0.0f);
    EXPECT_EQ(whole->anchorX(), NQTransformValueMake(1, Dip));
    for (int part = 0; part < Count; ++part) {
        EXPECT_FALSE(nqtest::decodeImpostor<NQTransformation>(encoder(part, nullptr))) << "missing " << part;
        EXPECT_FALSE(nqtest::decodeImpostor<NQTransformation>(encoder(part, mistypedParts[part])))
            << "mistyped " << part;
    }
    const std::vector<std::pair<const char*, Writer>> otherRefusals = {
        {"empty name",
         [&](NQKeyedArchiver& c) {
             // The outer call builds a writer with the name replaced, and the trailing call runs
             // it at once on this archive.
             encoder(Name, [](NQKeyedArchiver& w) { w.encodeString("", "name.nq"); })(c);
         }},
        {"angle of another kind",
         [&](NQKeyedArchiver& c) {
             encoder(Count, nullptr)(c);
             c.encodeString("ninety", "angle.nq");
         }},
        {"angle beyond a float",
         [&](NQKeyedArchiver& c) {
             encoder(Count, nullptr)(c);
             // 1e300 is finite as a double but far above the largest float, about 3.4e38, so
             // narrowing it could not keep a finite angle.
             c.encodeDouble(1e300, "angle.nq");
         }},
    };
    for (const auto& [label, writer] : otherRefusals) {
        EXPECT_FALSE(nqtest::decodeImpostor<NQTransformation>(writer)) << label;
    }
}

} // namespace
